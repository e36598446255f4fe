/*
 * Checks the way from stored bytes to the text a user types, for sentence files and for free text
 * files. A stored sentence is split at its separator, trimmed, fitted to a display width and then
 * stripped of characters the key table lacks. Text files are decoded, have their line breaks
 * joined and end up in modClavo, while a refusal goes to a callback with its reason. modClavo and
 * the key table are shared global state, so tests reset them and build the table before they
 * expect characters to survive. The last test sends the shipped files down the same path without a
 * width limit.
 */
#include <QDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "app/modclavo.h"
#include "common/sentencefile.h"
#include "lessons/keytable.h"
#include "lessons/practicerun.h"
#include "lessons/readsentence.h"
#include "lessons/sentencesources.h"
#include "support/sentencefiles.h"
#include "support/testutil.h"

using testutil::writeFile;

namespace {

const QString Sep = sentencefile::SentenceSeparator;

// Ten units a character, ten characters a line.
DisplayWidth tenChars()
{
    // The measure gives 10 a character against a limit of 100, so "0123456789" just fits and an
    // eleventh character is cut.
    return {[](const QString& s) { return int(s.size()) * 10; }, 100};
}

// Gives each test a new sentence file and a Swiss German key table, the two things ReadSentence
// depends on here.
struct ReadSentenceTest : ::testing::Test {
    testutil::TempFolder tmp;
    // Built from tmp, so it has to stay declared after it: members are initialised in order of
    // declaration.
    QString file = tmp.path("frasi.qzk");
    void SetUp() override
    {
        // The reset must come before BuildKeyTable, because it also empties the key table; the
        // other way round nothing would be typeable and the expected texts would come back empty.
        modClavo.reset();
        BuildKeyTable(SwissGerman);
        // A failed ASSERT here keeps the test body from running against a file that does not
        // exist.
        ASSERT_TRUE(sentencefile::CreateSentenceFile(file).ok);
    }
    // Round trip through the file: the value is written as sentence 3 of level 1 and read back
    // from there. Each call overwrites the same sentence, so one case leaves nothing behind for
    // the next.
    QString read(const QString& value, const DisplayWidth& d = tenChars())
    {
        sentencefiles::WriteSentence(file, 1, 3, value, {});
        return ReadSentence(file, 1, 3, d);
    }
};

TEST_F(ReadSentenceTest, ValuesBecomeSentences)
{
    // Typographic quotes are not in the key table but do take up width. With them "abcdefghij" has
    // 12 characters: the fitting keeps the opening quote and nine letters, then the quote is
    // dropped and "abcdefghi" remains.
    const QString q1 = QString::fromUtf8("\u201C"), q2 = QString::fromUtf8("\u201D");
    // Lines under three characters are repeated by doubling: "x" becomes "xx" and then "xxxx",
    // "ab" becomes "abab", while "abc" is long enough. This is done for each line on its own, and
    // an empty second line stays empty.
    const std::pair<QString, QString> cases[] = {
        {"Una frase", "Una frase"},
        {"   spazi  ", "spazi"},
        {"abc" + Sep + "def", "abc\r\ndef"},
        {"abc" + Sep, "abc\r\n"},
        {"abc  " + Sep + "   def", "abc\r\ndef"},
        {"x", "xxxx"},
        {"ab", "abab"},
        {"abc", "abc"},
        {"x" + Sep + "yz", "xxxx\r\nyzyz"},
        // Too wide: cut at the end, each line on its own.
        {"abcdefghijklmno", "abcdefghij"},
        {"abcdefghijklmno" + Sep + "0123456789AB", "abcdefghij\r\n0123456789"},
        // Untypeable characters go after the fitting, which counted them.
        {q1 + "ciao" + q2, "ciao"},
        {q1 + "abcdefghij" + q2, "abcdefghi"},
        // A second separator stays in line 2 (the broken bar is on the keyboard).
        {"a" + Sep + "b" + Sep + "c", "aaaa\r\nb" + Sep + "c"},
        {"\u00E8\u00E0\u00E9\u00F6\u00FC\u00E4\u00A7\u20AC", "\u00E8\u00E0\u00E9\u00F6\u00FC\u00E4\u00A7\u20AC"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(read(value), expected) << value.toStdString();
}

TEST_F(ReadSentenceTest, NoSentenceGivesEmptyText)
{
    EXPECT_EQ(ReadSentence(file, 1, 1, tenChars()), "");  // key 1 is empty in a new file
    EXPECT_EQ(ReadSentence(file, 2, 7, tenChars()), "");  // missing key
    EXPECT_EQ(ReadSentence(tmp.path("manca.qzk"), 1, 1, tenChars()), "");
    EXPECT_EQ(ReadSentence(QString(), 1, 1, tenChars()), "");
    // Blanks alone are trimmed away, which leaves nothing to repeat.
    EXPECT_EQ(read("     "), "");
    // Nothing typeable at all.
    EXPECT_EQ(read(QString::fromUtf8("\u201C\u201D\u2014")), "");
    // Two lines, both empty (or emptied): no sentence, not a lone line break.
    for (const QString& value :
         {Sep, "  " + Sep + "  ", QString::fromUtf8("\u201C") + Sep + QString::fromUtf8("\u2014")})
        EXPECT_EQ(read(value), "") << value.toStdString();
}

TEST(FitSentenceToWidth, ShortensThenRepeatsShortLines)
{
    const DisplayWidth d = tenChars();
    // Doubling an empty text never makes it longer, so the repeating must not wait for three
    // characters here.
    EXPECT_EQ(FitSentenceToWidth("", d), "");
    EXPECT_EQ(FitSentenceToWidth("0123456789", d), "0123456789");
    EXPECT_EQ(FitSentenceToWidth("0123456789X", d), "0123456789");
    // This measure reports 1000 even for an empty text, so no shortening can ever fit. The cutting
    // has to stop at the empty text instead of running on.
    EXPECT_EQ(FitSentenceToWidth("Wide line", {[](const QString&) { return 1000; }, 100}), "");
    // A default DisplayWidth means no limit; the shipped-file test below relies on that.
    EXPECT_EQ(FitSentenceToWidth("abcdefghijklmnopqrstuvwxyz", DisplayWidth{}), "abcdefghijklmnopqrstuvwxyz");
}

TEST(KeepTypeableCharacters, FollowsTheKeyTableOfTheLayout)
{
    modClavo.reset();
    for (int layout : {SwissGerman, SwissFrench}) {
        BuildKeyTable(layout);
        EXPECT_EQ(KeepTypeableCharacters("Ciao, mondo! 123"), "Ciao, mondo! 123");
        // The typographic apostrophe, the tab and the guillemets are dropped without a
        // replacement, so "l’albero" closes up to "lalbero".
        EXPECT_EQ(KeepTypeableCharacters(QString::fromUtf8("l\u2019albero\t\u00AB\u00BB")), "lalbero");
    }
    // Before any key table exists nothing is typeable.
    modClavo.reset();
    EXPECT_EQ(KeepTypeableCharacters("abc"), "");
}

TEST(TextFiles, LineBreaksBecomeSingleBlanks)
{
    // A break next to a blank adds no second one, and several breaks in a row count as one. Blanks
    // of the text itself stay: two after "Uno" and two before "Due" give four. Blanks and breaks
    // at both ends go.
    const std::pair<const char*, const char*> cases[] = {
        {"Uno\r\nDue \r\nTre\r\n", "Uno Due Tre"},
        {"Uno\nDue \nTre\n", "Uno Due Tre"},
        {"Uno\rDue\rTre", "Uno Due Tre"},
        {"Uno\r\n\r\nDue\n\nTre", "Uno Due Tre"},
        {"  Uno  \r\n  Due  ", "Uno    Due"},
        {"\r\n\r\n", ""},
        {"", ""},
    };
    for (const auto& [text, joined] : cases)
        EXPECT_EQ(JoinTextLines(QString::fromUtf8(text)), QString::fromUtf8(joined)) << text;
}

TEST(TextFiles, Utf8WhenValidElseWindows1252)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;  // UTF-8
    };
    // The bytes are taken as UTF-8 only if all of them are valid, otherwise the whole text is
    // Windows-1252. E0 and E8 open a three-byte UTF-8 sequence, so at the end of the data they are
    // merely incomplete and must still count as invalid. The byte order mark is a literal of its
    // own because the C of "Ciao" would be read as another hex digit.
    const Case cases[] = {
        {"UTF-8", "perch\xC3\xA9 \xE2\x82\xAC", "perché €"},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "Ciao",
         "Ciao"},
        {"Windows-1252", "perch\xE9 \x80 \x96", "perché € \u2013"},
        {"ASCII", "plain", "plain"},
        // An accented letter last, without a line break: one character per byte.
        {"Windows-1252 ending in \u00E8", "Ciao, Mondo! \xE8", "Ciao, Mondo! è"},
        {"Windows-1252 ending in \u00E0", "citt\xE0", "città"},
        {"UTF-8 cut inside its last character", "citt\xC3", "citt\u00C3"},
        {"UTF-8 cut inside a three-byte character", "prezzo \xE2\x82", "prezzo \u00E2\u201A"},
        {"UTF-8 ending in \u00E0", "citt\xC3\xA0", "città"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = DecodeTextFile(c.bytes);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// Starts from a state a refusal has to change or keep visibly: an earlier practice text, and the
// text-file flag set.
struct LoadTextTest : ::testing::Test {
    testutil::TempFolder tmp;
    ClavoVars v;
    QStringList reported;
    std::vector<TextFileRead> reasons;
    void SetUp() override
    {
        modClavo.reset();
        modClavo.PracticeText = "prima";
        modClavo.TextFileExercise = true;
    }
    // The path travels through modClavo, not as an argument of LoadTextExercise; the callback
    // collects each refusal with its reason.
    bool load(const QString& path)
    {
        modClavo.ExerciseFile = path;
        return LoadTextExercise(v, [&](const QString& p, TextFileRead why) {
            reported << p;
            reasons.push_back(why);
        });
    }
};

TEST_F(LoadTextTest, ReadsTheWholeFile)
{
    writeFile(tmp.path("t.txt"), "Uno\r\nDue \r\nTre\r\n");
    EXPECT_TRUE(load(tmp.path("t.txt")));
    EXPECT_EQ(modClavo.PracticeText, "Uno Due Tre");
    EXPECT_EQ(modClavo.ExerciseFile, tmp.path("t.txt"));
    EXPECT_TRUE(modClavo.TextFileExercise);
    EXPECT_FALSE(v.ReturnToWelcome);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(LoadTextTest, UnreadableOrEmptyFilesAreRefused)
{
    writeFile(tmp.path("vuoto.txt"), "");
    writeFile(tmp.path("spazi.txt"), "   \r\n  \n\r ");
    // A file with nothing to type is told apart from one that cannot be read.
    const std::pair<QString, TextFileRead> cases[] = {{tmp.path("manca.txt"), TextFileRead::Unreadable},
                                                      {tmp.path("vuoto.txt"), TextFileRead::Empty},
                                                      {tmp.path("spazi.txt"), TextFileRead::Empty},
                                                      {tmp.path(), TextFileRead::Unreadable}};
    for (const auto& [path, why] : cases) {
        reported.clear();
        reasons.clear();
        // The round before cleared this flag and set ReturnToWelcome. Without setting both back,
        // the checks below would pass on leftovers.
        modClavo.TextFileExercise = true;
        v.ReturnToWelcome = false;
        EXPECT_FALSE(load(path)) << path.toStdString();
        // Exactly one report per refusal. The callback has to be handed the path, since
        // ExerciseFile is empty afterwards.
        EXPECT_EQ(reported, QStringList{path});
        EXPECT_EQ(reasons, std::vector<TextFileRead>{why}) << path.toStdString();
        EXPECT_EQ(modClavo.PracticeText, "prima");
        EXPECT_TRUE(modClavo.ExerciseFile.isEmpty());
        EXPECT_FALSE(modClavo.TextFileExercise);
        EXPECT_TRUE(v.ReturnToWelcome);
    }
}

// A text listed as short enough and grown before it is started: read up to the limit only and
// refused as too long.
TEST_F(LoadTextTest, TextGrownAfterListingIsRefusedAsTooLong)
{
    const QString path = tmp.path("Esercizi/t.txt");
    ASSERT_TRUE(QDir().mkpath(tmp.path("Esercizi")));
    writeFile(path, "Uno due\r\n");
    // Shows that the file was on offer while it was small, before it grows.
    ASSERT_EQ(sources::TextFileEntries(tmp.path()).size(), 1);
    struct Case {
        qint64 size;
        bool loads;
    };
    const qint64 limit = sources::TextFileSizeLimit;
    // The limit itself is already too long: limit - 1 bytes load and one byte more is refused. The
    // last size is 500 MiB, which should not be read in full.
    for (const Case c : {Case{limit - 1, true}, Case{limit, false}, Case{500LL << 20, false}}) {
        SCOPED_TRACE(c.size);
        reported.clear();
        reasons.clear();
        // Rewritten each round, because the resize of the round before left the file longer.
        writeFile(path, QByteArray(limit - 1, 'a'));
        ASSERT_TRUE(QFile::resize(path, c.size));  // beyond what was written: no disk taken
        // The first case loads and replaces this text, so it has to be put back for the refusals
        // after it.
        modClavo.PracticeText = "prima";
        EXPECT_EQ(load(path), c.loads);
        if (c.loads) {
            EXPECT_EQ(modClavo.PracticeText, QString(limit - 1, 'a'));
            EXPECT_TRUE(reported.isEmpty());
        } else {
            EXPECT_EQ(modClavo.PracticeText, "prima");
            EXPECT_EQ(reported, QStringList{path});
            EXPECT_EQ(reasons, std::vector<TextFileRead>{TextFileRead::TooLong});
        }
    }
}

}  // namespace

namespace {

// Every sentence of every shipped exercise and lesson reaches the display whole, on both layouts.
TEST(ShippedFiles, EverySentenceIsTypeableOnBothLayouts)
{
    QStringList files;
    for (const char* folder : {"/data/Lezionaria/", "/data/Esercizi/"}) {
        const QDir dir(QStringLiteral(TASTIVIA_SOURCE_DIR) + folder);
        for (const QString& name : dir.entryList({"*.qzk"}, QDir::Files))
            files << dir.filePath(name);
    }
    // Without this floor a wrong folder would give an empty list, and the loops below would pass
    // without checking anything.
    ASSERT_GE(files.size(), 11);
    modClavo.reset();
    for (int layout : {SwissGerman, SwissFrench}) {
        BuildKeyTable(layout);
        for (const QString& file : files) {
            const std::array<int, sentencefile::LevelCount> counts =
                sentencefile::CountSentences(file, sentencefile::MaxSentencesPerLevel);
            for (int level = 1; level <= sentencefile::LevelCount; ++level) {
                const int count = counts[std::size_t(level - 1)];
                // A level holds either 5 or 15 sentences; the presence of a sixth tells which.
                EXPECT_EQ(count, sentencefiles::LevelHasSixthSentence(file, level) ? 15 : 5)
                    << file.toStdString() << " level " << level;
                for (int n = 1; n <= count; ++n) {
                    const QString value = sentencefile::ReadSentenceValue(file, level, n);
                    const sentencefile::SentenceLines l = sentencefile::SplitSentence(value);
                    // Rebuilds the expected display text from the raw value, with the line break
                    // ReadSentence puts between two lines.
                    const QString whole = l.twoLines ? l.line1 + "\r\n" + l.line2 : l.line1;
                    // A shorter first line would be shown repeated and so differ from what is
                    // stored.
                    EXPECT_GE(l.line1.size(), 3);
                    // With no width limit nothing is cut, so a difference here points to
                    // untypeable characters, outer blanks or a line that is too short.
                    EXPECT_EQ(ReadSentence(file, level, n, DisplayWidth{}), whole)
                        << file.toStdString() << " " << level << "/" << n << " layout " << layout;
                }
            }
        }
        // The shipped text files hold only typeable characters as well.
        const QDir ex(QStringLiteral(TASTIVIA_SOURCE_DIR) + "/data/Esercizi/");
        for (const QString& name : ex.entryList({"*.txt"}, QDir::Files)) {
            QString text;
            ASSERT_EQ(ReadTextExercise(ex.filePath(name), &text), TextFileRead::Ok) << name.toStdString();
            EXPECT_EQ(KeepTypeableCharacters(text), text) << name.toStdString();
        }
    }
}

}  // namespace
