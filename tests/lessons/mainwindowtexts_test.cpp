/*
 * Checks how the main window's texts get filled, either from the built-in Italian strings or
 * through a key lookup into a language file. The first tests drive a MainWindowTexts object
 * directly, with a fake lookup in place of a file. The TutorTexts tests go through
 * LoadMainWindowTexts, which picks the source from the shared modClavo state and copies some words
 * back into it, so that state must be set before the call. The last test reads each shipped
 * language file and holds it to the layout of the Italian texts.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

#include "app/modclavo.h"
#include "common/langtext.h"
#include "common/sentencefile.h"
#include "lessons/mainwindowtexts.h"
#include "lessons/practicerun.h"
#include "support/langfiles.h"

namespace {

// A lookup that answers every key with "K" and the key, to show which key fills what.
QString echo(const QString& key)
{
    // Key "0001" comes back as "K0001". The prefix tells a looked-up text from one the loader
    // supplies itself, and the answer is never empty, so this lookup cannot stand for a missing
    // key.
    return QStringLiteral("K") + key;
}

// The blanks, double spaces and line breaks in these strings are part of the expected value, so
// tidying them here or in the defaults breaks the match.
TEST(MainWindowTexts, DefaultsAreTheItalianTextsExactly)
{
    MainWindowTexts t;
    t.LoadDefaultTexts(LevelBeginner);
    const std::pair<int, QString> table[] = {
        {0, QStringLiteral("- Frasi interne ")},
        {1, QStringLiteral("-  Primo livello: frase")},
        {6, QStringLiteral("Hai totalizzato ")},
        {11, QStringLiteral("Ciao")},
        {12, QStringLiteral("Per iniziare gli esercizi scegli il livello di difficoltà e premi il pulsante < Enter> ")},
        {13, QStringLiteral("\r\nSeleziona dalla lista il file con cui esercitarti")},
        {18, QStringLiteral("Se rispondi  Sì  la prossima volta che sceglierai di esercitarti con il corso di")},
        {19, QStringLiteral("dattilografia  sarà  selezionato   automaticamente   l'esercizio   successivo.")},
        {29, QStringLiteral("Principiante")},
        {30, QStringLiteral("Esperto")},
        {34,
         QStringLiteral("Modifica la divisione della tastiera alternando lo schema classico con quello adottato nelle "
                        "tastiere ergomiche")},
        {35, QStringLiteral("Ciao")},
        {42, QStringLiteral("File di testo")},
    };
    for (const auto& [index, text] : table)
        EXPECT_EQ(t.MessageTable[index], text) << index;
    // The table above samples only some entries; this loop makes sure that none of the others was
    // left without a default.
    for (int i = 0; i < MessageCount; ++i)
        EXPECT_FALSE(t.MessageTable[i].isEmpty()) << i;

    EXPECT_EQ(t.StrongPraise[0], QStringLiteral("Magnifico!"));
    EXPECT_EQ(t.StrongPraise[6], QStringLiteral("Sensazionale!"));
    EXPECT_EQ(t.MildPraise[0], QStringLiteral("Bene!"));
    EXPECT_EQ(t.MildPraise[6], QStringLiteral("Buon risultato!"));
    EXPECT_EQ(t.PerMinuteText, QStringLiteral("al minuto"));
    EXPECT_EQ(t.WarningTitle, QStringLiteral("Attenzione!"));
    EXPECT_EQ(t.HelpMissingText, QStringLiteral("Impossibile trovare il file della guida"));
    EXPECT_EQ(t.LevelName, QStringLiteral("Principiante"));
    // Loading again into the same object must replace the level name, since it depends on the
    // level passed in and not on the first load.
    t.LoadDefaultTexts(LevelExpert);
    EXPECT_EQ(t.LevelName, QStringLiteral("Esperto"));
}

// With the echo lookup an expected value shows both the key and what the loader adds around it.
// Entry 0 turns "K0001" into "- K0001 ", entry 12 gets " <Enter>" at its end, and entry 13 gets a
// line break in front.
TEST(MainWindowTexts, EveryEntryComesFromItsKey)
{
    MainWindowTexts t;
    t.LoadLanguageTexts(echo, LevelExpert);
    const std::pair<int, const char*> messages[] = {
        {0, "- K0001 "}, {10, "K0011"}, {11, "K0137"}, {12, "K0013 <Enter>"}, {13, "\r\nK0014"}, {14, "K0019"},
        {16, "K1002"},   {17, "K0021"}, {22, "K0026"}, {23, "K0029"},         {24, "K0030"},     {25, "K0015"},
        {28, "K0018"},   {29, "K0027"}, {30, "K0028"}, {31, "K1008"},         {32, "K0117"},     {34, "K0119"},
        {35, "K0137"},   {36, "K0120"}, {41, "K0125"}, {42, "K0126"},
    };
    for (const auto& [index, text] : messages)
        EXPECT_EQ(t.MessageTable[index], QString::fromLatin1(text)) << index;

    // No key is read twice by mistake, apart from the one the table shares (0137).
    std::set<QString> keys;
    for (const char* key : MainWindowTexts::MessageKeys())
        keys.insert(QString::fromLatin1(key));
    // Entries 11 and 35 both use 0137, so the set holds one key fewer than there are messages. Any
    // further repeat would shrink it again and fail here.
    EXPECT_EQ(keys.size(), static_cast<size_t>(MessageCount - 1));

    EXPECT_EQ(t.StrongPraise[0], QStringLiteral("K0048"));
    EXPECT_EQ(t.StrongPraise[6], QStringLiteral("K0054"));
    EXPECT_EQ(t.MildPraise[0], QStringLiteral("K0055"));
    EXPECT_EQ(t.MildPraise[6], QStringLiteral("K0061"));
    EXPECT_EQ(t.PerMinuteText, QStringLiteral("K0116"));
    EXPECT_EQ(t.WarningTitle, QStringLiteral("K0062"));
    EXPECT_EQ(t.HelpMissingText, QStringLiteral("K0065"));
    // The level name uses the same key as message 30, because the load was made for the expert
    // level.
    EXPECT_EQ(t.LevelName, QStringLiteral("K0028"));

    const MainWindowControlTexts& c = t.Controls;
    EXPECT_EQ(c.imgMapDitaToolTip, QStringLiteral("K0031"));
    EXPECT_EQ(c.imgMappaTastiEsternaToolTip, QStringLiteral("K0032"));
    EXPECT_EQ(c.optLevelCaption, (std::array<QString, 2>{QStringLiteral("K0027"), QStringLiteral("K0028")}));
    // The captions take the bare text: key 0001 gives "K0001" here, without the dash and blank
    // that message 0 wraps around it. The keys are not in rising order, so the position in the
    // array matters.
    EXPECT_EQ(c.optMenuCaption,
              (std::array<QString, 5>{QStringLiteral("K0001"), QStringLiteral("K0064"), QStringLiteral("K0063"),
                                      QStringLiteral("K0126"), QStringLiteral("K0306")}));
    // Seven consecutive keys: i = 0 gives K0035 and i = 6 gives K0041. The numbers always have two
    // digits, so the fixed "K00" prefix is enough.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(c.lblMenuToolTip[i], QStringLiteral("K00%1").arg(35 + i)) << i;
    // This text has no key: the loader sets it as a constant whenever it loads through a lookup.
    EXPECT_EQ(c.lblMenuToolTip[7], QStringLiteral("NUOVO"));
    EXPECT_EQ(c.lblNumBattToolTip, (std::array<QString, 2>{QStringLiteral("K0042"), QStringLiteral("K0043")}));
    EXPECT_EQ(c.lblSmileToolTip, QStringLiteral("K0208"));
    EXPECT_EQ(c.lblNumFraseToolTip, QStringLiteral("K0044"));
    EXPECT_EQ(c.lblMediaLevelToolTip,
              (std::array<QString, 3>{QStringLiteral("K0045"), QStringLiteral("K0046"), QStringLiteral("K0047")}));
    EXPECT_EQ(c.lblTasto37ToolTip, QStringLiteral("K0151"));
}

// Messages and control texts are reset separately. Loading the defaults replaces the messages but
// leaves the controls as the last language load set them, until they are restored explicitly.
TEST(MainWindowTexts, DefaultTextsLeaveTheControlsUntilRestored)
{
    MainWindowTexts t;
    EXPECT_EQ(t.Controls, MainWindowControlTexts{});
    EXPECT_TRUE(t.Controls.lblMenuToolTip[7].isEmpty());  // no "NUOVO" without a language file
    EXPECT_TRUE(t.Controls.imgMapDitaToolTip.isEmpty());
    EXPECT_EQ(t.Controls.lblMenuToolTip[4], QStringLiteral("Visualizza o nasconde la mappa \"tasto/dito\""));

    t.LoadLanguageTexts(echo, LevelBeginner);
    t.LoadDefaultTexts(LevelBeginner);
    // The state between the two calls: the caption still holds the looked-up text while the
    // message is Italian again.
    EXPECT_EQ(t.Controls.optLevelCaption[0], QStringLiteral("K0027"));
    EXPECT_EQ(t.MessageTable[MessageBeginner], QStringLiteral("Principiante"));
    t.RestoreDesignTimeControlTexts();
    EXPECT_EQ(t.Controls, MainWindowControlTexts{});
}

// Points modClavo at the German test file before each test. It is program-wide state, so it is
// reset on both sides to keep the language choice from leaking into other tests.
class TutorTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        modClavo.reset();
        modClavo.AppFolder = QStringLiteral(TASTIVIA_TEST_DATA "/lang/");
        modClavo.LanguageName = QStringLiteral("German");  // the file on disk is german.lng
        modClavo.UseLanguageFile = true;
    }
    void TearDown() override { modClavo.reset(); }
};

// A key the file lacks gives an empty text and not the Italian one. What the loader adds itself
// remains, so the welcome line shrinks to " <Enter>" and the file prompt to its line break.
TEST_F(TutorTexts, FromTheFileWhereItHasThemEmptyWhereItLacksThem)
{
    modClavo.LevelCategory = LevelExpert;
    MainWindowTexts t;
    LoadMainWindowTexts(t);

    EXPECT_EQ(t.MessageTable[MessageBuiltInSentences], QStringLiteral("- Interne Sätze "));
    EXPECT_EQ(t.MessageTable[MessageHello], QStringLiteral("Hallo"));
    EXPECT_EQ(t.MessageTable[MessageHelloAgain], QStringLiteral("Hallo"));
    EXPECT_EQ(t.MessageTable[MessageWelcomeStart], QStringLiteral(" <Enter>"));  // no key 0013
    EXPECT_EQ(t.MessageTable[MessageChooseFile], QStringLiteral("\r\n"));        // no key 0014
    EXPECT_EQ(t.MessageTable[MessageBeginner], QStringLiteral("Anfänger"));
    EXPECT_TRUE(t.MessageTable[MessageScoreTotal].isEmpty());  // no key 0007: no Italian fallback
    EXPECT_TRUE(t.MessageTable[MessageTextFiles].isEmpty());
    EXPECT_EQ(t.StrongPraise[0], QStringLiteral("Grossartig!"));
    EXPECT_TRUE(t.StrongPraise[1].isEmpty());
    EXPECT_TRUE(t.MildPraise[0].isEmpty());
    EXPECT_EQ(t.WarningTitle, QStringLiteral("Achtung!"));
    EXPECT_TRUE(t.HelpMissingText.isEmpty());

    EXPECT_EQ(t.Controls.optMenuCaption[0], QStringLiteral("Interne Sätze"));
    // In a Qt button caption a doubled ampersand is drawn as one, while a single one would mark
    // the next letter as a shortcut.
    EXPECT_EQ(t.Controls.optMenuCaption[4], QStringLiteral("Spiel && Training"));
    EXPECT_TRUE(t.Controls.optMenuCaption[1].isEmpty());
    EXPECT_EQ(t.Controls.lblMenuToolTip[0], QStringLiteral("Programm beenden"));
    EXPECT_TRUE(t.Controls.lblMenuToolTip[1].isEmpty());
    EXPECT_EQ(t.Controls.lblMenuToolTip[7], QStringLiteral("NUOVO"));
    EXPECT_TRUE(t.Controls.lblSmileToolTip.isEmpty());

    // The program-wide words follow the window's.
    EXPECT_EQ(modClavo.LevelName, QStringLiteral("Experte"));
    EXPECT_EQ(modClavo.PerMinuteText, QStringLiteral("pro Minute"));
    EXPECT_TRUE(modClavo.HelpMissingText.isEmpty());
}

// Reuses one object, as a running window would. Without restoreControls the German captions and
// tooltips would stay, because the default load does not touch them.
TEST_F(TutorTexts, BackToItalianAfterALanguageChange)
{
    MainWindowTexts t;
    LoadMainWindowTexts(t);
    ASSERT_EQ(t.Controls.lblMenuToolTip[7], QStringLiteral("NUOVO"));

    modClavo.LanguageName = QStringLiteral("Italian [Default]");
    modClavo.UseLanguageFile = false;
    LoadMainWindowTexts(t, /*restoreControls=*/true);
    EXPECT_EQ(t.MessageTable[MessageBuiltInSentences], QStringLiteral("- Frasi interne "));
    EXPECT_EQ(t.Controls, MainWindowControlTexts{});
    EXPECT_EQ(modClavo.LevelName, QStringLiteral("Principiante"));
    EXPECT_EQ(modClavo.PerMinuteText, QStringLiteral("al minuto"));
    EXPECT_EQ(modClavo.HelpMissingText, QStringLiteral("Impossibile trovare il file della guida"));
}

// The flag alone selects the lookup, so a missing file does not switch back to Italian: the
// looked-up parts are empty and only the loader's additions are left.
TEST_F(TutorTexts, AFileDeletedWhileRunningGivesEmptyTexts)
{
    modClavo.LanguageName = QStringLiteral("Deleted");  // flag still true, no file
    MainWindowTexts t;
    LoadMainWindowTexts(t);
    EXPECT_TRUE(t.MessageTable[MessageBuiltInSentences].isEmpty());
    EXPECT_EQ(t.MessageTable[MessageWelcomeStart], QStringLiteral(" <Enter>"));
    EXPECT_TRUE(t.WarningTitle.isEmpty());
}

}  // namespace

namespace {

// The sentence heading in every shipped language: "Tastivia - <source> - <level> <number>", the
// separators and gaps where the Italian heading has them. The Italian file gives the built-in
// texts, but for the blanks at their ends, which no language file can give.
TEST(ShippedLanguageFiles, SentenceHeadingKeepsItsSeparators)
{
    MainWindowTexts builtIn;
    builtIn.LoadDefaultTexts(LevelBeginner);
    const QString appFolder = QStringLiteral(TASTIVIA_SOURCE_DIR "/data/");
    const QStringList languages = langfiles::shippedLanguages();
    // Without the Italian file the word-for-word comparison at the end of the loop would be
    // skipped silently.
    ASSERT_TRUE(languages.contains(QStringLiteral("Italian")));
    // The second dash may have several blanks after it, because the Italian level text starts with
    // "-  ". The closing 7 is the sentence number passed to SentenceCaption below.
    static const QRegularExpression heading(QStringLiteral("^Tastivia - \\S.*\\S +- +\\S.* 7$"));
    // A leading dash and the blanks after it.
    static const QRegularExpression dash(QStringLiteral("^- *"));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        MainWindowTexts t;
        // Passes the lookup directly, so the test does not depend on the language set in modClavo.
        t.LoadLanguageTexts([&](const QString& key) { return GetLangText(appFolder, language, key); }, LevelBeginner);
        for (int level = 1; level <= sentencefile::LevelCount; ++level) {
            const QString caption =
                SentenceCaption(CaptionSourceText(QString(), t.MessageTable[MessageBuiltInSentences]),
                                t.MessageTable[std::size_t(MessageFirstLevel + level - 1)], 7);
            EXPECT_TRUE(heading.match(caption).hasMatch()) << caption.toStdString();
            // The heading and the first source option both draw on key 0001, so the caption must
            // reappear unchanged inside the heading.
            EXPECT_TRUE(caption.contains(t.Controls.optMenuCaption[0])) << caption.toStdString();
        }
        // A message whose Italian text starts with a separator keeps it, with the same gap after it.
        for (int i = 0; i < MessageCount; ++i) {
            // For the first level the Italian text gives "-  ", a dash and two blanks. A text
            // without a leading dash gives an empty capture, so a translation may not add one
            // either.
            EXPECT_EQ(dash.match(t.MessageTable[std::size_t(i)]).captured(),
                      dash.match(builtIn.MessageTable[std::size_t(i)]).captured())
                << i;
        }
        if (language != QLatin1String("Italian"))
            continue;
        for (int i = 0; i < MessageCount; ++i) {
            QString expected = builtIn.MessageTable[std::size_t(i)];
            // The built-in text ends in "< Enter> " with blanks inside and after it, so trimming
            // alone would not make it equal to the file's version.
            if (i == MessageWelcomeStart) {
                // The built-in "< Enter> " is the loader's " <Enter>" after a file's text.
                expected.replace(QStringLiteral(" < Enter> "), QStringLiteral(" <Enter>"));
            } else if (i != 0) {
                // The reader drops the blanks at a text's end; entry 0 gets its own from the loader.
                while (expected.endsWith(QLatin1Char(' ')))
                    expected.chop(1);
            }
            // For example, "Hai totalizzato " is expected as "Hai totalizzato". Only the end is
            // trimmed, so the line break that opens entry 13 must still match.
            EXPECT_EQ(t.MessageTable[std::size_t(i)], expected) << i;
        }
        // The praises are compared untrimmed, so a blank added at the end of a built-in one would
        // fail here.
        EXPECT_EQ(t.StrongPraise, builtIn.StrongPraise);
        EXPECT_EQ(t.MildPraise, builtIn.MildPraise);
    }
}

}  // namespace
