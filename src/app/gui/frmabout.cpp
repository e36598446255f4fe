/*
 * Shows the modal information window and runs what the user picks in it once exec() has ended.
 * Clicks on the buttons and on the filtered labels go to finish(), which stores an Action and
 * hides the window; ShowModal then reads it. After the extended-edition window, or a chooser that
 * changed nothing, the loop shows the same window again, while the other actions leave the loop.
 * Controls are built with Italian texts first, then overwritten from the language file if one is
 * in use. Either window may be destroyed during a nested event loop, so both are held in guarded
 * pointers.
 */
#include "app/gui/frmabout.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>

#include "app/gui/dialoglook.h"
#include "app/gui/frminfopro.h"
#include "app/gui/resources.h"
#include "app/gui/tutorhelp.h"
#include "app/infoprotexts.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "app/tutortext.h"
#include "common/gui/controls.h"
#include "common/gui/cursors.h"
#include "common/gui/fixeddialog.h"
#include "common/gui/fonts.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/links.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "common/texttable.h"
#include "platform/gui/windowutil.h"

namespace {

// Qt clears this pointer when the window is deleted, so Current() returns null afterwards without
// any work in the destructor. It is set as the constructor's last step, once the controls exist.
QPointer<frmAbout> g_current;

// The texts a language file gives the window. The built-in layout and screen notes are one text
// each, with nothing for their second parts; the free-use note shows only with a language file.
enum AboutTextId : int {
    AboutCloseToolTip,
    AboutHelpToolTip,
    AboutHomePageToolTip,
    AboutPrintKeyboard,
    AboutFreeUse,
    AboutScreenFirstLine,
    AboutScreenSecondLine,
    AboutLayoutNote,  // the layout's name follows
    AboutLayoutName,
    AboutWebSite,
    AboutCloseCaption,
    AboutLanguageToolTip,
    AboutAuthor,
    AboutTextCount
};

// clang-format off
constexpr TextRow<AboutTextId> kAboutTexts[] = {
    {AboutCloseToolTip,      "0066", "Chiude la finestra"},
    {AboutHelpToolTip,       "0067", "Guida in linea"},
    {AboutHomePageToolTip,   "0068", "Pagina personale"},
    {AboutPrintKeyboard,     "0069", "Stampa la tastiera di Tastivia!"},
    {AboutFreeUse,           "0070", ""},
    {AboutScreenFirstLine,   "0071", "Impostazione video raccomandate  1024x768 o  800x600 pixel "},
    {AboutScreenSecondLine,  "0072", ""},
    {AboutLayoutNote,        "0073", "N.B. Questa versione del programma è specifica per tastiere con  lay-out   "
                                     "svizzero  (tedesco o francese)"},
    {AboutLayoutName,        "1002", ""},
    {AboutWebSite,           "0074", "Per scaricare gli aggiornamenti al programma, e molto altro ancora, visita il sito:"},
    {AboutCloseCaption,      "0075", "&Chiudi"},
    {AboutLanguageToolTip,   "0115", "Cambia la lingua"},
    {AboutAuthor,            "1010", "Tastivia è un programma gratuito dei suoi autori."},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kAboutTexts, AboutTextCount));

QString italian(AboutTextId id)
{
    // The id doubles as the row's index, which is why the static_assert above insists on a row for
    // each id in enum order; a row out of place would give the wrong text.
    return ItalianText(kAboutTexts[id]);
}

QString lookedUp(AboutTextId id)
{
    // Takes only the row's key; the Italian column plays no part here, so this is called when a
    // language file is in use.
    return GetLangText(KeyText(kAboutTexts[id]));
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r, bool wrap = true)
{
    auto* l = new PlainLabel(text, parent);
    l->setGeometry(r);
    l->setWordWrap(wrap);
    return l;
}

QLabel* picture(QWidget* parent, const QString& name, const QRect& r)
{
    // Rendered at the label's own size, so the picture fills its rectangle without a bitmap being
    // scaled.
    return PictureLabel(parent, r, DialogPicture(name, r.size()));
}

// Link labels are blue, bold and underlined.
void linkLook(QLabel* l)
{
    QFont f = ArialFont(8, true);
    f.setUnderline(true);
    l->setFont(f);
    SetTextColour(l, QColor(0, 0, 255));
}

// A separator: a grey line over a white one.
void separator(QWidget* parent, int y)
{
    // Two frames one pixel high: y = 68 gives grey at 68 and white at 69. Each runs from 10 to
    // 325, leaving 10 pixels on either side of the 335-pixel window.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(parent);
        line->setGeometry(10, y + i, 315, 1);
        // The frame has no shape of its own to draw, so without the fill its palette colour would
        // not show.
        line->setAutoFillBackground(true);
        QPalette p = line->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(128, 128, 128) : Qt::white);
        line->setPalette(p);
    }
}

}  // namespace

frmAbout::frmAbout(const AboutHooks& hooks) : QDialog(hooks.mainWindow), hooks_(hooks)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Informazioni su..."));
    setWindowFlags(FixedDialogFlags(FixedFrame::ToolWindow));
    // At 15 twips to the pixel, 5025 / 15 = 335 and 8940 / 15 = 596. The bar relies on this
    // height: it starts at 546 and is 50 high, ending at 596.
    setFixedSize(335, 596);  // 5025 x 8940 twips
    setFont(ArialFont(8));
    // Form_Load writes into the labels and buttons that buildControls creates, so these two cannot
    // change places.
    buildControls();
    Form_Load();
    g_current = this;
}

frmAbout::~frmAbout() = default;

frmAbout* frmAbout::Current()
{
    return g_current.data();
}

void frmAbout::buildControls()
{
    // Comes before the first picture, because the ":/..." paths below are read from embedded
    // resources.
    InitResources();
    picture(this, QStringLiteral(":/results/judgement/keyboard.svg"), QRect(24, 12, 40, 40));  // Image1
    // Stays empty until Form_Load writes the product name.
    lblTitolo = label(this, QString(), QRect(70, 10, 200, 30), false);
    lblTitolo->setFont(DesignFont(CourierFamilies(), 18, true));
    lblVersione = label(this, QStringLiteral("Versione"), QRect(72, 40, 200, 20), false);
    lblVersione->setFont(ArialFont(12));
    separator(this, 68);

    lblLayoutKeyb = label(this, italian(AboutLayoutNote), QRect(14, 76, 307, 34));
    SetTextColour(lblLayoutKeyb, QColor(255, 0, 0));
    lblVideoSetting = label(this, italian(AboutScreenFirstLine), QRect(14, 114, 307, 30));
    lblFreewareMsg = label(this, italian(AboutFreeUse), QRect(14, 146, 307, 30));
    separator(this, 180);

    lblWebSite = label(this, italian(AboutWebSite), QRect(14, 188, 307, 30));
    imgLogoVendel = picture(this, QStringLiteral(":/about/logo.svg"), QRect(119, 222, 96, 40));
    imgLogoVendel->setToolTip(WebSiteUrl);
    picture(this, QStringLiteral(":/about/home.svg"), QRect(40, 270, 18, 18));  // imgURL(0)
    lblHomePage = label(this, AuthorPageUrl, QRect(64, 270, 250, 18), false);
    lblHomePage->setToolTip(italian(AboutHomePageToolTip));
    linkLook(lblHomePage);
    picture(this, QStringLiteral(":/about/mail.svg"), QRect(40, 292, 18, 18));  // Image2(0)
    lblEmail = label(this, AuthorMail, QRect(64, 292, 250, 18), false);
    lblEmail->setToolTip(QStringLiteral("e-mail"));
    linkLook(lblEmail);
    separator(this, 318);

    imgDonate = picture(this, QStringLiteral(":/about/donate.svg"), QRect(14, 334, 40, 40));
    // This text has no row in kAboutTexts, so it stays Italian whatever the language file. The
    // label does not answer a click either; only imgDonate beside it does.
    lblDonate = label(this,
                      QStringLiteral("La realizzazione di Tastivia ha richiesto un impegno non indifferente. "
                                     "Contribuisci anche tu, in maniera volontaria, allo sviluppo di questo programma "
                                     "gratuito con una piccola donazione."),
                      QRect(62, 326, 259, 58));
    separator(this, 390);

    picture(this, QStringLiteral(":/about/book.svg"), QRect(20, 400, 24, 24));  // Image3
    lblInfoPro =
        label(this, ExtendedProductName + QStringLiteral(" & ") + infopro::ManualTitle, QRect(52, 404, 260, 18), false);
    linkLook(lblInfoPro);
    imgPrintKey = picture(this, QStringLiteral(":/results/judgement/printer.svg"), QRect(16, 432, 32, 32));
    lblPrintKey = label(this, italian(AboutPrintKeyboard), QRect(52, 440, 260, 18), false);
    lblPrintKey->setFont(ArialFont(8, true));
    separator(this, 474);

    Label3 = label(this, italian(AboutAuthor), QRect(14, 484, 307, 48));
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    picBar = new QWidget(this);
    picBar->setObjectName(QStringLiteral("picBar"));
    picBar->setGeometry(0, 546, 335, 50);
    imgFrecciaReturn = new PlainLabel(picBar);
    imgFrecciaReturn->setGeometry(8, 9, 32, 32);
    const auto barButton = [this](const QString& icon, int x, int w) {
        auto* b = new QPushButton(picBar);
        b->setGeometry(x, 10, w, 30);
        // Dialog buttons are auto-default otherwise, and one with the focus would take Enter for
        // itself. Switched off, Enter goes to cmdChiudi, the default button set below, even when
        // the focus is on help or language.
        b->setAutoDefault(false);
        if (!icon.isEmpty()) {
            b->setIcon(DialogPicture(icon, QSize(22, 22)));
            b->setIconSize(QSize(22, 22));
        }
        return b;
    };
    // The empty path skips the icon step in barButton, since the globe comes from the chooser's
    // pictures and not from DialogPicture.
    cmdLingua = barButton(QString(), 180, 36);
    cmdLingua->setIcon(ChooserPicture(QStringLiteral("globe"), QSize(22, 22)));
    cmdLingua->setIconSize(QSize(22, 22));
    cmdLingua->setToolTip(italian(AboutLanguageToolTip));
    cmdHelp = barButton(QStringLiteral(":/about/help.svg"), 220, 36);
    cmdHelp->setToolTip(italian(AboutHelpToolTip));
    cmdChiudi = barButton(QString(), 260, 68);
    cmdChiudi->setText(italian(AboutCloseCaption));
    cmdChiudi->setToolTip(italian(AboutCloseToolTip));
    // Enter and Esc close the window.
    cmdChiudi->setDefault(true);

    connect(cmdChiudi, &QPushButton::clicked, this, [this] { finish(Action::None); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { finish(Action::Help); });
    connect(cmdLingua, &QPushButton::clicked, this, [this] { finish(Action::Language); });
    // Labels have no clicked signal, so their mouse releases are caught in eventFilter. A label
    // added here also needs a branch there, or its release is swallowed with no action, and a
    // place in Form_Load's hand-cursor list.
    for (QLabel* l : {lblEmail, imgLogoVendel, imgPrintKey, lblPrintKey, lblHomePage, lblInfoPro, imgDonate})
        l->installEventFilter(this);
}

void frmAbout::Form_Load()
{
    // The window stays on top.
    SetTopmost(this, true);
    // The language file's texts when one is in use.
    if (modClavo.UseLanguageFile)
        LoadLanguageTexts();
    // The pointing hand over everything that answers a click.
    for (QWidget* w : std::initializer_list<QWidget*>{lblEmail, imgLogoVendel, imgPrintKey, lblPrintKey, lblHomePage,
                                                      lblInfoPro, imgDonate, cmdChiudi, cmdHelp, cmdLingua})
        w->setCursor(HandCursor());
    // Printing the keyboard offered only with a printer.
    const bool printer = IsPrinterAvailable();
    // Picture and text are disabled separately because eventFilter tests isEnabled on the one that
    // was clicked; without a printer neither of them starts a printout.
    lblPrintKey->setEnabled(printer);
    imgPrintKey->setEnabled(printer);
    // The version, the bar's picture and the title.
    lblVersione->setText(QStringLiteral("Versione ") + TutorVersion());
    imgFrecciaReturn->setPixmap(DialogPicture(QStringLiteral(":/results/judgement/return442.svg"), QSize(32, 32)));
    lblTitolo->setText(ProductName);
    // The opening sound.
    if (modClavo.SoundOn)
        PlaySoundResource(SoundAboutWindow);
}

void frmAbout::LoadLanguageTexts()
{
    // Overwrites the Italian texts set by buildControls. The texts are read only while the window
    // is being constructed, so a later change of language needs a new window.
    cmdChiudi->setToolTip(lookedUp(AboutCloseToolTip));
    cmdHelp->setToolTip(lookedUp(AboutHelpToolTip));
    lblHomePage->setToolTip(lookedUp(AboutHomePageToolTip));
    lblPrintKey->setText(lookedUp(AboutPrintKeyboard));
    lblFreewareMsg->setText(lookedUp(AboutFreeUse));
    // The two parts are always joined, so an empty second part leaves a trailing line break in the
    // label.
    lblVideoSetting->setText(lookedUp(AboutScreenFirstLine) + QLatin1Char('\n') + lookedUp(AboutScreenSecondLine));
    lblLayoutKeyb->setText(lookedUp(AboutLayoutNote) + QLatin1Char(' ') + lookedUp(AboutLayoutName));
    lblWebSite->setText(lookedUp(AboutWebSite));
    cmdChiudi->setText(lookedUp(AboutCloseCaption));
    cmdLingua->setToolTip(lookedUp(AboutLanguageToolTip));
    Label3->setText(lookedUp(AboutAuthor));
}

void frmAbout::showEvent(QShowEvent* e)
{
    // Each further exec() in ShowModal's loop shows the window again and lands here, hence a flag
    // for each of the two steps below.
    QDialog::showEvent(e);
    // 8-9, once: the bar and the background keep their gradients.
    if (!painted_) {
        painted_ = true;
        PaintDialogGradients(this, picBar);
    }
    // Centred on the screen when it first shows. Back from the chooser or the extended-edition
    // window it stays where it was: a second move would place it by a frame that is known only
    // now, lower than before, and would undo a move by the user.
    if (!placed_) {
        // The window's middle is put on the middle of the area left free by task bars. With a free
        // area of 1920 x 1040 at the origin the centres are (959, 519) and (167, 297), so the
        // window moves to (792, 222).
        placed_ = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The label that took the press also gets the release, wherever the mouse is by then.
        // Testing the rectangle lets the user drag off a label to cancel the click.
        if (w && w->isEnabled() && w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
            if (w == lblEmail)
                finish(Action::Mail);
            else if (w == imgLogoVendel)
                finish(Action::WebSite);
            else if (w == lblHomePage)
                finish(Action::HomePage);
            else if (w == imgDonate)
                finish(Action::Donate);
            else if (w == lblInfoPro)
                finish(Action::InfoPro);
            else if (w == imgPrintKey || w == lblPrintKey)
                finish(Action::Print);
            // The release is consumed once it counted as a click; a release outside, with another
            // button or on a disabled label goes on to the base class.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmAbout::finish(Action a)
{
    // Stored before done(), because ShowModal reads it as soon as exec() returns. The Accepted
    // code itself is not looked at.
    action_ = a;
    done(QDialog::Accepted);
}

QUrl frmAbout::MailUrl() const
{
    // Reads the label, so the window must still exist. With a TutorVersion of 2.0 the subject
    // would end in " (CH) - Versione 2.0"; that word is not taken from the language file.
    return MailLink(AuthorMail, ProductName + QStringLiteral(" (CH) - ") + lblVersione->text());
}

void frmAbout::ShowModal(const AboutHooks& hooks)
{
    // The main window is the parent and may delete this dialog while a nested event loop runs. The
    // pointer then turns null, which is why it is tested after each call that can run such a loop.
    QPointer<frmAbout> about = new frmAbout(hooks);
    // The chooser and the extended-edition window stand in for the hidden window: the main window
    // owns them, so that they go down and come back with it.
    const auto owner = [&hooks, &about]() -> QWidget* {
        // Asked anew for each window, since the main window may be gone by then. Without one, the
        // information window is the owner.
        return hooks.mainWindow ? hooks.mainWindow.data() : about.data();
    };
    Action action = Action::None;
    QUrl link;
    bool minimise = false;
    // Hiding the window ends exec(): the chooser (without a change) and the extended-edition
    // window bring the same window back.
    for (;;) {
        // Esc and the title bar's close button do not pass through finish(). Without this reset,
        // leaving that way after a visit to the chooser would find Language still stored and open
        // the chooser again.
        about->action_ = Action::None;
        about->exec();
        if (!about)
            return;
        action = about->action_;
        if (action == Action::Language) {
            // A copy, because the chooser works with modClavo's own name and the comparison below
            // needs the earlier value.
            const QString before = modClavo.LanguageName;
            frmLanguage::Choose(ChooserVariant::Tutor, modClavo.AppFolder, modClavo.LanguageName,
                                modClavo.UseLanguageFile, TutorChooserHooks(), owner());
            if (!about)
                return;
            // A new language ends the loop, as this window's labels still hold the old texts. The
            // action is then Language, which matches nothing further down, so the window is simply
            // deleted.
            if (modClavo.LanguageName != before)
                break;
            continue;
        }
        if (action == Action::InfoPro) {
            if (hooks.showInfoPro) {
                hooks.showInfoPro(owner());
            } else {
                // Guarded as well: if the owner deleted the window during its exec(), the pointer
                // is null and the delete below does nothing.
                QPointer<frmInfoPro> pro = new frmInfoPro(owner());
                pro->exec();
                delete pro.data();
            }
            if (!about)
                return;
            continue;
        }
        break;
    }
    switch (action) {
    case Action::Donate:
        link = QUrl(DonationUrl);
        minimise = true;
        break;
    case Action::WebSite:
        link = QUrl(WebSiteUrl);
        minimise = true;
        break;
    case Action::Mail:
        // Has to be built here, before the window and its version label are deleted below.
        link = about->MailUrl();
        minimise = true;
        break;
    case Action::HomePage:
        link = QUrl(AuthorPageUrl);
        break;
    default:
        break;
    }
    // A link that cannot be opened shows nothing.
    if (!link.isEmpty())
        OpenLink(link);
    // From here on only the hooks may be used. Help and the printout run with the window already
    // gone.
    delete about.data();
    if (minimise && hooks.mainWindow)
        hooks.mainWindow->showMinimized();
    if (action == Action::Help)
        ShowHelp(hooks.mainWindow, 0);
    // The hook may be left empty, and calling an empty std::function throws.
    if (action == Action::Print && hooks.printKeyboard)
        hooks.printKeyboard();
}
