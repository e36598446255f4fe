// A change of language through the information window and its chooser, end to end: every text of
// the running main window, its greeting and a results window opened afterwards follow it.

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/gui/frmabout.h"
#include "common/gui/frmlanguage.h"
#include "common/profilefile.h"
#include "common/qttranslation.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keytable.h"
#include "lessons/mainwindowfixture.h"
#include "lessons/sentencesources.h"
#include "results/gui/frmclassifica.h"
#include "support/guiutil.h"
#include "support/langfiles.h"
#include "support/soundrecorder.h"
#include "support/testutil.h"

using guiutil::whenShown;

namespace {

// "T" and the key: every key of the tutor its own text.
QString t(const char* key)
{
    return QStringLiteral("T") + QLatin1String(key);
}

// Builds a language file in which each value names its own key, so a text found in a window tells
// which key it was loaded from.
QByteArray fixtureFile()
{
    QByteArray f = "[Strings]\r\n";
    const auto add = [&f](int from, int to) {
        for (int k = from; k <= to; ++k) {
            const QByteArray key = QByteArray::number(k).rightJustified(4, '0');
            f += key + "=T" + key + "\r\n";
        }
    };
    add(1, 327);
    add(1002, 1008);
    return f;
}

// Runs the main window against a temporary program folder whose Lang folder offers one artificial
// language, and supplies the steps a user takes to change the language.
class LanguageSwitchTest : public tutortest::MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the folder and the answer set below belong to it.
        MainWindowFixture::SetUp();
        // The answer changeLanguage relies on when it confirms the new language.
        answer = QMessageBox::Yes;
        makeFolder("Lang");
        // The file's base name is what the chooser lists and what LanguageName holds after the
        // change.
        testutil::writeFile(folder.path("Lang/Prova.lng"), fixtureFile());
    }
    // The information window, its language button, the chooser's entry `entry` and Yes.
    void changeLanguage(frmClavo& w, const QString& entry)
    {
        // The handler is registered before ShowInformation is called at the end, so that it is
        // already waiting when the window appears. The one for the chooser is nested in it because
        // the chooser is reached only through the button clicked here.
        whenShown<frmAbout>([entry](frmAbout* a) {
            QTest::mouseClick(a->cmdLingua, Qt::LeftButton);
            whenShown<frmLanguage>([entry](frmLanguage* l) {
                l->cboFileLanguage->setFocus();
                // Home gives the walk a known start, whatever entry was selected when the chooser
                // opened.
                QTest::keyClick(l->cboFileLanguage, Qt::Key_Home);
                // Steps down until the wanted entry is current. The second condition stops at the
                // last entry, so a missing language ends the loop instead of hanging it, and the
                // caller's check of LanguageName then fails.
                while (l->cboFileLanguage->currentText() != entry &&
                       l->cboFileLanguage->currentIndex() < l->cboFileLanguage->count() - 1)
                    QTest::keyClick(l->cboFileLanguage, Qt::Key_Down);
                QTest::mouseClick(l->cmdChiudi, Qt::LeftButton);
            });
        });
        w.ShowInformation();
    }
};

TEST_F(LanguageSwitchTest, EveryTextFollowsTheNewLanguageAndBack)
{
    frmClavo w;
    w.Form_Load();
    // The starting point: without this check, a window that began in the test language would pass
    // without having switched.
    ASSERT_EQ(modClavo.LanguageName, "Italian");
    changeLanguage(w, "Prova");
    ASSERT_EQ(modClavo.LanguageName, "Prova");
    ASSERT_TRUE(modClavo.UseLanguageFile);

    // Messages and words.
    const auto& keys = MainWindowTexts::MessageKeys();
    // MessageKeys and MessageTable share their index, so the key at position i names the text
    // expected at position i.
    for (int i = 0; i < MessageCount; ++i) {
        QString expected = t(keys[std::size_t(i)]);
        // Three messages are not the bare file text: this one is framed as a list entry, the next
        // gets the key to press appended, and the last starts on a new line. Those additions must
        // survive a change of language.
        if (i == MessageBuiltInSentences)
            expected = "- " + expected + " ";
        if (i == MessageWelcomeStart)
            expected += " <Enter>";
        if (i == MessageChooseFile)
            expected = "\r\n" + expected;
        EXPECT_EQ(w.texts.MessageTable[std::size_t(i)], expected) << i;
    }
    EXPECT_EQ(w.texts.StrongPraise[0], t("0048"));
    EXPECT_EQ(w.texts.MildPraise[6], t("0061"));
    EXPECT_EQ(w.texts.WarningTitle, t("0062"));
    EXPECT_EQ(modClavo.PerMinuteText, t("0116"));
    EXPECT_EQ(modClavo.HelpMissingText, t("0065"));
    // LevelName holds the text itself rather than an index, so it has to be refreshed together
    // with the level buttons; its key is the one of optLevel[0].
    EXPECT_EQ(modClavo.LevelName, t("0027"));

    // Captions and tool tips.
    EXPECT_EQ(w.optLevel[0]->text(), t("0027"));
    EXPECT_EQ(w.optLevel[1]->text(), t("0028"));
    // The keys follow the order of the option buttons, which is not the numeric order.
    const char* sourceKeys[] = {"0001", "0064", "0063", "0126", "0306"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.optMenu[std::size_t(i)]->text(), t(sourceKeys[i])) << i;
    const char* menu[] = {"0035", "0036", "0037", "0038", "0039", "0040", "0041"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.lblMenu[std::size_t(i)]->toolTip(), t(menu[i])) << i;
    // This tip has no T in front, so it is not one of the fixture's values. It appears while a
    // language file is in use and is empty again under the built-in Italian.
    EXPECT_EQ(w.lblMenu[MenuIconTypeForMe]->toolTip(), "NUOVO");
    EXPECT_EQ(w.lblNumBatt[0]->toolTip(), t("0042"));
    EXPECT_EQ(w.lblNumBatt[1]->toolTip(), t("0043"));
    EXPECT_EQ(w.lblSmile->toolTip(), t("0208"));
    EXPECT_EQ(w.lblNumFrase->toolTip(), t("0044"));
    EXPECT_EQ(w.lblMediaLevel[2]->toolTip(), t("0047"));
    EXPECT_EQ(w.keyboardView->keyToolTip(KeyMenu), t("0151"));
    // An ordinary key has a tip just while the finger map is on, so the expected value follows the
    // state of the view.
    EXPECT_EQ(w.keyboardView->keyToolTip(KeyB), w.keyboardView->model().FingerMapOn ? t("0119") : QString());
    EXPECT_EQ(w.keyboardView->fingerImageToolTip(), t("0031"));
    EXPECT_EQ(w.imgMappaTastiEsterna->toolTip(), t("0032"));

    // The welcome in the new language, and a results window opened now.
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith(t("0137") + " "));
    // The greeting contains the welcome message with the same <Enter> ending that the message loop
    // expects.
    EXPECT_TRUE(w.lblFraseCorr->text().contains(t("0013") + " <Enter>"));
    {
        // Created after the switch to show that a new window picks up the current language. The
        // inner block destroys it before the language changes again.
        frmClassifica results(&w);
        EXPECT_EQ(results.cmdRisp[0]->text(), t("0112"));
    }

    // Back to the built-in Italian: offered once the language in use has no file any more.
    QFile::remove(folder.path("Lang/Prova.lng"));
    // Keeps a language file in the folder after Prova.lng is gone; this test does not select it.
    testutil::writeFile(folder.path("Lang/Altra.lng"), "[Strings]\r\n0001=Altra\r\n");
    changeLanguage(w, "Italian [Default]");
    // The entry's full text becomes the language name, with the mark in brackets, unlike the plain
    // Italian at start-up. The same text is expected in the settings file.
    ASSERT_EQ(modClavo.LanguageName, "Italian [Default]");
    EXPECT_FALSE(modClavo.UseLanguageFile);
    EXPECT_EQ(w.texts.MessageTable[MessageCloseQuestion], "Vuoi chiudere il programma?");
    EXPECT_EQ(w.optLevel[0]->text(), "Principiante");
    // Qt reads a single & in a button text as the mark of a shortcut letter, so the caption needs
    // two to show one.
    EXPECT_EQ(w.optMenu[sources::SourceGame]->text(), "Gioco && Allenamento");
    EXPECT_EQ(w.lblMenu[MenuIconExit]->toolTip(), "Chiude il programma");
    EXPECT_EQ(w.lblMenu[MenuIconTypeForMe]->toolTip(), "");
    EXPECT_EQ(w.lblSmile->toolTip(), "Rapporto errori/battute");
    EXPECT_EQ(w.keyboardView->keyToolTip(KeyMenu), "Doppio click per tastiera 2D/3D");
    EXPECT_EQ(modClavo.PerMinuteText, "al minuto");
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith("Ciao "));

    // The choice is kept in the settings file when the program closes.
    w.close();
    QString stored;
    // The default is empty, so a key that was not written fails the comparison below.
    profile::GetPrivateProfileString("Language", "CurrentLanguage", QString(), &stored, 255,
                                     folder.path("Tastivia.ini"));
    EXPECT_EQ(stored, "Italian [Default]");
}

// With the shipped files: Italian has a file of its own, so after English the chooser offers it
// again, and the Italian captions come back.
TEST_F(LanguageSwitchTest, ShippedFilesToEnglishAndBackToItalian)
{
    // Takes away the artificial language from SetUp, leaving the chooser with the shipped ones.
    QFile::remove(folder.path("Lang/Prova.lng"));
    for (const QString& name : langfiles::shippedLanguages())
        ASSERT_TRUE(QFile::copy(langfiles::shippedFolder() + name + ".lng", folder.path("Lang/" + name + ".lng")));
    frmClavo w;
    w.Form_Load();
    // The name is the same as with the built-in texts; UseLanguageFile is what tells that they now
    // come from Italian.lng.
    ASSERT_EQ(modClavo.LanguageName, "Italian");
    EXPECT_TRUE(modClavo.UseLanguageFile);
    EXPECT_EQ(InstalledQtTranslation(), "it");

    changeLanguage(w, "English");
    ASSERT_EQ(modClavo.LanguageName, "English");
    EXPECT_EQ(w.optMenu[sources::SourceBuiltIn]->text(), "Built-in sentences");
    EXPECT_EQ(w.optLevel[0]->text(), "Beginner");
    // The texts of Qt's own dialogs have a separate translation, which must change along with the
    // program's language.
    EXPECT_EQ(InstalledQtTranslation(), "en");

    // With Italian.lng present the entry is the plain name, without the [Default] of the built-in
    // texts.
    changeLanguage(w, "Italian");
    ASSERT_EQ(modClavo.LanguageName, "Italian");
    EXPECT_TRUE(modClavo.UseLanguageFile);
    EXPECT_EQ(w.optMenu[sources::SourceBuiltIn]->text(), "Frasi interne");
    EXPECT_EQ(w.optMenu[sources::SourceGame]->text(), "Gioco && Allenamento");
    EXPECT_EQ(w.optLevel[0]->text(), "Principiante");
    EXPECT_EQ(w.lblMenu[MenuIconExit]->toolTip(), "Chiude il programma");
    EXPECT_EQ(w.texts.MessageTable[MessageCloseQuestion], "Vuoi chiudere il programma?");
    EXPECT_EQ(modClavo.PerMinuteText, "al minuto");
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith("Ciao "));
    EXPECT_EQ(InstalledQtTranslation(), "it");
    w.close();
    // A Qt translation is installed on the application, not on the window, so it would otherwise
    // last beyond this test.
    LoadQtTranslation(QString(), true);
}

// A language file too large for the reader is no language file: the welcome and the options show
// the built-in Italian, not empty texts.
TEST_F(LanguageSwitchTest, LanguageFileOverTheReadLimitLeavesTheBuiltInItalian)
{
    // Chooses English before the window loads, so start-up itself meets the oversized file.
    testutil::writeFile(folder.path("Tastivia.ini"), "[Language]\r\nCurrentLanguage=English\r\n");
    QFile file(folder.path("Lang/English.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file begins with valid entries: if its start were read in spite of the size, English
    // captions would appear in the two options checked below.
    ASSERT_GT(file.write("[Strings]\r\n0001=Built-in sentences\r\n0027=Beginner\r\n"), 0);
    // One byte past the limit, the smallest size that must be refused.
    ASSERT_TRUE(file.resize(profile::kFileLimit + 1));  // sparse
    file.close();
    frmClavo w;
    w.Form_Load();
    // The chosen name stays English although its file is refused; UseLanguageFile alone shows that
    // the built-in texts are in use.
    ASSERT_EQ(modClavo.LanguageName, "English");
    EXPECT_FALSE(modClavo.UseLanguageFile);
    EXPECT_TRUE(w.lblFraseCorr->text().startsWith("Ciao ")) << w.lblFraseCorr->text().toStdString();
    EXPECT_EQ(w.optMenu[sources::SourceBuiltIn]->text(), "Frasi interne");
    EXPECT_EQ(w.optLevel[0]->text(), "Principiante");
    w.close();
}

TEST_F(LanguageSwitchTest, MenuIconOpensTheWindowAndAnUnchangedLanguageLeavesAllAsItWas)
{
    testutil::RecordingPlayer player;
    soundDispatcher().setPlayer(&player);
    frmClavo w;
    w.Form_Load();
    // The hands window slides in after loading. Waiting until it is at rest ensures that its being
    // hidden later is due to the information window.
    QTRY_VERIFY_WITH_TIMEOUT(modClavo.SkinWindowShown && !w.HandsWindow()->Sliding(), testutil::HangLimitMs);
    const QString greeting = w.lblFraseCorr->text();
    for (const bool sound : {true, false}) {
        modClavo.SoundOn = sound;
        // Each round counts its own sounds, so those of start-up or of the round before must go.
        player.played.clear();
        bool handsHidden = false;
        whenShown<frmAbout>([&](frmAbout* a) {
            // Read inside the handler, while the information window is still open; Escape then
            // closes it without visiting the chooser.
            handsHidden = !w.HandsWindow()->isVisible();
            QTest::keyClick(a, Qt::Key_Escape);
        });
        QTest::mouseClick(w.lblMenu[MenuIconInfo], Qt::LeftButton);
        EXPECT_TRUE(handsHidden);
        EXPECT_EQ(player.played.count(SoundAboutWindow), sound ? 1 : 0);
        EXPECT_EQ(w.lblFraseCorr->text(), greeting);  // no new welcome
        EXPECT_EQ(modClavo.LanguageName, "Italian");
    }
    w.close();
}

}  // namespace
