/*
 * Checks the language chooser without a window: the list it offers, the question on closing, the
 * choice applied and the texts shown. FillLanguageList turns the .lng files in Lang/ into entries,
 * a selection, a text for the box and a locked flag, and ApplyLanguageChoice then decides again
 * whether the chosen name has a file. The tutor and the editor share this code, and a
 * ChooserVariant selects where they differ. Folders are built for each test, so the shipped
 * language files play no part.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/languagechooser.h"
#include "support/testutil.h"

using testutil::TempFolder;

namespace {

// A program folder whose Lang/ holds the given files (each a small language file).
struct LangFolder {
    TempFolder tmp;
    // Files are written with the names exactly as given, so case and extension reach the code
    // under test unchanged. With an empty list Lang/ still exists, which differs from the missing
    // folder tested further down.
    explicit LangFolder(const QStringList& files)
    {
        QDir().mkpath(tmp.path(QStringLiteral("Lang")));
        for (const QString& f : files)
            testutil::writeFile(tmp.path(QStringLiteral("Lang/") + f), "[Strings]\r\n0200=X\r\n");
    }
    QString app() const { return tmp.path(); }
};

struct ListCase {
    const char* name;
    QStringList files;
    const char* language;
    ChooserVariant variant;
    QStringList entries;
    // Index into entries, or -1 when none is selected; in the -1 rows below boxText holds what the
    // box shows instead.
    int selected;
    const char* boxText;
    bool locked;
};

class FillLanguageListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(FillLanguageListCases, OffersTheFilesInOrder)
{
    const ListCase& c = GetParam();
    LangFolder folder(c.files);
    const LanguageList l = FillLanguageList(folder.app(), QString::fromUtf8(c.language), c.variant);
    EXPECT_EQ(l.entries, c.entries);
    EXPECT_EQ(l.selected, c.selected);
    EXPECT_EQ(l.boxText, QString::fromUtf8(c.boxText));
    EXPECT_EQ(l.locked, c.locked);
}

// Given out of order and in mixed case on purpose: sorted without regard to case they are English,
// french, German, while a plain byte order would put french last.
const QStringList kThree{"German.lng", "french.lng", "English.lng"};
const ChooserVariant T = ChooserVariant::Tutor;
const ChooserVariant E = ChooserVariant::Editor;

// When the language in use has no file, the tutor appends "Italian [Default]" and selects it,
// index 3 after three files. The editor leaves the list to the files, selects nothing and shows
// that name as box text. The list is locked in the rows without files, where there is nothing to
// choose between.
INSTANTIATE_TEST_SUITE_P(
    Table, FillLanguageListCases,
    ::testing::Values(
        ListCase{"TutorInUse", kThree, "German", T, {"English", "french", "German"}, 2, "", false},
        ListCase{
            "TutorNoFile", kThree, "Italian", T, {"English", "french", "German", "Italian [Default]"}, 3, "", false},
        ListCase{"TutorLowerCase", kThree, "english", T, {"English", "french", "German"}, 0, "", false},
        ListCase{"TutorNoFiles", {}, "German", T, {"Italian [Default]"}, 0, "", true},
        ListCase{"TutorDefaultInUse",
                 kThree,
                 "Italian [Default]",
                 T,
                 {"English", "french", "German", "Italian [Default]"},
                 3,
                 "",
                 false},
        ListCase{"EditorInUse", kThree, "French", E, {"English", "french", "German"}, 1, "", false},
        ListCase{"EditorNoFile", kThree, "Italian", E, {"English", "french", "German"}, -1, "Italian [Default]", false},
        ListCase{"EditorNoFiles", {}, "Italian", E, {}, -1, "Italian [Default]", true},
        // Extension case ignored; other files, bare ".lng" and unusable names left out.
        ListCase{"Extensions",
                 {"Spanish.LNG", "notes.txt", "German.lng.bak", ".lng", "a..b.lng"},
                 "spanish",
                 T,
                 {"Spanish"},
                 0,
                 "",
                 false},
        // Names equal but for case both stay; the first one matching is selected.
        ListCase{"CaseTwins", {"german.lng", "German.lng"}, "GERMAN", T, {"German", "german"}, 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillLanguageList, LeavesOutFoldersAndPipes)
{
    LangFolder folder({"German.lng"});
    // Both extras have the right extension, so only a look at the file type can keep them out.
    ASSERT_TRUE(QDir().mkpath(folder.tmp.path(QStringLiteral("Lang/Folder.lng"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.tmp.path(QStringLiteral("Lang/Pipe.lng"))).constData(), 0600), 0);
    EXPECT_EQ(FillLanguageList(folder.app(), QStringLiteral("German"), T).entries, QStringList{"German"});
}

TEST(FillLanguageList, MissingFolderGivesTheLockedDefault)
{
    TempFolder tmp;
    // A missing Lang/ folder is treated like an empty one and is no error.
    const LanguageList l = FillLanguageList(tmp.path(), QStringLiteral("German"), T);
    EXPECT_EQ(l.entries, QStringList{kDefaultLanguageEntry});
    EXPECT_TRUE(l.locked);
}

TEST(ChooserClose, AsksOnlyForAnExactlyDifferentName)
{
    EXPECT_FALSE(ChooserMustAsk(QStringLiteral("German"), QStringLiteral("German")));
    // The comparison respects case here, unlike the search for files: moving from "german" to
    // "German" counts as a change and is asked about.
    EXPECT_TRUE(ChooserMustAsk(QStringLiteral("German"), QStringLiteral("german")));
    EXPECT_TRUE(ChooserMustAsk(QStringLiteral("English"), QStringLiteral("German")));
    EXPECT_EQ(ChooserQuestion(QStringLiteral("Confermi?"), QStringLiteral("English")),
              QStringLiteral("Confermi? ( English )"));
}

TEST(ChooserClose, YesDecidesTheLanguageFileAgain)
{
    LangFolder folder({"english.lng"});
    // The file on disk is english.lng. It is found without regard to case, but the choice keeps
    // the name as it was picked.
    const LanguageChoice english = ApplyLanguageChoice(folder.app(), QStringLiteral("English"));
    EXPECT_EQ(english.LanguageName, QStringLiteral("English"));
    EXPECT_TRUE(english.UseLanguageFile);
    // The default entry is an ordinary name with no file behind it, so the flag turns false.
    const LanguageChoice def = ApplyLanguageChoice(folder.app(), kDefaultLanguageEntry);
    EXPECT_EQ(def.LanguageName, kDefaultLanguageEntry);
    EXPECT_FALSE(def.UseLanguageFile);
}

TEST(ChooserTexts, KeysByVariant)
{
    QStringList asked;
    // Each answer carries its key, so a text put in the wrong field shows up as the wrong number,
    // and asked records whether the lookup was used at all.
    const auto lookup = [&asked](const QString& key) {
        asked << key;
        return QStringLiteral("k") + key;
    };
    const ChooserTextSet tutor = LoadChooserTexts(T, true, lookup);
    EXPECT_EQ(tutor.caption, "k0200");
    EXPECT_EQ(tutor.lblMess, "k0202");
    EXPECT_EQ(tutor.cmdChiudiCaption, "k0203");
    EXPECT_EQ(tutor.cmdChiudiToolTip, "k0204");
    EXPECT_EQ(tutor.cmdInfoAuthorToolTip, "k0205");
    // The order matters to other code: the first text is the closing question, the other two are
    // the labels TranslatorText puts before the language and the author.
    EXPECT_EQ(tutor.ChooserTexts, (std::array<QString, 3>{"k0201", "k0206", "k0207"}));
    const ChooserTextSet editor = LoadChooserTexts(E, true, lookup);
    EXPECT_EQ(editor.caption, "k2132");
    EXPECT_EQ(editor.lblMess, "k2134");
    EXPECT_EQ(editor.cmdChiudiCaption, "k2135");
    EXPECT_EQ(editor.cmdChiudiToolTip, "k2136");
    EXPECT_EQ(editor.cmdInfoAuthorToolTip, "k2137");
    EXPECT_EQ(editor.ChooserTexts, (std::array<QString, 3>{"k2133", "k2138", "k2139"}));

    // The calls above filled the list, so it is emptied first. Without a language file the lookup
    // must not be called even once.
    asked.clear();
    const ChooserTextSet builtIn = LoadChooserTexts(E, false, lookup);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(builtIn.caption, "Scelta lingua");
    EXPECT_EQ(builtIn.cmdChiudiToolTip, "Chiude la finestra e salva le modifiche");
    EXPECT_EQ(builtIn.ChooserTexts[0], "Confermi l'impostazione della lingua selezionata?");
    EXPECT_EQ(ChooserTitle(T), "Tastivia");
    EXPECT_EQ(ChooserTitle(E), "Editor Tastivia");
}

TEST(TranslatorText, CreditOfTheLanguageInUse)
{
    const std::array<QString, 3> t{"Q", "Lingua attuale:", "Autore:"};
    EXPECT_EQ(TranslatorText(t, true, "German", "Hans", "hans@example.invalid"),
              "Lingua attuale: German\n\nAutore: Hans\nhans@example.invalid");
    EXPECT_EQ(TranslatorText(t, true, "German", "Hans", ""), "Lingua attuale: German\n\nAutore: Hans");
    // An address without an author is dropped: the credit then says "Unknown" and has no third
    // line.
    EXPECT_EQ(TranslatorText(t, true, "German", "", "hans@example.invalid"),
              "Lingua attuale: German\n\nAutore: Unknown");
    // An empty lookup can be passed because the false flag keeps it from being called; calling an
    // empty std::function would throw.
    const std::array<QString, 3> builtIn = LoadChooserTexts(T, false, {}).ChooserTexts;
    // With the flag false, the language, author and address passed in are all ignored in favour of
    // fixed texts.
    EXPECT_EQ(TranslatorText(builtIn, false, "Italian", "ignored", "ignored"),
              "Lingua attuale: Italiano [Default]\n\nAutore: [Default]");
}

}  // namespace
