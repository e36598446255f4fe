// The main window's sentence flow: the welcome and the Enter invitation, Start with the next
// sentence or text (the level's end and its results come with it), the keys typed and judged, and
// the end of a sentence with its score.

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/colours.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/waitcursor.h"
#include "common/programinfo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmclavo_helpers.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "lessons/readsentence.h"
#include "platform/capslock.h"
#include "results/gui/resultspictures.h"

using mainwindow::scorePicture;
using mainwindow::setBackground;

namespace {

// A symbol drawn as large as the label allows (a pixel to spare at each side), centred, in the
// label's text colour; the picture replaces the label's text.
void showSymbol(QLabel* l, const QString& glyph)
{
    const QSize box = l->size();
    // Every key asks again; the picture is drawn only when the symbol changes.
    if (!l->pixmap().isNull() && l->property("symbol").toString() == glyph && l->property("symbolBox").toSize() == box)
        return;
    l->setProperty("symbol", glyph);
    l->setProperty("symbolBox", box);
    const qreal dpr = l->devicePixelRatioF();
    QPixmap pm((QSizeF(box) * dpr).toSize());
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainterPath path;
    QFont f = DesignFont({QStringLiteral("DejaVu Sans")}, 10);
    f.setPixelSize(100);
    path.addText(0, 0, f, glyph);
    const QRectF ink = path.boundingRect();
    const QSizeF room(box.width() - 2, box.height() - 2);
    if (!ink.isEmpty() && !room.isEmpty()) {
        const qreal scale = std::min(room.width() / ink.width(), room.height() / ink.height());
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(box.width() / 2.0, box.height() / 2.0);
        p.scale(scale, scale);
        p.translate(-ink.center());
        p.fillPath(path, l->palette().color(QPalette::WindowText));
    }
    l->setPixmap(pm);
}

}  // namespace

// The window's side of the practice run.
class frmClavo::RunHost : public PracticeRunHost {
public:
    explicit RunHost(frmClavo& w) : w_(w) {}
    int ShowResults() override
    {
        w_.ShowDialog(DialogResults);
        return modClavo.ResultsAnswer;
    }
    // A sentence of a sentence file, fitted to the sentence display.
    QString ReadSentence(const QString& file, int level, int key) override
    {
        const QFontMetrics fm(ArialFont(w_.SentenceFontSize));
        const DisplayWidth display{[fm](const QString& s) { return fm.horizontalAdvance(s); },
                                   w_.picDisplay->width() - 10};
        return ::ReadSentence(file, level, key, display);
    }
    bool FileListEmpty() const override { return w_.cboListFile->count() == 0; }
    void SaveCourseBookmark() override { w_.sourcePanel->SaveCourseBookmark(w_.texts.MessageTable, &w_); }
    void LoadTextExercise() override
    {
        WaitCursor hourglass;
        ::LoadTextExercise(w_, [this, &hourglass](const QString& path, TextFileRead why) {
            hourglass.release();
            if (why == TextFileRead::TooLong) {
                ShowMessage(&w_, QMessageBox::Information, ProductName, w_.texts.MessageTable[MessageTextTooLong],
                            QMessageBox::Ok);
                return;
            }
            const MessageIndex what = why == TextFileRead::Empty ? MessageTextFileEmpty : MessageOpenError;
            ShowMessage(&w_, QMessageBox::Critical, ProductName, w_.texts.MessageTable[what] + QLatin1Char('\n') + path,
                        QMessageBox::Ok);
        });
    }

private:
    frmClavo& w_;
};

std::unique_ptr<PracticeRunHost> frmClavo::makeRunHost()
{
    return std::make_unique<RunHost>(*this);
}

void frmClavo::setLevelMarks(int brightIndex, std::uint32_t brightColour)
{
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        setBackground(lblMediaLevel[std::size_t(sentencefile::LevelCount + i)],
                      ColourToQColor(LevelMarkDarkColours[std::size_t(i)]));
    if (brightIndex >= sentencefile::LevelCount && brightIndex < 2 * sentencefile::LevelCount)
        setBackground(lblMediaLevel[std::size_t(brightIndex)], ColourToQColor(brightColour));
}

void frmClavo::ShowWelcome()
{
    QPointer<frmClavo> self(this);
    // The display refreshed: the greeting shows alone, without the intro's drawing behind it.
    ClearDisplayDrawing();
    update();
    lblFraseCorr->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFraseCorr->setGeometry(lblFraseCorr->x(), 0, picDisplay->width() - 10, lblFraseCorr->height());
    QString text = texts.MessageTable[MessageHello] + QLatin1Char(' ') + modClavo.UserName;
    if (modClavo.SoundOn)
        play(SoundWelcome);
    if (!self || !alive())
        return;
    lblFraseCorr->setText(text);
    QCoreApplication::processEvents();
    if (!waitMs(500))
        return;
    text += QStringLiteral("\r\n") + texts.MessageTable[MessageWelcomeStart];
    lblFraseCorr->setText(text);
    QCoreApplication::processEvents();
    if (!waitMs(500))
        return;
    if (modClavo.ExerciseFile.isEmpty() && AnySourceAvailable) {
        picMenu->show();
        text += texts.MessageTable[MessageChooseFile];
    }
    picLevel->show();
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    lblFraseCorr->setText(text);
    if (!waitSeconds(1))
        return;
    cmdstart->setEnabled(true);
    FlashBotton();
    ClearDisplayDrawing();
    DrawGuideLines();
    ShowHands();
    if (!imgMappaTastiEsterna->isVisible()) {
        keyboardView->model().ShowFingerImages(false);
        keyboardView->refresh();
    }
    picNotebook->setFocus();
}

void frmClavo::FlashBotton()
{
    TypingActive = false;
    // Both parts of the Enter key pressed: the invitation to press Enter.
    keyboardView->model().DrawKey(KeyEnterLower, 0);
    keyboardView->model().DrawKey(KeyEnterUpper, 0);
    keyboardView->refresh();
    imgPremi->show();
    Timer2->start();
}

void frmClavo::Timer2_Timer()
{
    if (TypingActive) {
        Timer2->stop();
        imgPremi->hide();
        return;
    }
    imgPremi->setVisible(!imgPremi->isVisible());
    // The user went to another program: the hands give way.
    if (!QApplication::activeWindow() && modClavo.SkinWindowShown)
        HideHands();
}

bool frmClavo::NextSentence()
{
    QPointer<frmClavo> self(this);
    showTypeForMe(false);
    const NextSentenceOutcome o = ::NextSentence(*this, practiceRandom(), *host_);
    if (!self || !alive())
        return false;
    if (o.NewRun)
        for (int i = 0; i < sentencefile::LevelCount; ++i)
            lblMediaLevel[std::size_t(i)]->clear();
    switch (o.Result) {
    case NextSentenceResult::EndProgram:
        close();
        return false;
    case NextSentenceResult::ReturnToWelcome:
    case NextSentenceResult::TextFile:
        return true;
    case NextSentenceResult::Sentence:
        break;
    }
    const SentenceLevel& level = *o.Level;
    const QString source = CaptionSourceText(modClavo.ExerciseFile, texts.MessageTable[MessageBuiltInSentences]);
    setLevelMarks(level.LevelMarkIndex, level.MarkColour);
    imgGradiente->setPixmap(
        QPixmap::fromImage(LevelBarImage(level.Level, QSize(std::max(1, SpeedBarMax), picProgress->height()))));
    lblNumFrase->setText(QString::number(level.NumberInLevel));
    setWindowTitle(SentenceCaption(source, texts.MessageTable[std::size_t(MessageFirstLevel + level.Level - 1)],
                                   level.NumberInLevel));
    return true;
}

void frmClavo::cmdstart_Click()
{
    // Start is enabled during the end of a sentence, but nothing starts before that end is over.
    if (judge.EndingSentence)
        return;
    QPointer<frmClavo> self(this);
    // The hands leave the keyboard to the typing.
    leaveHandsForTyping();
    // The clock, the marker and the welcome's options cleared away.
    if (!clearForNextSentence())
        return;

    // The exercise file of the source chosen.
    if (!optMenu[sources::SourceBuiltIn]->isChecked())
        sourcePanel->ResolveExerciseFile();

    // The next sentence or text, the level's results when a level ends.
    if (!NextSentence() || !self || !alive())
        return;

    // Back to the welcome state.
    if (ReturnToWelcome) {
        backToWelcome();
        return;
    }

    // The display for typing.
    showPracticeText();

    // The cursor on the new sentence and the typing box open.
    startTyping();
}

// The hands window unloaded; the keys coloured by finger again when the finger map is on.
void frmClavo::leaveHandsForTyping()
{
    if (modClavo.SkinWindowShown || (hands_ && hands_->Sliding())) {
        UnloadHands();
        if (keyboardView->model().FingerMapOn && !imgMappaTastiEsterna->isVisible()) {
            keyboardView->model().ShowFingerImages(true);
            keyboardView->refresh();
        }
    }
}

// The counters of the last sentence, the marker and the progress cleared, the level and source
// options hidden; false when the window closed meanwhile.
bool frmClavo::clearForNextSentence()
{
    QPointer<frmClavo> self(this);
    lblMenu[MenuIconInfo]->setEnabled(false);
    TypingActive = true;
    ResetKeyboard();
    lblTime->setText(QStringLiteral("00:00"));
    shpProgressTime->resize(0, shpProgressTime->height());
    shpProgressTime->hide();
    shpIndex->resize(0, shpIndex->height());
    modClavo.TextFileExercise = TextFileFromCommandLine;
    modClavo.FreeTextElapsed = 0;
    QCoreApplication::processEvents();
    if (!self || !alive())
        return false;
    picLevel->hide();
    picMenu->hide();
    return true;
}

// The run ended or was given up: every counter, mark and bar of the run cleared, then the welcome
// (or, in a course, its next lesson selected and Enter invited).
void frmClavo::backToWelcome()
{
    QPointer<frmClavo> self(this);
    lblMenu[MenuIconInfo]->setEnabled(true);
    keyboardView->setKeyEnabled(KeyMenu, true);
    lblSmile->clear();
    lblSmile->setAutoFillBackground(false);
    ResetRunForWelcome(*this);
    if (keyboardView->model().HighlightKeys) {
        keyboardView->model().HideKeyHighlights();
        keyboardView->refresh();
    }
    lblFraseCorr->clear();
    setSentenceFont(SentenceFontSize);
    picMessaggio->hide();
    txtInput->setReadOnly(true);
    txtInput->setTypedText(QString());
    // A text file moved the box out of sight; the welcome shows it as its band again.
    txtInput->move(0, txtInput->y());
    judge.SentenceDone = false;
    judge.SentenceHits = 0;
    judge.SentenceErrors = 0;
    judge.ExpectedChar.clear();
    judge.CharPosition = 0;
    setLevelMarks(0, 0);
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        lblMediaLevel[std::size_t(i)]->clear();
    for (QLabel* l : lblNumBatt)
        l->setText(QStringLiteral("0") + CounterSeparator + QStringLiteral("0"));
    lblNumFrase->clear();
    picProgress->hide();
    picMax->hide();
    imgMedia[0]->hide();
    imgMedia[1]->hide();
    setWindowTitle(ProductName);
    // A course goes on with its next lesson.
    if (CourseMode) {
        picMenu->show();
        sourcePanel->SelectNextEntry();
        cmdstart->setEnabled(true);
        FlashBotton();
        picNotebook->setFocus();
        return;
    }
    // A command-line exercise keeps the source panel hidden. The list shows its files as they are
    // now: a text refused as too long is gone from it.
    if (AnySourceAvailable && modClavo.ExerciseFile.isEmpty()) {
        sourcePanel->RefreshList();
        picMenu->show();
    }
    picLevel->show();
    optMenu[sources::SourceGame]->setEnabled(false);
    ShowWelcome();
    if (self && alive())
        optMenu[sources::SourceGame]->setEnabled(sourcePanel->GameAvailable());
}

// The sentence, or the start of a text file in the larger font, shown for typing with its counters.
void frmClavo::showPracticeText()
{
    const QString& text = modClavo.PracticeText;
    if (modClavo.TextFileExercise) {
        setSentenceFont(TextFontSize);
        lblFraseCorr->setGeometry(lblFraseCorr->x(), 50, picDisplay->width() * 2, lblFraseCorr->height());
        lblFraseCorr->setText(text.left(70));
        txtInput->move(1000, txtInput->y());
        for (QLabel* l : lblNumBatt)
            l->setText(QStringLiteral("0"));
        lblNumFrase->clear();
        NoRecordThisSentence = true;
        modClavo.CurrentLevel = sentencefile::LevelCount;
        modClavo.FreeTextWords = 0;
        setWindowTitle(ProductName + QStringLiteral("  - File: ") + QFileInfo(modClavo.ExerciseFile).fileName());
        ProgressPerChar = text.isEmpty() ? 0.0f : float(lbliconeScreen0->width()) / float(text.size());
        shpProgressTime->show();
    } else {
        setSentenceFont(SentenceFontSize);
        lblFraseCorr->setGeometry(lblFraseCorr->x(), 0, picDisplay->width() - 10, lblFraseCorr->height());
        lblFraseCorr->setText(text);
        txtInput->move(0, txtInput->y());
        shpProgressTime->hide();
        lblNumBatt[0]->setText(QStringLiteral("0") + CounterSeparator + QString::number(modClavo.TotalKeystrokes));
        lblNumBatt[1]->setText(QStringLiteral("0") + CounterSeparator + QString::number(modClavo.TotalErrors));
        const std::optional<SentenceLevel> place = LevelOfSentence(SentenceNumber);
        if (place && place->NumberInLevel == 1) {
            DrawSpeedBar(SpeedBarMax, modClavo.CurrentLevel);
            NoRecordThisSentence = true;
        }
    }
}

// The cursor is set on the new sentence before the box takes keys or a sound lets events run, so
// no key is judged against the previous sentence.
void frmClavo::startTyping()
{
    shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y(), 0, QFontMetrics(lblFraseCorr->font()).height());
    lblFraseCorr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picMessaggio->hide();
    if (IsKeyStateOn(VK_CAPITAL))
        ToggleCapsLock();
    imgGradiente->resize(0, imgGradiente->height());
    cmdstart->setEnabled(false);
    keyboardView->setKeyEnabled(KeyMenu, false);
    const CursorStart start = judge.startSentence();
    if (start.showNextKey)
        ShowNextKey(start.nextChar, start.nextPosition);
    if (start.hideKeyHighlights)
        keyboardView->model().HideKeyHighlights();
    keyboardView->refresh();
    txtInput->setReadOnly(false);
    txtInput->setTypedText(QString());
    txtInput->setFocus();
    if (modClavo.SoundOn)
        play(SoundGo);
}

void frmClavo::txtInput_KeyPress(QChar key)
{
    if (txtInput->isReadOnly() || !alive())
        return;
    // A key that arrives while another is being handled (a sound or a wait lets events run)
    // is judged after it, against the state that one leaves.
    if (judging_) {
        pendingKeys_ += key;
        return;
    }
    QPointer<frmClavo> self(this);
    judging_ = true;
    QString queue(key);
    while (!queue.isEmpty() && self && alive()) {
        const QChar k = queue.front();
        queue.remove(0, 1);
        if (judge.EndingSentence || txtInput->isReadOnly())
            break;
        const KeyVerdict v = judge.keyPress(k, txtInput->text());
        applyVerdict(v);
        if (!self)
            return;
        queue += pendingKeys_;
        pendingKeys_.clear();
    }
    if (self) {
        judging_ = false;
        pendingKeys_.clear();
    }
}

void frmClavo::applyVerdict(const KeyVerdict& v)
{
    QPointer<frmClavo> self(this);
    if (v.boxTextChanged)
        txtInput->setTypedText(v.boxText);
    if (v.hitsChanged)
        lblNumBatt[0]->setText(v.hitsText);
    if (v.errorsChanged)
        lblNumBatt[1]->setText(v.errorsText);
    if (v.errorRatioChanged) {
        showSymbol(lblSmile, ErrorSymbolGlyph(v.errorSymbol.caption));
        setBackground(lblSmile, ColourToQColor(std::uint32_t(v.errorSymbol.backColor)));
    }
    if (v.displayChanged)
        lblFraseCorr->setText(v.displayText);
    if (v.markerToSecondLine)
        shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y() + QFontMetrics(lblFraseCorr->font()).height() - 1, 0,
                              shpIndex->height());
    if (v.clockStarted) {
        SetClockRunning(true);
        if (!modClavo.TextFileExercise) {
            picProgress->show();
            picMax->show();
            imgMedia[0]->show();
            imgMedia[1]->show();
        }
        lblMenu[MenuIconInfo]->setEnabled(false);
    }
    if (v.wrongKeyMark == WrongKeyMark::Show)
        keyboardView->model().ShowKeyError(v.wrongKeyIndex);
    else if (v.wrongKeyMark == WrongKeyMark::Hide)
        keyboardView->model().hideKeyError();
    if (v.showNextKey)
        ShowNextKey(v.nextChar, v.nextPosition, v.boxLengthBeforeKey);
    if (v.hideKeyHighlights)
        keyboardView->model().HideKeyHighlights();
    keyboardView->refresh();
    if (v.capsLockOff && IsKeyStateOn(VK_CAPITAL))
        ToggleCapsLock();
    if (v.sentenceFinished) {
        play(v.sound);
        if (self && alive())
            endSentence();
        return;
    }
    play(v.sound);
    if (!self || !alive())
        return;
    if (v.flashBox) {
        for (int i = 0; i < 4; ++i) {
            txtInput->setStyleSheet(
                QStringLiteral("background-color: %1").arg(ColourToQColor(i % 2 == 0 ? 0xFFFF80 : 0xE4C49C).name()));
            if (!waitMs(5))
                return;
            txtInput->repaint();
        }
    }
}

// The last character has been typed: score the sentence and invite the next one.
void frmClavo::endSentence()
{
    QPointer<frmClavo> self(this);
    shpIndex->resize(0, shpIndex->height());
    cmdstart->setEnabled(true);
    ResetKeyboard();
    shpProgressTime->hide();

    SetClockRunning(false);
    scoring::ScoreContext ctx;
    ctx.SentenceNumber = SentenceNumber;
    ctx.CharPosition = judge.CharPosition;
    ctx.SpeedBarMax = SpeedBarMax;
    ctx.SpeedBarWidth = SpeedBarWidth;
    ctx.PicMaxWidth = picMaxWidth_;
    ctx.LevelScoreSum = LevelScoreSum;
    ctx.NoRecordThisSentence = NoRecordThisSentence;
    const scoring::ScoredSentence r =
        scoring::ScoreSentence(ctx, clock, texts, [](int low, int high) { return RandomBetween(low, high); });
    LevelScoreSum = ctx.LevelScoreSum;
    NoRecordThisSentence = ctx.NoRecordThisSentence;
    SpeedBarWidth = ctx.SpeedBarWidth;

    if (r.textFileEnded) {
        // The text-file report comes with its window.
        if (!waitSeconds(1))
            return;
        ShowDialog(DialogTextReport);
    } else {
        SetElapsedBarWidth(r.speedBarWidth);
        if (r.picMaxChanged)
            DrawSpeedBar(r.picMaxWidth, 0);
        play(r.sound);
        if (!waitSeconds(1))
            return;
        if (r.levelAverageIndex >= 0 && r.levelAverageIndex < sentencefile::LevelCount)
            lblMediaLevel[std::size_t(r.levelAverageIndex)]->setText(r.levelAverageText);
        lblMessaggio->setText(r.message);
        imgIconaPunteggio->setPixmap(scorePicture(scoring::ScoreIconResource(r.band)));
        picMessaggio->show();
        picMessaggio->raise();
        QCoreApplication::processEvents();
    }
    if (!self || !alive())
        return;
    lblFraseCorr->repaint();
    QCoreApplication::processEvents();
    if (!waitSeconds(1))
        return;
    if (!modClavo.TextFileExercise) {
        FlashBotton();
        judge.endingDone();
        return;
    }
    judge.endingDone();
    // A text named on the command line is the program's only exercise: it ends with it; a text
    // from the list offers a new start.
    if (TextFileFromCommandLine)
        lblMenu_Click(MenuIconExit);
    else
        RestartCommand(true);
}

void frmClavo::Timer1_Timer()
{
    const scoring::ClockTick t = scoring::TimerTick(clock, judge.CharPosition, SpeedBarMax, ProgressPerChar);
    lblTime->setText(t.timeText);
    if (t.barChanged)
        SetElapsedBarWidth(t.barWidth);
    if (t.progressChanged)
        shpProgressTime->resize(t.progressWidth, shpProgressTime->height());
}

void frmClavo::SetElapsedBarWidth(int width)
{
    imgGradiente->resize(std::max(0, width), imgGradiente->height());
    SpeedBarWidth = width;
}

void frmClavo::DrawSpeedBar(int width, int kind)
{
    picMaxWidth_ = width;
    picMax->resize(std::max(0, width), picMax->height());
    if (kind == 0)
        return;
    const int h = picMax->height();
    QImage img(std::max(1, picMax->width()), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < h; ++y) {
        const int v = std::clamp(255 - 10 * y, 0, 255);
        const QColor c = kind == 1 ? QColor(0, v, 0) : kind == 2 ? QColor(v, v, 0) : QColor(v, 0, 0);
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, c);
    }
    SetPersistentBackground(picMax, img);
}
