/*
 * Builds the editor's fixed-size information window and answers its help button and mail link. The
 * constructor places the controls, sizes the mail row from the address, then fills in the captions
 * through applyTexts, which keeps the text set for later messages. The version label's text also
 * serves as part of the mail subject, so it must be set before MailUrl is asked for a link. Clicks
 * on the address arrive through eventFilter, and the separator lines are drawn in paintEvent.
 */
#include "editor/gui/frmabout.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "common/fileutil.h"
#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/fixeddialog.h"
#include "common/gui/fonts.h"
#include "common/gui/helpwindow.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/help.h"
#include "common/programinfo.h"
#include "editor/genericbas.h"
#include "editor/gui/editorwidgets.h"

namespace {

// The parent owns the label. Word wrap is on by default, so a caller that needs a single line
// switches it off afterwards.
QLabel* label(QWidget* parent, const QRect& r, Qt::Alignment align, double points, bool bold = false)
{
    auto* l = new PlainLabel(parent);
    l->setGeometry(r);
    l->setAlignment(align);
    l->setFont(ArialFont(points, bold));
    l->setWordWrap(true);
    return l;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner, FixedDialogFlags(FixedFrame::ToolWindow))
{
    setFont(ArialFont(8.25));
    setFixedSize(286, 267);

    EditorPictureLabel(this, QStringLiteral("frasilab"), 8, 14)->setObjectName(QStringLiteral("imgIcona"));
    EditorPictureLabel(this, QStringLiteral("star"), 248, 12);
    EditorPictureLabel(this, QStringLiteral("key"), 248, 92);
    EditorPictureLabel(this, QStringLiteral("quill"), 8, 146);
    QLabel* letters = EditorPictureLabel(this, QStringLiteral("letters"), 48, 164);
    letters->setObjectName(QStringLiteral("imgLetters"));

    auto* name = label(this, {56, 6, 190, 22}, Qt::AlignCenter, 14.25, true);
    name->setText(QStringLiteral("Frasilab"));

    lblVersione = label(this, {56, 34, 183, 15}, Qt::AlignCenter, 9.75, true);
    lblVersione->setAutoFillBackground(true);
    QPalette vp = lblVersione->palette();
    vp.setColor(QPalette::Window, ColourToQColor(0xC00000));
    vp.setColor(QPalette::WindowText, vp.color(QPalette::HighlightedText));
    lblVersione->setPalette(vp);

    lblDescrizione = label(this, {14, 56, 246, 37}, Qt::AlignCenter, 8.25);
    // Right edge beside the help button; a few pixels more to the left, where the Italian text needs them.
    Label2 = label(this, {8, 104, 177, 17}, Qt::AlignRight | Qt::AlignVCenter, 8.25);
    Label2->setWordWrap(false);
    cmdHelp = new QPushButton(this);
    cmdHelp->setGeometry(190, 96, 54, 25);

    Label3 = label(this, {72, 141, 165, 31}, Qt::AlignHCenter | Qt::AlignTop, 9);

    lblEmail = label(this, {87, 171, 134, 15}, Qt::AlignCenter, 9, true);
    // The underlined font is completed first because the width below is measured with it.
    QFont mailFont = lblEmail->font();
    mailFont.setUnderline(true);
    lblEmail->setFont(mailFont);
    lblEmail->setStyleSheet(QStringLiteral("color: #0000ff;"));
    lblEmail->setText(AuthorMail);
    // The whole address shows, centred under the author's line but clear of the picture on its
    // left; a longer address moves the picture left, up to the one above it.
    const int picturesRight = 8 + 32 + 4;
    // The cap keeps the row inside the window: 286 - 8 - 44 - 32 - 4 leaves at most 198 pixels.
    // The extra 6 are slack around the measured text.
    const int mailWidth =
        std::min(width() - 8 - picturesRight - 32 - 4, QFontMetrics(mailFont).horizontalAdvance(AuthorMail) + 6);
    // A width of 134 gives 154 - 67 = 87, clear of the picture's limit of 84, so the address is
    // centred. At the full 198 the right margin wins: 286 - 8 - 198 = 80, and the picture then
    // moves from 48 to 44.
    const int mailLeft = std::min(std::max(154 - mailWidth / 2, letters->x() + 32 + 4), width() - 8 - mailWidth);
    lblEmail->setGeometry(mailLeft, 171, mailWidth, 15);
    letters->move(std::min(letters->x(), mailLeft - 4 - 32), letters->y());
    lblEmail->setToolTip(QStringLiteral("e-mail"));
    lblEmail->setCursor(HandCursor());
    // QLabel has no clicked signal, so the mouse events are watched instead.
    lblEmail->installEventFilter(this);

    Label4 = label(this, {8, 200, 267, 15}, Qt::AlignCenter, 8.25);

    cmdEsci = new QPushButton(this);
    cmdEsci->setGeometry(104, 229, 78, 30);
    cmdEsci->setDefault(true);

    // Load.
    applyTexts(GenericBas().UseLanguageFile ? LanguageAboutTexts() : DefaultAboutTexts());
    SetHandCursors(this);
    lblVersione->setText(VersionCaption());

    connect(cmdHelp, &QPushButton::clicked, this, &frmAbout::cmdHelp_Click);
    // Enter and Esc close the window: cmdEsci is the default button and reject() the cancel.
    connect(cmdEsci, &QPushButton::clicked, this, &QDialog::accept);

    // Without an owner the position is left to the window system.
    if (owner) {
        const QRect area = owner->window()->frameGeometry();
        move(area.center() - rect().center());
    }
}

// Writes to controls from the whole window, so it can run only once they exist.
void frmAbout::applyTexts(const AboutTexts& t)
{
    texts_ = t;
    setWindowTitle(t.caption);
    cmdHelp->setText(t.helpCaption);
    cmdHelp->setToolTip(t.helpTip);
    cmdEsci->setText(t.closeCaption);
    cmdEsci->setToolTip(t.closeTip);
    Label2->setText(t.readThe);
    Label4->setText(t.note);
    lblDescrizione->setText(t.description);
    Label3->setText(t.author);
}

QUrl frmAbout::MailUrl() const
{
    return MailLink(AuthorMail, EditorName + QStringLiteral(" - ") + lblVersione->text());
}

void frmAbout::cmdHelp_Click()
{
    // The help is looked up first, so that a failed lookup leaves this window open behind its
    // message.
    const HelpRequest r = ResolveHelp(GetAppFolder(), 1000, texts_.helpMissing, texts_.helpFaults, QLatin1Char('\n'));
    if (r.found) {
        // The help stays open after this window closes.
        ShowHelpFile(parentWidget(), EditorHelpSource(texts_.helpMissing, texts_.helpTitle, texts_.helpFaults), 1000);
        accept();
        return;
    }
    ShowMessage(this, QMessageBox::Information, texts_.helpTitle, r.message);
}

void frmAbout::lblEmail_Click()
{
    OpenLink(MailUrl());
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a click and is consumed; other events go on to the base
    // class.
    if (watched == lblEmail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblEmail_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    // A dark line with a light one directly below looks like an engraved groove. The three heights
    // fall in the gaps between control rows, such as 222 between the note, ending at 215, and the
    // close button at 229.
    for (int y : {134, 192, 222}) {
        p.setPen(ColourToQColor(0x808080));
        p.drawLine(17, y, 272, y);
        p.setPen(ColourToQColor(0xE0E0E0));
        p.drawLine(17, y + 1, 272, y + 1);
    }
}
