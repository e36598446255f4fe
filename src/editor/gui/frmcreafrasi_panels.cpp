// The editor's editing panels: the two line boxes and their animation, the save and read
// panels' positions and commands, and the lists of sentence numbers.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDevice>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "common/programinfo.h"
#include "common/sentencefile.h"
#include "editor/gui/editorwidgets.h"
#include "editor/gui/frmcreafrasi.h"
#include "editor/readonly.h"

// Runs the editor's save and read panels. A typed line is cleaned and cut to the box width as it
// changes. Saving checks both lines, writes them under a level's section and a number as key, and
// may then step to the next position. Reading puts a stored sentence back into the same two boxes
// and can move the save panel along. The radio buttons and number lists themselves hold the
// positions, so changing them from code can run their click handlers, and the order of such
// changes matters. Widths are measured in the first box's font.
int frmCreaFrasi::textWidth(const QString& text) const
{
    return QFontMetrics(txtInput[0]->font()).horizontalAdvance(text);
}

// Both lines are fitted to the width of the first box, whichever box receives the result.
QString frmCreaFrasi::FitToBox(const QString& text) const
{
    return ::FitToBox(
        text, [this](const QString& s) { return textWidth(s); }, txtInput[0]->width());
}

// --- positions ---

int frmCreaFrasi::SaveLevel() const
{
    // The first button stands for level 1. With no button checked the result is also 1, so the
    // caller still gets a level in range.
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        if (optLevel[i]->isChecked())
            return i + 1;
    return 1;
}

int frmCreaFrasi::ReadLevel() const
{
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        if (optlevelReader[i]->isChecked())
            return i + 1;
    return 1;
}

int frmCreaFrasi::SaveNumber() const
{
    // Entry 0 holds number 1. A list without a selection has index -1 and gives 0, which is no
    // sentence number.
    return cboNumFrase->currentIndex() + 1;
}

int frmCreaFrasi::ReadNumber() const
{
    return cboNumFrasiReader->currentIndex() + 1;
}

void frmCreaFrasi::selectLevel(std::array<QRadioButton*, sentencefile::LevelCount>& options, int level)
{
    // Levels count from 1, so level 2 checks options[1]; level must lie between 1 and LevelCount.
    options[std::size_t(level - 1)]->setChecked(true);
}

void frmCreaFrasi::FillNumberLists()
{
    for (QComboBox* list : {cboNumFrase, cboNumFrasiReader}) {
        // Without the block, clearing the list and adding its first entry would run the handlers
        // on a half-filled list.
        const QSignalBlocker block(list);
        list->clear();
        for (int n = 1; n <= SentencesPerLevel; ++n)
            list->addItem(QString::number(n));
    }
    // Qt already selected the first entry during the blocked fill, so these two calls normally
    // send no signal; that is why the handler is called directly below.
    cboNumFrase->setCurrentIndex(0);
    cboNumFrasiReader->setCurrentIndex(0);
    // Selecting the read list's entry runs its Click.
    cboNumFrasiReader_Click();
}

void frmCreaFrasi::EnableEditing(bool on)
{
    // cmdSalva is not in this list: txtInput_Change sets it from the length of the first line.
    for (QWidget* w : std::initializer_list<QWidget*>{txtInput[0], txtInput[1], cboNumFrase, cboNumFrasiReader,
                                                      cmdLeggi, chkAutoStep, chkUpdateSalva, lblNumFrasiLivello})
        w->setEnabled(on);
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        optLevel[i]->setEnabled(on);
        optlevelReader[i]->setEnabled(on);
    }
    for (QRadioButton* choice : optNumeroFrasi)
        choice->setEnabled(on);
}

void frmCreaFrasi::ClearLines()
{
    // Does nothing unless both boxes are enabled, so a caller that also disables editing must
    // clear the lines first.
    if (!txtInput[0]->isEnabled() || !txtInput[1]->isEnabled())
        return;
    txtInput[0]->clear();
    txtInput[1]->clear();
    txtInput[0]->setFocus();
}

void frmCreaFrasi::ResetPositions()
{
    optLevel[0]->setChecked(true);
    // Set directly, because checking a button that is already checked sends no signal and its
    // handler would not set the colour.
    setLevelColour(1);
    optlevelReader[0]->setChecked(true);
    // The level's handler resets the number only while chkAutoStep is on, so it is reset here in
    // every case.
    cboNumFrase->setCurrentIndex(0);
    cboNumFrasiReader->setCurrentIndex(0);
}

// --- line boxes ---

void frmCreaFrasi::txtInput_Change(int index)
{
    QLineEdit* box = txtInput[std::size_t(index)];
    const QString text = box->text();
    if (NeedsCleaning(text)) {
        // Pasted control characters and characters the file cannot hold go at once; the
        // cleaned text comes back here as a change of its own.
        const int caret = int(CleanInput(text.left(box->cursorPosition())).size());
        // The caret is counted in the cleaned text left of it: if two of five characters there are
        // dropped, it lands at 3. The timer, the save button and the width check are left to the
        // nested change.
        box->setText(CleanInput(text));
        box->setCursorPosition(caret);
        return;
    }
    Timer1->start();
    // Saving needs at least three characters in the first line; the second line has no influence
    // on the button.
    if (index == 0)
        cmdSalva->setEnabled(text.size() >= 3);
    const auto width = [this](const QString& s) { return textWidth(s); };
    // Setting the cut text runs this handler again, but that text fits, so the beep and the
    // message are not repeated.
    if (!FitsLineBox(text, width, box->width())) {
        QApplication::beep();
        if (index == 0)
            message(QMessageBox::Information, Testi[TestoErrore],
                    Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoRigaTroppoLunga] + QLatin1Char('\n') +
                        Testi[TestoRigaSuccessiva]);
        else
            message(QMessageBox::Information, Testi[TestoErrore],
                    Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoLunghezzaMax]);
        // One message, then the line is cut to what fits, the caret at its end.
        box->setText(::FitToBox(text, width, box->width()));
        box->end(false);
    }
}

void frmCreaFrasi::Timer1_Timer()
{
    // The frame is shown before the counter moves on, and the counter runs 0, 1, 2, 3 and back to
    // 0.
    showAnimationFrame(AnimationFrame);
    AnimationFrame = AnimationFrame + 1;
    if (AnimationFrame > 3)
        AnimationFrame = 0;
}

void frmCreaFrasi::showAnimationFrame(int frame)
{
    // Frames 0 to 3 select the pictures animate400 to animate403.
    imgAnimate->setPixmap(EditorPicture(QStringLiteral("animate") + QString::number(400 + frame)));
    imgAnimate->setProperty("icon", 400 + frame);
}

// --- save panel ---

void frmCreaFrasi::cmdSalva_Click()
{
    const QString line1 = txtInput[0]->text();
    const QString line2 = txtInput[1]->text();
    switch (CheckSentence(line1, line2)) {
    case SaveCheck::EmptyFirstLine:
        message(QMessageBox::Information, Testi[TestoAttenzione],
                Testi[TestoPrimaRigaVuota] + QLatin1Char('\n') + Testi[TestoPrimaRigaObbligatoria]);
        // A first line refused as empty is wiped; the other two refusals keep the text so that it
        // can be corrected.
        txtInput[0]->clear();
        txtInput[0]->setFocus();
        return;
    case SaveCheck::BadSeparator:
        message(QMessageBox::Information, Testi[TestoErrore],
                Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoSeparatore]);
        return;
    case SaveCheck::TooLong:
        message(QMessageBox::Information, Testi[TestoErrore],
                Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoLunghezzaMax]);
        return;
    case SaveCheck::Ok:
        break;
    }
    // The section must be set before the write: for level 2 and number 7 the sentence goes to
    // level 2's section under the key "7".
    SentenceFileAccessor.setSezione(sentencefile::LevelSection(SaveLevel()));
    QString why;
    const int written =
        SentenceFileAccessor.Scrivi(QString::number(SaveNumber()), sentencefile::JoinSentence(line1, line2), &why);
    // Runs before the result is tested, so also after a failed write.
    CountSentences();
    // After a failed write the lines and the position stay as they are, and the user can try
    // again.
    if (written == 0) {
        message(QMessageBox::Critical, Testi[TestoErrore], SaveFailureText(why));
        return;
    }
    // At the end of the last level this step clears and disables the boxes itself, and the
    // ClearLines below then returns at once.
    if (chkAutoStep->isChecked())
        NextSavePosition();
    ClearLines();
    // Must follow ClearLines: emptying a box counts as a change, and txtInput_Change starts the
    // timer again.
    Timer1->stop();
    showAnimationFrame(0);
}

QString frmCreaFrasi::SaveFailureText(const QString& why) const
{
    QString text = Testi[TestoScritturaFallita];
    const QString file = SentenceFileAccessor.nome();
    // Without a file name there is no path whose permissions could be tested, so only the cause
    // passed in can be added.
    if (file.isEmpty())
        return why.isEmpty() ? text : text + QLatin1Char('\n') + why;
    // The two read-only cases in the words the open command uses; any other cause in the system's.
    switch (WriteRefusedBy(file)) {
    case ReadOnlyReason::File:
        return text + QLatin1Char('\n') + Testi[TestoSolaLettura] + QLatin1Char('\n') + Testi[TestoCambiaAttributo];
    case ReadOnlyReason::Folder:
        return text + QLatin1Char('\n') + Testi[TestoCartellaSolaLettura] + QLatin1Char('\n') +
               Testi[TestoCambiaCartella];
    case ReadOnlyReason::None:
        break;
    }
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}

void frmCreaFrasi::NextSavePosition()
{
    const Step s = NextPosition({SaveLevel(), SaveNumber()}, SentencesPerLevel);
    if (s.end == StepEnd::LastLevel) {
        QApplication::beep();
        message(QMessageBox::Information, EditorName, Testi[TestoFileCompletato]);
        ResetPositions();
        // Before EnableEditing(false), since ClearLines ignores disabled boxes.
        ClearLines();
        EnableEditing(false);
        return;
    }
    if (s.position.level == SaveLevel()) {
        cboNumFrase->setCurrentIndex(s.position.number - 1);
    } else {
        // A new level starts at its first number. It is set here because the level's handler does
        // so only while chkAutoStep is on.
        cboNumFrase->setCurrentIndex(0);
        selectLevel(optLevel, s.position.level);
    }
}

void frmCreaFrasi::optLevel_Click(int index)
{
    if (chkAutoStep->isChecked())
        cboNumFrase->setCurrentIndex(0);
    setLevelColour(index + 1);
    txtInput[0]->setFocus();
}

void frmCreaFrasi::optNumeroFrasi_Click(int index)
{
    // The new count must be stored first, as FillNumberLists builds both lists from it; both then
    // return to number 1, while the levels stay.
    SentencesPerLevel = PerLevelChoices.at(std::size_t(index));
    FillNumberLists();
}

// --- read panel ---

void frmCreaFrasi::cmdLeggi_Click()
{
    ClearLines();
    // The button's caption is the state: after a successful read it shows TestoSuccessiva, and the
    // next click steps before reading. Choosing a number or level puts TestoLeggi back.
    if (cmdLeggi->text() == Testi[TestoSuccessiva])
        NextReadPosition();
    const QString why = ReadFailureCause(Testi, SentenceFileAccessor.nome());
    if (!why.isEmpty()) {
        message(QMessageBox::Critical, Testi[TestoErrore],
                Testi[TestoAttenzione] + QLatin1Char('\n') + Testi[TestoLetturaFallita] + QLatin1Char('\n') +
                    Testi[TestoErrore] + QLatin1Char(' ') + QString::number(int(QFileDevice::OpenError)) +
                    QLatin1Char('\n') + why);
        return;
    }
    SentenceFileAccessor.setSezione(sentencefile::LevelSection(ReadLevel()));
    const QString value = SentenceFileAccessor.Leggi(QString::number(ReadNumber()), QString());
    if (value.isEmpty()) {
        message(QMessageBox::Information, Testi[TestoAttenzione], Testi[TestoPosizioneVuota]);
        return;
    }
    const sentencefile::SentenceLines lines = sentencefile::SplitSentence(value);
    // Fitted before it is set, so txtInput_Change finds a line that fits and shows no message
    // about its length.
    txtInput[0]->setText(FitToBox(lines.line1));
    if (lines.twoLines)
        txtInput[1]->setText(FitToBox(lines.line2));
    // Only a successful read gets here. After a step to an empty position the caption stays
    // TestoLeggi, and the next click reads that same position again.
    cmdLeggi->setText(Testi[TestoSuccessiva]);
    if (chkUpdateSalva->isChecked())
        CopyReadToSave();
    txtInput[0]->setFocus();
}

void frmCreaFrasi::NextReadPosition()
{
    const Step s = NextPosition({ReadLevel(), ReadNumber()}, SentencesPerLevel);
    if (s.end == StepEnd::LastLevel) {
        // Choosing another number or level in the read panel enables the button again through
        // cboNumFrasiReader_Click.
        cmdLeggi->setEnabled(false);
        return;
    }
    if (s.position.level == ReadLevel()) {
        cboNumFrasiReader->setCurrentIndex(s.position.number - 1);
    } else {
        cboNumFrasiReader->setCurrentIndex(0);
        selectLevel(optlevelReader, s.position.level);
    }
}

void frmCreaFrasi::cboNumFrasiReader_Click()
{
    cmdLeggi->setText(Testi.value(TestoLeggi));
    cmdLeggi->setEnabled(true);
    if (chkUpdateSalva->isChecked())
        CopyReadToSave();
}

void frmCreaFrasi::optlevelReader_Click(int)
{
    // A new level is a new position too, so the next click must read it rather than step past it.
    cboNumFrasiReader_Click();
}

void frmCreaFrasi::CopyReadToSave()
{
    // The level first: its Click puts the number back to the first entry.
    selectLevel(optLevel, ReadLevel());
    cboNumFrase->setCurrentIndex(cboNumFrasiReader->currentIndex());
}
