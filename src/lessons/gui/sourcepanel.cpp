/*
 * Keeps a file list, a symbol picture and the shared exercise settings in step with the chosen
 * source option. Choosing an option empties the list and either refills it from the option's
 * files, disables it for the built-in sentences, or hands over to GameOption. The list's current
 * entry becomes modClavo.ExerciseFile only when ResolveExerciseFile runs, so that call has to
 * follow a change of selection. CourseMode is shared through the ClavoVars reference, which must
 * outlive the panel.
 */
#include "lessons/gui/sourcepanel.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>

#include "app/modclavo.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "lessons/practicerun.h"

SourcePanel::SourcePanel(ClavoVars& vars, const std::array<QRadioButton*, sources::SourceOptionCount>& optMenu,
                         QComboBox* cboListFile, QWidget* iconParent)
    : QObject(iconParent), v_(vars), optMenu_(optMenu), cbo_(cboListFile)
{
    lblIconaEsercizio = new PlainLabel(iconParent);
    lblIconaEsercizio->setObjectName(QStringLiteral("lblIconaEsercizio"));
    lblIconaEsercizio->setAlignment(Qt::AlignCenter);
    // toggled fires for the button that goes off as well as for the one that goes on, so the
    // handler runs for the latter alone.
    for (int i = 0; i < sources::SourceOptionCount; ++i)
        connect(optMenu_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optMenu_Click(i);
        });
    setGlyph(QStringLiteral("&&"));
}

// The picture is drawn for the label's size at this moment: 40 by 30 gives 30 pixels, and a very
// small label still gives 12. A later resize shows only after the next call.
void SourcePanel::setGlyph(const QString& glyph)
{
    glyph_ = glyph;
    const int side = std::max(12, std::min(lblIconaEsercizio->width(), lblIconaEsercizio->height()));
    lblIconaEsercizio->setPixmap(GlyphPicture(glyph, side));
}

// Expects a list already emptied by optMenu_Click, since entries are appended. The path stored as
// item data is what RefreshList and ResolveExerciseFile read back.
void SourcePanel::fillList(const sources::SourceList& list)
{
    for (const sources::FileEntry& e : list.entries)
        cbo_->addItem(e.text, e.path);
    cbo_->setCurrentIndex(list.selected);
    v_.CourseMode = list.courseMode;
    setGlyph(list.glyph);
}

void SourcePanel::optMenu_Click(int index)
{
    // Undo what the previous option left behind; the built-in case disables and greys the list,
    // and fillList sets CourseMode again for a course.
    cbo_->clear();
    cbo_->setEnabled(true);
    cbo_->setStyleSheet(QString());
    v_.CourseMode = false;
    switch (index) {
    case sources::SourceBuiltIn:
        cbo_->setEnabled(false);
        cbo_->setStyleSheet(QStringLiteral("QComboBox { background-color: #DFDFDF; }"));
        // A command-line exercise stays the exercise file.
        if (v_.CommandLine.isEmpty())
            modClavo.ExerciseFile.clear();
        setGlyph(QStringLiteral("&&"));
        break;
    case sources::SourceCourse:
    case sources::SourceExercises:
    case sources::SourceTextFiles:
        fillList(sources::BuildSourceList(index, modClavo.AppFolder, modClavo.UserName));
        break;
    case sources::SourceGame:
        if (GameOption) {
            GameOption();
        } else {
            // setChecked emits nothing when the button is already checked, so the handler is also
            // called directly. Running it twice ends in the same state.
            optMenu_[0]->setChecked(true);
            optMenu_Click(0);
        }
        break;
    default:
        break;
    }
}

void SourcePanel::EnableSourceOptions()
{
    const sources::SourceAvailability a = sources::EnableSourceOptions(modClavo.AppFolder);
    v_.AnySourceAvailable = false;
    for (int i = 0; i < sources::SourceOptionCount; ++i)
        optMenu_[std::size_t(i)]->setEnabled(a.enabled[std::size_t(i)]);
    // Must come after the loop, which would otherwise overwrite it. GameOption therefore has to be
    // set before this method runs.
    optMenu_[sources::SourceGame]->setEnabled(GameAvailable());
    v_.AnySourceAvailable = a.AnySourceAvailable;
    // Run the built-in option's handler once, whether or not it was selected already.
    const QSignalBlocker block(optMenu_[0]);
    optMenu_[0]->setChecked(true);
    optMenu_Click(0);
}

void SourcePanel::RefreshList()
{
    for (const int option : {sources::SourceCourse, sources::SourceExercises, sources::SourceTextFiles}) {
        if (!optMenu_[std::size_t(option)]->isChecked())
            continue;
        // Remember the path before the handler clears the list. If it is no longer listed,
        // findData gives -1 and the entry chosen by fillList stays.
        const QString selected = cbo_->currentData().toString();
        optMenu_Click(option);
        if (const int i = cbo_->findData(selected); i >= 0)
            cbo_->setCurrentIndex(i);
        return;
    }
}

void SourcePanel::ResolveExerciseFile()
{
    // Depends on CourseMode as the last option handler left it.
    const sources::ResolvedExercise r = sources::ResolveExerciseFile(
        cbo_->currentText(), cbo_->currentData().toString(), v_.CourseMode, modClavo.AppFolder);
    modClavo.ExerciseFile = r.ExerciseFile;
    modClavo.TextFileExercise = r.TextFileExercise;
}

void SourcePanel::SelectNextEntry()
{
    // With 5 entries, index 4 goes to (4 + 1) % 5 = 0. The count check prevents a division by zero
    // on an empty list.
    if (cbo_->count() > 0)
        cbo_->setCurrentIndex((cbo_->currentIndex() + 1) % cbo_->count());
    ResolveExerciseFile();
}

void SourcePanel::SaveCourseBookmark(const std::array<QString, MessageCount>& messageTable, QWidget* owner)
{
    // True on the last entry: 5 entries and index 4 give 5 == 5. An empty list has index -1 and so
    // counts as last too.
    const bool last = cbo_->count() == cbo_->currentIndex() + 1;
    sources::SaveCourseBookmark(modClavo.AppFolder, modClavo.UserName, last, modClavo.ExerciseFile, [&] {
        switch (ShowMessage(owner, QMessageBox::Question, ProductName, sources::BookmarkQuestion(messageTable),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return sources::BookmarkAnswer::Yes;
        case QMessageBox::No:
            return sources::BookmarkAnswer::No;
        // Any result other than Yes or No counts as Cancel.
        default:
            return sources::BookmarkAnswer::Cancel;
        }
    });
}

QPixmap SourcePanel::GlyphPicture(const QString& glyph, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes below use a 16 by 16 grid; at size 32 the one-unit pen becomes 2 pixels wide.
    p.scale(size / 16.0, size / 16.0);
    p.setPen(QPen(QColor(0x20, 0x20, 0x60), 1.0));
    if (glyph == QStringLiteral("7")) {
        // A keyboard.
        p.setBrush(QColor(0xE8, 0xE8, 0xE8));
        p.drawRoundedRect(QRectF(0.5, 4.5, 15, 8), 1, 1);
        p.setBrush(QColor(0x40, 0x40, 0x40));
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                p.drawRect(QRectF(2 + col * 2.1 + row, 6 + row * 2.2, 1.4, 1.4));
        p.drawRect(QRectF(4.5, 10.4, 7, 1.2));
    } else if (glyph == QStringLiteral("1")) {
        // An open folder.
        p.setBrush(QColor(0xE0, 0xB0, 0x40));
        QPainterPath back;
        back.moveTo(1, 3.5);
        back.lineTo(6, 3.5);
        back.lineTo(7, 5);
        back.lineTo(13, 5);
        back.lineTo(13, 13);
        back.lineTo(1, 13);
        back.closeSubpath();
        p.drawPath(back);
        p.setBrush(QColor(0xF8, 0xD0, 0x60));
        QPainterPath front;
        front.moveTo(3, 7);
        front.lineTo(15.5, 7);
        front.lineTo(13, 13);
        front.lineTo(1, 13);
        front.closeSubpath();
        p.drawPath(front);
    } else if (glyph == QStringLiteral("4")) {
        // Pages of text.
        for (int k = 2; k >= 0; --k) {
            // The white fill hides the page behind; k runs down to 0 so that the front page, at
            // the top left, is painted last.
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5 + k * 1.5, 0.5 + k * 1.2, 9, 12));
        }
        for (int l = 0; l < 4; ++l)
            p.drawLine(QPointF(4, 5 + l * 2.2), QPointF(10, 5 + l * 2.2));
    } else {
        // An open book.
        p.setBrush(Qt::white);
        QPainterPath left;
        left.moveTo(8, 4);
        left.cubicTo(6, 2.5, 3, 2.5, 0.5, 3.5);
        left.lineTo(0.5, 13);
        left.cubicTo(3, 12, 6, 12, 8, 13.5);
        left.closeSubpath();
        p.drawPath(left);
        // Mirrors the left page about x = 8, so 0.5 becomes 15.5 and both share the spine.
        QPainterPath right;
        right.moveTo(8, 4);
        right.cubicTo(10, 2.5, 13, 2.5, 15.5, 3.5);
        right.lineTo(15.5, 13);
        right.cubicTo(13, 12, 10, 12, 8, 13.5);
        right.closeSubpath();
        p.drawPath(right);
    }
    return pm;
}
