/*
 * Shows the window on the extended edition: a fixed-size dialog with notes, four underlined links
 * and a close button. The constructor creates the labels, then Form_Load paints the background and
 * fills in the texts. The links are labels whose mouse releases come to eventFilter, where linkOf
 * turns the clicked label into its address. Opening a link leaves the dialog up.
 */
#include "app/gui/frminfopro.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"
#include "app/infoprotexts.h"
#include "common/gui/colours.h"
#include "common/gui/controls.h"
#include "common/gui/cursors.h"
#include "common/gui/fixeddialog.h"
#include "common/gui/fonts.h"
#include "common/gui/links.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "platform/gui/windowutil.h"

namespace {

QFont verdana(bool bold = false)
{
    return DesignFont(VerdanaFamilies(), 11.25, bold);
}

QLabel* textLabel(QWidget* parent, const QRect& r)
{
    auto* l = new PlainLabel(parent);
    l->setGeometry(r);
    l->setFont(verdana());
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QFrame* line(QWidget* parent, const QRect& r)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(r);
    return f;
}

}  // namespace

frmInfoPro::frmInfoPro(QWidget* owner) : QDialog(owner, FixedDialogFlags(FixedFrame::Dialog))
{
    setObjectName(QStringLiteral("frmInfoPro"));
    setWindowTitle(infopro::Caption);
    // Set before Form_Load, which takes the size of the background image from the window.
    setFixedSize(ClientWidth, ClientHeight);
    buildControls();
    Form_Load();
}

void frmInfoPro::buildControls()
{
    // Needed ahead of the first SvgPixmap, whose paths point into the embedded resources.
    InitResources();
    Image2 = new PlainLabel(this);
    Image2->setGeometry(20, 20, 96, 112);
    Image2->setPixmap(SvgPixmap(QStringLiteral(":/dialogs/dialogs/manual.svg"), QSize(96, 112)));

    lblInfoPro = new PlainLabel(this);
    lblInfoPro->setObjectName(QStringLiteral("lblInfoPro"));
    lblInfoPro->setGeometry(132, 18, 546, 36);
    lblInfoPro->setFont(ArialFont(18));

    Line1[0] = line(this, QRect(132, 58, 546, 2));
    lblMess1 = textLabel(this, QRect(132, 68, 546, 96));
    lblMess2 = textLabel(this, QRect(132, 168, 546, 40));

    // The rectangles passed in have a width of 0; only their position and height count, the width
    // being measured from the text.
    const auto link = [this](const QString& text, const QRect& r) {
        auto* l = new PlainLabel(text, this);
        QFont f = verdana(true);
        f.setUnderline(true);
        l->setFont(f);
        SetTextColour(l, Qt::blue);
        l->setGeometry(r);
        // Shrinks the label to its text, so that the empty space to the right is not clickable.
        // The bold font has to be set first, or the measured width would be that of another font.
        l->resize(l->sizeHint().width(), r.height());
        l->installEventFilter(this);
        return l;
    };
    lblEmail = link(ProductMail, QRect(132, 210, 0, 22));
    lblEmail->setToolTip(QStringLiteral("e-mail"));

    Line1[1] = line(this, QRect(20, 246, 658, 2));
    lblMess3 = textLabel(this, QRect(20, 256, 658, 40));

    static const char* const linkPictures[3] = {"link_manual", "link_pro", "link_home"};
    for (int i = 0; i < 3; ++i) {
        // Gives 296, 328 and 360. The link labels below sit one pixel lower, at 297, 329 and 361,
        // so a change of the step must be made there too.
        const int y = 296 + i * 32;
        auto* img = new PlainLabel(this);
        img->setGeometry(40, y, 24, 24);
        img->setPixmap(
            SvgPixmap(QStringLiteral(":/dialogs/dialogs/%1.svg").arg(QLatin1String(linkPictures[i])), QSize(24, 24)));
        imgUrl[std::size_t(i)] = img;
    }
    lblHomePage1 = link(infopro::ManualTitle, QRect(74, 297, 0, 22));
    lblHomePage2 = link(ExtendedProductName, QRect(74, 329, 0, 22));
    lblHomePage3 = link(ProductName, QRect(74, 361, 0, 22));

    Line1[2] = line(this, QRect(20, 396, 658, 2));
    lblMess4 = textLabel(this, QRect(16, 406, 666, 72));
    SetTextColour(lblMess4, ColourToQColor(0x0000C0));

    cmdChiudi = CloseButton(this, QStringLiteral("Chiudi"), QRect(592, 484, 90, 30));
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
}

void frmInfoPro::Form_Load()
{
    for (QWidget* w :
         {static_cast<QWidget*>(lblEmail), static_cast<QWidget*>(lblHomePage1), static_cast<QWidget*>(lblHomePage2),
          static_cast<QWidget*>(lblHomePage3), static_cast<QWidget*>(cmdChiudi)})
        w->setCursor(HandCursor());
    QImage background(size(), QImage::Format_RGB32);
    QPainter p(&background);
    // The colours have blue in the high byte: 0xDEB686 is red 134, green 182, blue 222.
    PaintGradient(p, 0, 0, width(), height(), 0xF9EFE1, 0xDEB686, 0xDEB686, 0xF9EFE1, true);
    // Painting has to be finished before the image is handed over as the background.
    p.end();
    SetPersistentBackground(this, background);
    lblInfoPro->setText(infopro::ThanksText(TutorVersion()));
    FillInfoTexts();
}

void frmInfoPro::FillInfoTexts()
{
    lblMess1->setText(infopro::Mess1);
    lblMess2->setText(infopro::Mess2);
    lblMess3->setText(infopro::Mess3);
    lblMess4->setText(infopro::Mess4);
}

QUrl frmInfoPro::linkOf(const QLabel* label) const
{
    // Compares pointers only, so a null label is harmless and falls through to the empty address
    // at the end.
    if (label == lblEmail)
        return MailLink(ProductMail, infopro::MailSubject);
    if (label == lblHomePage1)
        return QUrl(ManualUrl);
    if (label == lblHomePage2)
        return QUrl(ExtendedEditionUrl);
    if (label == lblHomePage3)
        return QUrl(WebSiteUrl);
    // An empty QUrl is not valid, which is how eventFilter tells that the release was not on a
    // link.
    return {};
}

// A click on a link opens it; the window stays open. A link that cannot open does nothing.
bool frmInfoPro::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        auto* me = static_cast<QMouseEvent*>(e);
        const QUrl url = linkOf(label);
        // The release must still be inside the label, so dragging off a link before letting go
        // cancels the click.
        if (label && url.isValid() && me->button() == Qt::LeftButton &&
            label->rect().contains(me->position().toPoint())) {
            OpenLink(url);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmInfoPro::showEvent(QShowEvent* e)
{
    // Centred the first time only, so a window the user has moved stays put if it is shown again.
    if (!placed_) {
        placed_ = true;
        CentreOnOwner(this);
    }
    QDialog::showEvent(e);
}
