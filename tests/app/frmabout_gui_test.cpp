// The information window, opened modally and driven with real key and mouse events.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "app/gui/frmabout.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/frmlanguage.h"
#include "common/gui/links.h"
#include "common/gui/messagebox.h"
#include "common/interfacelanguages.h"
#include "common/programinfo.h"
#include "common/waits.h"
#include "platform/gui/windowutil.h"
#include "support/appseams.h"
#include "support/guiutil.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

namespace {

using guiutil::whenShown;

// Each test fills hooks and arms a whenShown callback, then calls ShowModal, which returns only
// after the window has closed. The callback therefore has to do the clicking and close the window
// itself, and the results are checked afterwards through links, prints and player.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // modClavo is one global shared by the tests, so a language or sound setting from an
        // earlier test has to be cleared before the folder is set.
        modClavo.reset();
        modClavo.AppFolder = folder.path();
        SetProgramClosing(false);
        soundDispatcher().setPlayer(&player);
        // The lambda reads the member at each call, so a test can still clear printer after SetUp,
        // as long as it does so before opening the window.
        PrinterAvailableOverride() = [this] { return printer; };
        LinkOpenerStandIn() = [this](const QUrl& url) {
            links << url;
            return false;  // as if no browser could be started
        };
        // Answers a message box at once with Yes. A real one would wait for a user and hold up the
        // test.
        MessageBoxStandIn() = [](QMessageBox::Icon, const QString&, const QString&) { return QMessageBox::Yes; };
        main.resize(200, 100);
        main.show();
        hooks.mainWindow = &main;
        hooks.printKeyboard = [this] { ++prints; };
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    testutil::TempFolder folder;
    testutil::RecordingPlayer player;
    bool printer = true;
    QList<QUrl> links;
    int prints = 0;
    // A real, visible top-level window, because tests check that it is minimised and that it owns
    // the windows opened from the information window.
    QWidget main;
    AboutHooks hooks;
};

// Four rounds, sound on and off with each of the two keys. The expected count is 1 with sounds on
// and 0 with them off, whichever key closes the window.
TEST_F(AboutTest, OpeningSoundOnlyWithSoundsOnAndEnterOrEscCloses)
{
    for (const bool sound : {true, false}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            player.played.clear();
            modClavo.SoundOn = sound;
            // Shows that the callback really ran. Without it the expectations inside could be
            // skipped unnoticed.
            bool checked = false;
            whenShown<frmAbout>([&](frmAbout* a) {
                EXPECT_EQ(a->lblVersione->text(), "Versione " + TutorVersion());
                EXPECT_EQ(a->lblTitolo->text(), "Tastivia");
                EXPECT_TRUE(a->lblPrintKey->isEnabled());
                checked = true;
                QTest::keyClick(a, key);
            });
            frmAbout::ShowModal(hooks);
            EXPECT_TRUE(checked);
            // The total and the count of SoundAboutWindow are checked together, so a second sound
            // of another kind fails as well.
            EXPECT_EQ(player.played.size(), sound ? 1 : 0);
            EXPECT_EQ(player.played.count(SoundAboutWindow), sound ? 1 : 0);
            EXPECT_EQ(frmAbout::Current(), nullptr);
            EXPECT_EQ(prints, 0);
            EXPECT_TRUE(links.isEmpty());
        }
    }
}

// Both the label and the picture must be disabled and ignore a click. Clicking them neither prints
// nor closes the window.
TEST_F(AboutTest, PrintControlsGreyedWithoutAPrinter)
{
    printer = false;
    bool stillOpen = false;
    whenShown<frmAbout>([&](frmAbout* a) {
        EXPECT_FALSE(a->lblPrintKey->isEnabled());
        EXPECT_FALSE(a->imgPrintKey->isEnabled());
        click(a->lblPrintKey);
        click(a->imgPrintKey);
        // Read before the close button is clicked, since the window is no longer open after that.
        stillOpen = a->isVisible();
        click(a->cmdChiudi);
    });
    frmAbout::ShowModal(hooks);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prints, 0);
}

// Printing is started by clicking either control, but the hook may run only once the window has
// gone. The label is tried in the first round, the picture in the second.
TEST_F(AboutTest, PrintRunsAfterTheWindowIsGone)
{
    for (const bool label : {true, false}) {
        prints = 0;
        // Replaces the hook from SetUp to look at the moment of the call: Current() must already
        // be null when printing starts, not merely after ShowModal has returned.
        hooks.printKeyboard = [this] {
            EXPECT_EQ(frmAbout::Current(), nullptr);
            ++prints;
        };
        whenShown<frmAbout>([&](frmAbout* a) { click(label ? a->lblPrintKey : a->imgPrintKey); });
        frmAbout::ShowModal(hooks);
        EXPECT_EQ(prints, 1);
    }
}

TEST_F(AboutTest, LinksOpenTheirTargetsAndMinimiseTheMainWindowButForThePersonalPage)
{
    // The controls are named by pointers to members because the window does not exist until
    // ShowModal opens it. The callback applies them to the live window with a->*c.control.
    struct Case {
        QLabel* frmAbout::*control;
        QString url;
        bool minimised;
    };
    const Case cases[] = {
        {&frmAbout::imgDonate, DonationUrl, true},
        {&frmAbout::imgLogoVendel, WebSiteUrl, true},
        {&frmAbout::lblHomePage, AuthorPageUrl, false},
    };
    for (const Case& c : cases) {
        links.clear();
        // Undoes the minimising of the round before. Without it the last case, which expects the
        // main window not to be minimised, would find it still minimised by the second one.
        main.showNormal();
        whenShown<frmAbout>([&](frmAbout* a) { click(a->*c.control); });
        frmAbout::ShowModal(hooks);
        // An ASSERT, because links[0] on an empty list would be out of range.
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links[0], QUrl(c.url));
        EXPECT_EQ(main.isMinimized(), c.minimised) << c.url.toStdString();
        EXPECT_EQ(frmAbout::Current(), nullptr);
    }
}

TEST_F(AboutTest, MailLinkCarriesTheVersionInItsSubject)
{
    main.showNormal();
    whenShown<frmAbout>([&](frmAbout* a) { click(a->lblEmail); });
    frmAbout::ShowModal(hooks);
    ASSERT_EQ(links.size(), 1);
    const QUrl& url = links[0];
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), AuthorMail);
    // The subject contains blanks, so they must be percent-encoded in the address as it is handed
    // to the mail program.
    EXPECT_FALSE(url.toEncoded().contains(' '));
    // Fully decoding turns the encoded blanks back into plain ones, so the value can be compared
    // with the readable text.
    EXPECT_EQ(QUrlQuery(url).queryItemValue("Subject", QUrl::FullyDecoded),
              "Tastivia (CH) - Versione " + TutorVersion());
    EXPECT_TRUE(main.isMinimized());
}

// The callbacks are nested in the order the windows appear: information window, chooser,
// information window again, chooser again. Each is armed after the click that leads to the next
// window, so that click must return before the next window starts waiting for input.
TEST_F(AboutTest, LanguageChooserWithoutAChangeBringsTheSameWindowBack)
{
    QDir().mkpath(folder.path("Lang"));
    // Gives the chooser a second language to offer beside the Italian that is set below.
    testutil::writeFile(folder.path("Lang/English.lng"), "[Strings]\r\n0075=&Close\r\n");
    modClavo.LanguageName = "Italian";
    modClavo.SoundOn = true;
    frmAbout* first = nullptr;
    bool backAgain = false;
    whenShown<frmAbout>([&](frmAbout* a) {
        first = a;
        click(a->cmdLingua);
        // The chooser, closed without a change.
        // Both go down and come back with the main window: it owns them.
        EXPECT_EQ(a->parentWidget(), &main);
        EXPECT_TRUE(a->isWindow());
        whenShown<frmLanguage>([&](frmLanguage* l) {
            EXPECT_EQ(l->parentWidget(), &main);
            EXPECT_FALSE(first->isVisible());
            click(l->cmdChiudi);
            whenShown<frmAbout>([&](frmAbout* again) {
                // Compares addresses: the very same object must be shown again, not a new window
                // that looks alike.
                backAgain = again == first;
                click(again->cmdLingua);
                // Now English, confirmed: the information window goes.
                whenShown<frmLanguage>([&](frmLanguage* l2) {
                    l2->cboFileLanguage->setFocus();
                    // Home moves to the first entry, which the check at the end expects to be
                    // English. That differs from the Italian in force, so this closing counts as a
                    // change.
                    QTest::keyClick(l2->cboFileLanguage, Qt::Key_Home);
                    click(l2->cmdChiudi);
                });
            });
        });
    });
    frmAbout::ShowModal(hooks);
    EXPECT_TRUE(backAgain);
    EXPECT_EQ(player.played.size(), 1);  // SoundAboutWindow once, however often the window came back
    EXPECT_EQ(modClavo.LanguageName, "English");
    EXPECT_TRUE(modClavo.UseLanguageFile);
    EXPECT_EQ(frmAbout::Current(), nullptr);
}

// Back from the chooser or the extended-edition window the window is where it was, also when the
// user has moved it: it is centred once, when it first shows.
TEST_F(AboutTest, ComesBackAtTheSamePlace)
{
    QPoint chooserPlace;
    QPoint chooserBack;
    // Returns at once, so the information window comes back without a second window to close.
    hooks.showInfoPro = [](QWidget*) {};
    QPoint first;
    QList<QPoint> back;
    whenShown<frmAbout>([&](frmAbout* a) {
        const QRect screen = a->screen()->availableGeometry();
        // The few pixels of tolerance allow for rounding when a size is odd.
        EXPECT_LE((a->frameGeometry().center() - screen.center()).manhattanLength(), 4);
        a->move(a->pos() + QPoint(37, -23));  // dragged by the user
        // Saved after the move. A window that centred itself again would be off by the 37 and 23
        // pixels.
        first = a->pos();
        click(a->cmdLingua);
        whenShown<frmLanguage>([&](frmLanguage* l) {
            // The chooser shown again, as after a minimise, keeps the place the user gave it.
            l->move(l->pos() + QPoint(11, 13));
            chooserPlace = l->pos();
            QShowEvent shown;
            // Delivers a show event without hiding the chooser first. If it centred itself on each
            // show event, it would lose the offset of 11 and 13 given above.
            QCoreApplication::sendEvent(l, &shown);
            chooserBack = l->pos();
            click(l->cmdChiudi);  // no change
            whenShown<frmAbout>([&](frmAbout* again) {
                back << again->pos();
                click(again->lblInfoPro);
                whenShown<frmAbout>([&](frmAbout* third) {
                    back << third->pos();
                    click(third->cmdChiudi);
                });
            });
        });
    });
    frmAbout::ShowModal(hooks);
    // The first entry is the place after the chooser, the second the place after the
    // extended-edition window.
    EXPECT_EQ(back, (QList<QPoint>{first, first}));
    EXPECT_EQ(chooserBack, chooserPlace);
}

// Unlike the chooser, this window is opened through a hook, so the test sees which owner is passed
// and whether the information window is hidden during the call.
TEST_F(AboutTest, ExtendedEditionWindowReturnsToTheSameWindow)
{
    int infoPro = 0;
    QWidget* owner = nullptr;
    frmAbout* first = nullptr;
    hooks.showInfoPro = [&](QWidget* o) {
        ++infoPro;
        owner = o;
        EXPECT_FALSE(first->isVisible());
    };
    int opened = 0;
    // A named std::function rather than a plain lambda, because the first call arms the same
    // function again for the window's return. The counter tells the two calls apart.
    std::function<void(frmAbout*)> step = [&](frmAbout* a) {
        ++opened;
        if (opened == 1) {
            // Must be set before the click, since the hook dereferences first.
            first = a;
            click(a->lblInfoPro);
            whenShown<frmAbout>(step);
        } else {
            EXPECT_EQ(a, first);
            click(a->cmdChiudi);
        }
    };
    whenShown<frmAbout>(step);
    frmAbout::ShowModal(hooks);
    EXPECT_EQ(infoPro, 1);
    EXPECT_EQ(opened, 2);
    // The main window owns it while the information window is hidden.
    EXPECT_EQ(owner, &main);
}

TEST_F(AboutTest, TextsFromTheLanguageFile)
{
    QDir().mkpath(folder.path("Lang"));
    testutil::writeFile(folder.path("Lang/English.lng"),
                        "[Strings]\r\n0066=Closes\r\n0069=Print the keyboard!\r\n0071=Screen\r\n0072=1024x768\r\n"
                        "0073=Swiss keyboards\r\n1002=only\r\n0075=&Close\r\n0115=Language\r\n1010=Free for all.\r\n");
    modClavo.LanguageName = "English";
    modClavo.UseLanguageFile = true;
    whenShown<frmAbout>([&](frmAbout* a) {
        EXPECT_EQ(a->cmdChiudi->text(), "&Close");
        EXPECT_EQ(a->cmdChiudi->toolTip(), "Closes");
        EXPECT_EQ(a->lblPrintKey->text(), "Print the keyboard!");
        // Two entries make up this label, 0071 and 0072, joined by a line break. The next label
        // joins 0073 and 1002 with a blank.
        EXPECT_EQ(a->lblVideoSetting->text(), "Screen\n1024x768");
        EXPECT_EQ(a->lblLayoutKeyb->text(), "Swiss keyboards only");
        EXPECT_EQ(a->cmdLingua->toolTip(), "Language");
        EXPECT_EQ(a->Label3->text(), "Free for all.");
        EXPECT_EQ(a->lblWebSite->text(), "");  // a missing key stays empty
        EXPECT_EQ(a->windowTitle(), QString::fromUtf8("Informazioni su..."));
        QTest::keyClick(a, Qt::Key_Escape);
    });
    frmAbout::ShowModal(hooks);
}

// The donation text is not translated; in every language it ends with its sentence's full stop.
TEST_F(AboutTest, DonationTextEndsWithItsFullStopInEveryLanguage)
{
    // Replaces the empty temporary folder from SetUp with the source tree's data folder, so the
    // shipped language files are read.
    modClavo.AppFolder = QStringLiteral(TASTIVIA_SOURCE_DIR "/data/");
    // The built-in texts, then each language's shipped file.
    QStringList languages{QString()};
    for (const InterfaceLanguage& language : InterfaceLanguages)
        languages << QString::fromLatin1(language.name);
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        modClavo.LanguageName = language;
        modClavo.UseLanguageFile = !language.isEmpty();
        QString shown;
        whenShown<frmAbout>([&](frmAbout* a) {
            // The text is copied while the window is open, because it is checked only after
            // ShowModal has returned.
            shown = a->lblDonate->text();
            QTest::keyClick(a, Qt::Key_Escape);
        });
        frmAbout::ShowModal(hooks);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("donazione."))) << shown.toStdString();
    }
}

}  // namespace
