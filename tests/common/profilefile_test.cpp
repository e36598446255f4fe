/*
 * Exercises reading and writing of INI-style profile files through the profile functions, on real
 * files in a temporary folder. The tests follow one pattern: put exact bytes on disk, make a call,
 * then compare the text read or the bytes and folder entries left behind, often from a table whose
 * `what` text labels a failure. Parsed files are kept between reads, so the later tests set
 * modification times, wait for a file to settle and count disk reads with testutil::ProfileWatch.
 * Its hooks also let a test change the path in the middle of a write. Tests about the program
 * folder must call ResolveAppFolder before the write, because its result decides where a write may
 * land.
 */
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QSaveFile>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "common/appfolder.h"
#include "common/profilefile.h"
#include "support/profilewatch.h"
#include "support/testutil.h"

using testutil::readFile;
using testutil::writeFile;

namespace {

// GoogleTest builds a new fixture object for each test, so the temporary folder starts empty and
// files with the same name in two tests don't meet.
struct ProfileFixture : ::testing::Test {
    testutil::TempFolder tmp;
    // Only names the path; nothing exists there until a test or a write creates it, which
    // WriteCreatesTheFile relies on.
    QString file() const { return tmp.path("p.ini"); }

    // Writes the content and reads one key back in a single step. The default "DEF" differs from
    // the stored values in the tables, so a key not found can't be mistaken for one found. The
    // size counts the terminator as the Windows call does, so 255 leaves room for 254 characters.
    QString read(const QByteArray& content, const QString& sec, const QString& key, const QString& def = "DEF",
                 int size = 255)
    {
        writeFile(file(), content);
        // A starting text that no case expects: a call that leaves the output untouched fails the
        // comparison instead of passing on an empty string.
        QString out = "garbage";
        const int n = profile::GetPrivateProfileString(sec, key, def, &out, size, file());
        // The return value is the length of the text handed back, whether that is the value or the
        // default, and it leaves out the terminator.
        EXPECT_EQ(n, out.size());
        return out;
    }
};

// Pins down the reading rules one by one. Names are compared without case and without outer
// blanks, one matching pair of quotes is dropped from a value, and with duplicates the first key
// of the first section counts. A second copy of a section isn't searched even when the first lacks
// the key: with j only in the later [s], the default comes back.
TEST_F(ProfileFixture, ReadRules)
{
    struct Case {
        const char* what;
        // Bytes rather than text, because the files are Windows-1252 and some cases need exact
        // values above 0x7F.
        QByteArray content;
        const char* section;
        const char* key;
        // UTF-8, converted before the comparison. The section and key literals are taken as UTF-8
        // too, by QString's own conversion.
        const char* expected;
    };
    // Two entries are easy to misread. k=""x"" gives "x" with its quotes, since one pair goes and
    // the inner one stays. The bytes E9 80 A6 would also form one valid UTF-8 character, but they
    // must come back as the three Windows-1252 characters é€¦, so the encoding must not be guessed
    // from the bytes.
    const Case cases[] = {
        {"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"names without case", "[Options]\r\nSongOn=1\r\n", "OPTIONS", "songon", "1"},
        {"blanks around = and at the ends", "[S]\r\n  k \t=  v w \t\r\n", "S", "k", "v w"},
        {"blanks around the requested names", "[ S ]\r\nk=v\r\n", " S", " k ", "v"},
        {"double quotes dropped", "[S]\r\nk=\"  a b  \"\r\n", "S", "k", "  a b  "},
        {"single quotes dropped", "[S]\r\nk='x'\r\n", "S", "k", "x"},
        {"only one pair dropped", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "\"x\""},
        {"unmatched quotes kept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
        {"a lone quote kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        {"empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
        {"key= gives empty, not the default", "[S]\r\nk=\r\n", "S", "k", ""},
        {"= inside the value", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"blank inside a key name", "[S]\r\nmy key=v\r\n", "S", "MY KEY", "v"},
        {"lines before the first section ignored", "k=banner\r\n[S]\r\nj=1\r\n", "S", "k", "DEF"},
        {"first of duplicate keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
        {"first of duplicate sections", "[S]\r\nk=1\r\n[T]\r\nk=t\r\n[s]\r\nk=2\r\nj=3\r\n", "S", "k", "1"},
        {"second copy of a section unused", "[S]\r\nk=1\r\n[s]\r\nj=3\r\n", "S", "j", "DEF"},
        {"other section's key", "[S]\r\nk=1\r\n[T]\r\nj=2\r\n", "S", "j", "DEF"},
        {"missing section", "[S]\r\nk=1\r\n", "X", "k", "DEF"},
        {"LF only", "[A]\nk=a\n[S]\nk=v\n", "S", "k", "v"},
        {"CR only", "[A]\rk=a\r[S]\rk=v\r", "S", "k", "v"},
        {"no final line break", "[S]\r\nk=v", "S", "k", "v"},
        {"empty lines between", "\r\n\r\n[S]\r\n\r\n\r\nk=v\r\n", "S", "k", "v"},
        {"comment is not a key", "[S]\r\n;k=c\r\nk=v\r\n", "S", "k", "v"},
        {"line without = is not a key", "[S]\r\nk\r\n", "S", "k", "DEF"},
        {"broken header keeps the section", "[S]\r\n[T\r\nk=v\r\n", "S", "k", "v"},
        {"text after the header", "[S] ; note\r\nk=v\r\n", "S", "k", "v"},
        {"Windows-1252 value", "[S]\r\nk=\xe9\x80\xa6\r\n", "S", "k", "\u00e9\u20ac\u00a6"},
        {"Windows-1252 names without case", "[Caf\xe9]\r\n\xc9t\xe9=1\r\n", "CAF\u00c9", "\u00e9t\u00e9", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.content, c.section, c.key), QString::fromUtf8(c.expected)) << c.what;
}

// The size includes the terminator, so at most size - 1 characters come back, and values and
// defaults are cut alike. A size of 0 or 1 leaves no room for text and gives an empty string with
// length 0.
TEST_F(ProfileFixture, BufferSizeCutsValuesAndDefaults)
{
    struct Case {
        int size;
        const char* value;
        const char* def;
    };
    // With size 4, "abcd" becomes "abc" and "defgh" becomes "def". Size 5 is the first that holds
    // the whole value, while the default, one character longer, needs 6.
    for (const Case c : {Case{0, "", ""}, Case{1, "", ""}, Case{2, "a", "d"}, Case{4, "abc", "def"},
                         Case{5, "abcd", "defg"}, Case{6, "abcd", "defgh"}, Case{100, "abcd", "defgh"}}) {
        // The value stands in quotes in the file to fix the order of steps: quotes go first, then
        // the cut. Cutting first would give a quote and "abc" at size 5 instead of "abcd".
        EXPECT_EQ(read("[S]\r\nk=\"abcd\"\r\n", "S", "k", "defgh", c.size), c.value) << c.size;
        // The section exists but has no key, so the default takes the same path through the cut.
        EXPECT_EQ(read("[S]\r\n", "S", "k", "defgh", c.size), c.def) << c.size;
    }
}

// A missing file, a folder and an empty path are no errors for a reader: the default is returned,
// and 1 is the length of "d".
TEST_F(ProfileFixture, MissingOrUnreadableFileGivesTheDefault)
{
    QString out;
    EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "d", &out, 255, tmp.path("none.ini")), 1);
    EXPECT_EQ(out, "d");
    EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "d", &out, 255, tmp.path()), 1);
    EXPECT_EQ(profile::GetPrivateProfileString("S", "k", "d", &out, 255, ""), 1);
}

using Key = std::optional<QString>;

// An edit may change only the lines it is about; comments, blank lines, spacing, line breaks and
// foreign text stay as they were. An absent value deletes the key, and an absent key deletes the
// section, even when a value is given.
TEST_F(ProfileFixture, WritesKeepEveryOtherByte)
{
    // Has an '=' but stands before the first section, so it belongs to no section and must survive
    // both edits and deletions.
    const QByteArray banner = "'***   banner = kept   ***'\r\n";
    struct Case {
        const char* what;
        QByteArray before;
        const char* section;
        // Absent means that the whole section goes, which differs from an empty key, a text that
        // is refused.
        Key key;
        // Absent means that the key goes. An empty text is a value of its own and writes "b=".
        Key value;
        QByteArray after;
    };
    // Replacing keeps the line up to and including '=' and swaps the rest up to the line break: "
    // Key = "old"  " with v becomes "  Key =v". A new key goes right after the section's last key,
    // ahead of trailing comments and blank lines. If the file ends without a break, one is added
    // first, so that "a=1" and the new line don't run together. Writing uses the first of
    // duplicate sections, as reading does, but deleting removes each duplicate, or an older copy
    // would come to light.
    const Case cases[] = {
        {"replace in place", banner + "[S]\r\nk=old\r\nj=1\r\n[T]\r\nk=t\r\n", "S", "k", "new",
         banner + "[S]\r\nk=new\r\nj=1\r\n[T]\r\nk=t\r\n"},
        {"replace keeps the key's spelling and line break", "[S]\n  Key = \"old\"  \n;c\n", "s", "KEY", "v",
         "[S]\n  Key =v\n;c\n"},
        {"new key after the last key", "[S]\r\na=1\r\n; note\r\n\r\n[T]\r\n", "S", "b", "2",
         "[S]\r\na=1\r\nb=2\r\n; note\r\n\r\n[T]\r\n"},
        {"new key in an empty section", "[S]\r\n\r\n[T]\r\n", "S", "b", "2", "[S]\r\nb=2\r\n\r\n[T]\r\n"},
        {"new key when the file ends without a break", "[S]\r\na=1", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
        {"new section at the end", banner + "[S]\r\na=1\r\n", "T", "b", "", banner + "[S]\r\na=1\r\n[T]\r\nb=\r\n"},
        {"new section after a missing break", "[S]\r\na=1", "T", "b", "2", "[S]\r\na=1\r\n[T]\r\nb=2\r\n"},
        {"key before the first section is not the section's", "b=0\r\n[S]\r\n", "S", "b", "2", "b=0\r\n[S]\r\nb=2\r\n"},
        {"write goes into the first of duplicate sections", "[S]\r\na=1\r\n[S]\r\nb=1\r\n", "S", "b", "2",
         "[S]\r\na=1\r\nb=2\r\n[S]\r\nb=1\r\n"},
        {"LF-only file keeps its breaks", "[S]\na=1\nb=2\n", "S", "a", "9", "[S]\na=9\nb=2\n"},
        {"delete a key", banner + "[S]\r\na=1\r\nb=2\r\nc=3\r\n", "S", "b", std::nullopt,
         banner + "[S]\r\na=1\r\nc=3\r\n"},
        {"delete every copy of the key in the section", "[S]\r\nb=1\r\na=1\r\nB=2\r\n[T]\r\nb=3\r\n", "S", "b",
         std::nullopt, "[S]\r\na=1\r\n[T]\r\nb=3\r\n"},
        {"delete the last line without a break", "[S]\r\na=1\r\nb=2", "S", "b", std::nullopt, "[S]\r\na=1\r\n"},
        {"delete a missing key", "[S]\r\na=1\r\n", "S", "x", std::nullopt, "[S]\r\na=1\r\n"},
        {"delete a section", banner + "[A]\r\nx=1\r\n\r\n[S]\r\na=1\r\n; c\r\n\r\n[B]\r\ny=2", "S", std::nullopt,
         std::nullopt, banner + "[A]\r\nx=1\r\n\r\n[B]\r\ny=2"},
        {"delete a section deletes its duplicates", "[s]\r\na=1\r\n[B]\r\ny=2\r\n[ S ]\r\nb=1\r\n", "S", std::nullopt,
         std::nullopt, "[B]\r\ny=2\r\n"},
        {"key absent deletes even with a value", "[S]\r\na=1\r\n[B]\r\n", "S", std::nullopt, "v", "[B]\r\n"},
        {"delete a missing section", "[A]\r\nx=1\r\n", "S", std::nullopt, std::nullopt, "[A]\r\nx=1\r\n"},
    };
    for (const Case& c : cases) {
        writeFile(file(), c.before);
        // Success is any nonzero value. Deleting a key or section that isn't there counts as
        // success too and leaves the bytes alone.
        EXPECT_NE(profile::WritePrivateProfileString(c.section, c.key, c.value, file()), 0) << c.what;
        EXPECT_EQ(readFile(file()), c.after) << c.what;
    }
}

// A write to a path with no file makes one that holds just the section and the key, with CR LF
// breaks.
TEST_F(ProfileFixture, WriteCreatesTheFile)
{
    EXPECT_NE(profile::WritePrivateProfileString("Options", QString("Song"), QString("yes"), file()), 0);
    EXPECT_EQ(readFile(file()), QByteArray("[Options]\r\nSong=yes\r\n"));
    // Deleting from a missing file succeeds and creates nothing.
    const QString other = tmp.path("other.ini");
    EXPECT_NE(profile::WritePrivateProfileString("Options", std::nullopt, std::nullopt, other), 0);
    EXPECT_FALSE(QFile::exists(other));
}

// Names and values are stored in Windows-1252 and converted back on reading. Upper and lower case
// match outside ASCII as well: the section is written with è and found with È.
TEST_F(ProfileFixture, Windows1252RoundTrip)
{
    const QString text = QString::fromUtf8("é € ¦ Ÿ œ");
    ASSERT_NE(
        profile::WritePrivateProfileString(QString::fromUtf8("Sezione è"), QString::fromUtf8("Chiave €"), text, file()),
        0);
    // The bytes are checked as well as the round trip, since a file stored in UTF-8 could also
    // read back correctly here. € must be the single byte 80 and Ÿ the byte 9F.
    EXPECT_EQ(readFile(file()), QByteArray("[Sezione \xe8]\r\nChiave \x80=\xe9 \x80 \xa6 \x9f \x9c\r\n"));
    QString out;
    profile::GetPrivateProfileString(QString::fromUtf8("SEZIONE È"), QString::fromUtf8("chiave €"), "", &out, 255,
                                     file());
    EXPECT_EQ(out, text);
    // Characters that Windows-1252 cannot hold become '?'.
    profile::WritePrivateProfileString("S", QString("k"), QString::fromUtf8("ł\u4e2d😀"), file());
    // The text takes four UTF-16 units in a QString, because the emoji is a surrogate pair, yet
    // three question marks are expected: one per character, not one per unit.
    profile::GetPrivateProfileString("S", "k", "", &out, 255, file());
    EXPECT_EQ(out, "???");
}

// Reading drops one pair of matching quotes and the outer blanks, so a value that would lose
// something that way is written inside an extra pair of double quotes. Writing and reading depend
// on each other here: a change to the quote rule of one must be made in the other.
TEST_F(ProfileFixture, QuotedValuesReadBackAsWritten)
{
    const char* values[] = {
        "\"a\"", "'a'", "\"\"", "''",    "\"a b\" c \"d\"", "  'x'  ", "\"'x'\"",  // written in one more pair
        "\"a'",  "\"",  "a\"",  "plain",                                           // written as they are
    };
    for (const char* v : values) {
        ASSERT_NE(profile::WritePrivateProfileString("S", QString("k"), QString(v), file()), 0) << v;
        QString out;
        profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, file());
        EXPECT_EQ(out, QString(v)) << v;
    }
    // Only the values that need it get the extra pair.
    profile::WritePrivateProfileString("S", QString("k"), QString("\"a'"), file());
    // The two quotes differ, so reading would not drop them and no extra pair is needed.
    EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=\"a'\r\n"));
    profile::WritePrivateProfileString("S", QString("k"), QString("'a'"), file());
    // The quotes match, so 'a' goes to disk as "'a'" and reading removes only the outer pair.
    EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=\"'a'\"\r\n"));
    // 254 characters between quotes still come back whole.
    const QString longValue = '"' + QString(252, 'x') + '"';
    profile::WritePrivateProfileString("S", QString("k"), longValue, file());
    QString out;
    profile::GetPrivateProfileString("S", "k", "", &out, 255, file());
    EXPECT_EQ(out, longValue);
}

// A text that would read back as something else is refused, and the file stays byte for byte the
// same. A line break in a value could start a section of its own, as in the first case, where [X]
// would become a header; the key a=b would read back as the key a with a value starting with b.
TEST_F(ProfileFixture, UnsafeTextsAreRefused)
{
    const QByteArray before = "[S]\r\nk=v\r\n";
    struct Case {
        const char* what;
        QString section;
        Key key;
        Key value;
    };
    // Blank names are judged after trimming, so "  " counts as an empty key and " " as an empty
    // section. The line break rule holds for deletions too, though they write no such text.
    const Case cases[] = {
        {"CR LF in a value", "S", "k", "a\r\n[X]"},
        {"LF in a value", "S", "k", "a\nb"},
        {"CR in a value", "S", "k", "a\rb"},
        {"LF in a key", "S", "k\nj", "v"},
        {"CR in a section", "S\r", "k", "v"},
        {"LF in a section being deleted", "S\n", std::nullopt, std::nullopt},
        {"= in a key", "S", "a=b", "v"},
        {"empty key", "S", "  ", "v"},
        {"key read as a header", "S", "[T]", "v"},
        {"key read as a comment", "S", ";k", "v"},
        {"empty section", " ", "k", "v"},
    };
    for (const Case& c : cases) {
        writeFile(file(), before);
        EXPECT_EQ(profile::WritePrivateProfileString(c.section, c.key, c.value, file()), 0) << c.what;
        EXPECT_EQ(readFile(file()), before) << c.what;
        // One such edit refuses the whole batch.
        EXPECT_EQ(profile::WritePrivateProfileStrings(file(), {{"S", "k", "new"}, {c.section, c.key, c.value}}), 0)
            << c.what;
        EXPECT_EQ(readFile(file()), before) << c.what;
    }
}

// A batch gives what its edits give one after another, in one read and one write.
TEST_F(ProfileFixture, BatchAppliesItsEditsInOrderInOneReadAndOneWrite)
{
    // The three bytes of a UTF-8 byte-order mark, which must stay at the very start even when the
    // section behind it is deleted.
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        QByteArray before;
        // Order matters: a later edit sees what the earlier ones made, as when a key is added and
        // then deleted.
        std::vector<profile::Edit> edits;
        QByteArray after;
    };
    // In the last case [S] is removed first, so writing a=3 makes a new [S] at the end of the
    // file, behind [T]. Then c=4 goes after b=2 inside [T], which first needs the missing line
    // break. In the first case the third edit's "a" finds the section "A" made by the first edit,
    // so j lands there and not in a new section after [B].
    const Case cases[] = {
        {"keys of two new sections",
         "",
         {{"A", "k", "1"}, {"B", "x", "y"}, {"a", "j", "2"}},
         "[A]\r\nk=1\r\nj=2\r\n[B]\r\nx=y\r\n"},
        {"a new key written again under another case", "", {{"S", "Key", "1"}, {"s", "KEY", "2"}}, "[S]\r\nKey=2\r\n"},
        {"new keys after the last, the file ending without a break",
         "[S]\r\na=1",
         {{"S", "b", "2"}, {"S", "c", "3"}, {"S", "a", "9"}},
         "[S]\r\na=9\r\nb=2\r\nc=3\r\n"},
        {"the last value of the file, then a key after it",
         "[S]\r\nk=",
         {{"S", "k", "v"}, {"S", "j", "w"}},
         "[S]\r\nk=v\r\nj=w\r\n"},
        {"the first of duplicate sections, past another section",
         "k=0\r\n[S]\r\na=1\r\n[T]\r\nx=1\r\n[s]\r\nb=1\r\n",
         {{"S", "b", "2"}, {"T", "x", "2"}, {"S", "A", "3"}},
         "k=0\r\n[S]\r\na=3\r\nb=2\r\n[T]\r\nx=2\r\n[s]\r\nb=1\r\n"},
        {"a key added then deleted",
         "[S]\r\na=1\r\n",
         {{"S", "b", "2"}, {"S", "b", std::nullopt}, {"S", "a", "3"}},
         "[S]\r\na=3\r\n"},
        {"a section deleted then written anew",
         bom + "[S]\r\na=1\r\n[T]\r\nb=2",
         {{"S", std::nullopt, std::nullopt}, {"S", "a", "3"}, {"T", "c", "4"}},
         bom + "[T]\r\nb=2\r\nc=4\r\n[S]\r\na=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.before);
        // The reference run: the edits go in as batches of one, and the outcome must equal what
        // the single batch gives below.
        for (const profile::Edit& e : c.edits)
            ASSERT_NE(profile::WritePrivateProfileStrings(file(), {e}), 0);
        EXPECT_EQ(readFile(file()), c.after);

        // Puts the starting bytes back, or the batch would run on a file that already has its
        // edits.
        writeFile(file(), c.before);
        // Created only now, so the counts cover the batch and leave out the single edits above.
        testutil::ProfileWatch watch;
        EXPECT_NE(profile::WritePrivateProfileStrings(file(), c.edits), 0);
        EXPECT_EQ(readFile(file()), c.after);
        EXPECT_EQ(watch.reads, 1);
        EXPECT_EQ(watch.writes, 1);
    }
}

// The value holds five characters with a NUL in the middle. As with the C strings of the Windows
// call, the text ends there and "cd" is not written.
TEST_F(ProfileFixture, TextsEndAtNul)
{
    profile::WritePrivateProfileString("S", QString("k"), QString("ab") + QChar(0) + "cd", file());
    EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=ab\r\n"));
}

// Names of what a folder holds, including hidden entries, links, FIFOs and the like, so that a
// lock or temporary file left behind shows up. QDir sorts by name without case by default, and the
// lists compared with the result directly are written in that order.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A write doesn't create missing folders and doesn't replace a folder that has the file's name. In
// both cases, and for an empty path, it reports 0.
TEST_F(ProfileFixture, FailedWritesReturnZeroAndLeaveTheOldFileWhole)
{
    EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("v"), tmp.path("missing/p.ini")), 0);
    EXPECT_FALSE(QDir(tmp.path("missing")).exists());

    ASSERT_TRUE(QDir(tmp.path()).mkdir("dir.ini"));
    EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("v"), tmp.path("dir.ini")), 0);
    EXPECT_TRUE(QFileInfo(tmp.path("dir.ini")).isDir());
    EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("v"), ""), 0);
}

TEST_F(ProfileFixture, WriteFailingOnTheDiskLeavesTheOldFileWhole)
{
    // 4009 bytes, written before the limit is lowered. The new content, at 4109 bytes, passes the
    // limit of 2048 well before its end, so the write breaks off partway.
    const QByteArray before = "[S]\r\nk=" + QByteArray(4000, 'x') + "\r\n";
    writeFile(file(), before);

    // A file size limit fails the write of the new content, as a full disk would, even for root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit goes down; with the hard limit untouched, the old value can be put back
    // without privileges.
    small.rlim_cur = 2048;
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it makes the
    // write call fail with an error, which is the path under test. It must be ignored before the
    // limit is set.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = profile::WritePrivateProfileString("S", QString("k"), QByteArray(4100, 'y'), file());
    // Restored before the checks, so that a report written to a file by the test program isn't
    // held to 2048 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(file()), before);
    // The old file is alone in the folder: the half-written new content and the lock are both
    // gone.
    EXPECT_EQ(entries(tmp.path()), QStringList{"p.ini"});
}

// A writer holds a lock file beside the profile, named after it with ".lock" added. While another
// holder has it, a write gives up with 0 and changes nothing; once it is free, the same write
// succeeds.
TEST_F(ProfileFixture, WriteWaitsForAnotherWritersLock)
{
    writeFile(file(), "[S]\r\nk=v\r\n");
    {
        // Lives in an inner block because its destructor releases the lock and removes the lock
        // file; the write after the block depends on that.
        QLockFile other(file() + ".lock");
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("w"), file()), 0);
        EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=v\r\n"));
    }
    EXPECT_NE(profile::WritePrivateProfileString("S", QString("k"), QString("w"), file()), 0);
    EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=w\r\n"));
    // The write's own lock file must be gone again as well.
    EXPECT_EQ(entries(tmp.path()), QStringList{"p.ini"});
}

// Sets the modification time of path to sec seconds and nsec nanoseconds after the epoch.
void setModified(const QString& path, qint64 sec, long nsec)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(sec), nsec}};
    // A failed assertion here returns only from this helper; the calling test is marked as failed
    // but runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Between two reads of a file an hour old, read once and kept: what changed, what the second read
// gives and how often the file was read from disk.
TEST_F(ProfileFixture, FileReadOnceAndAgainWhenItChanged)
{
    // Far enough back that the modification time doesn't look like a change made just now.
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    const QByteArray two = "[S]\r\nk=two\r\n";  // the size of the first content
    struct Case {
        const char* what;
        // Run between the first reads and the last one, with the path of the case's file.
        std::function<void(const QString& file)> change;
        const char* expected;
        int reads;  // a write reads the file once itself
    };
    // The counts add up like this: the first lookups cost one read. A change from outside costs
    // one more at the last lookup, making 2. A write through the profile functions reads the file
    // itself, and the last lookup reads the new file, making 3. A removed file or a folder in its
    // place leaves nothing to read, so the count stays at 1.
    const Case cases[] = {
        {"unchanged: every key from one read", [](const QString&) {}, "one", 1},
        {"a write through the profile functions",
         [](const QString& f) { profile::WritePrivateProfileString("S", QString("k"), QString("two"), f); }, "two", 3},
        {"a key deleted through the profile functions",
         [](const QString& f) { profile::WritePrivateProfileString("S", QString("k"), std::nullopt, f); }, "DEF", 3},
        {"changed in place, same size, same second",
         [&](const QString& f) {
             writeFile(f, two);
             // The same second as before but 2 nanoseconds instead of 1, so a comparison in whole
             // seconds would miss the change.
             setModified(f, hourAgo, 2);
         },
         "two", 2},
        {"changed in place, other size, the old time put back",
         [&](const QString& f) {
             writeFile(f, "[S]\r\nk=three\r\n");
             // Exactly the old time, so the modification time alone can't reveal this change.
             setModified(f, hourAgo, 1);
         },
         "three", 2},
        {"replaced by another program's save, same size and time",
         [&](const QString& f) {
             // QSaveFile writes a temporary file and renames it over the path, so the name now
             // leads to a different file, unlike the cases that write in place.
             QSaveFile save(f);
             ASSERT_TRUE(save.open(QIODevice::WriteOnly));
             save.write(two);
             ASSERT_TRUE(save.commit());
             setModified(f, hourAgo, 1);
         },
         "two", 2},
        {"removed", [](const QString& f) { QFile::remove(f); }, "DEF", 1},
        {"a folder in its place",
         [](const QString& f) {
             QFile::remove(f);
             QDir().mkdir(f);
         },
         "DEF", 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A file of its own: nothing is left from the case before.
        const QString f = tmp.path(QStringLiteral("case%1.ini").arg(++i));
        writeFile(f, "[S]\r\nk=one\r\nj=1\r\n[T]\r\nk=t\r\n");
        setModified(f, hourAgo, 1);
        // The file was made a moment ago, and the counts hold only once it has settled. The test
        // after this one covers a file that has had no time to do so.
        ASSERT_TRUE(testutil::WaitUntilSettled(f));
        int reads = 0;
        testutil::ProfileWatch watch;
        // Adds 1 for a read of this case's file and 0 for any other path.
        watch.afterRead = [&](const QString& path) { reads += path == f; };
        QString out;
        profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, f);
        EXPECT_EQ(out, "one") << c.what;
        // Another key, then another section, both with different case for "s" and "J": they must
        // come from the content already parsed, without a second read.
        profile::GetPrivateProfileString("s", "J", "DEF", &out, 255, f);
        EXPECT_EQ(out, "1") << c.what;
        profile::GetPrivateProfileString("T", "k", "DEF", &out, 255, f);
        EXPECT_EQ(out, "t") << c.what;
        c.change(f);
        profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, f);
        EXPECT_EQ(out, c.expected) << c.what;
        EXPECT_EQ(reads, c.reads) << c.what;
    }
}

// A file changed again at once, too soon for its time to tell (the same size, the same clock
// step): each read sees the last content.
TEST_F(ProfileFixture, FileChangedAgainAtOnceIsSeen)
{
    QString out;
    // The values have equal length, so the file is 12 bytes each time and its size gives no hint
    // of the change.
    for (const char* value : {"aaa", "bbb", "ccc", "ddd"}) {
        writeFile(file(), QByteArray("[S]\r\nk=") + value + "\r\n");
        profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, file());
        EXPECT_EQ(out, value);
    }
}

// The same file under two names: a write under one is seen under the other.
TEST_F(ProfileFixture, WriteSeenUnderEveryNameOfTheFile)
{
    const qint64 hourAgo = QDateTime::currentSecsSinceEpoch() - 3600;
    writeFile(file(), "[S]\r\nk=one\r\n");
    // An old time lets the content be kept after the first read, which the test needs: it must not
    // pass merely because the file looks new.
    setModified(file(), hourAgo, 1);
    const QString link = tmp.path("link.ini");
    ASSERT_TRUE(QFile::link(file(), link));
    QString out;
    // Reads through the link first, so that content is held under that name before the file is
    // written under its other one.
    profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, link);
    ASSERT_EQ(out, "one");
    ASSERT_NE(profile::WritePrivateProfileString("S", QString("k"), QString("two"), file()), 0);
    // The write puts a new file at the real path, and the symbolic link leads there by name. The
    // "one" read earlier under the link must not be handed out again.
    profile::GetPrivateProfileString("S", "k", "DEF", &out, 255, link);
    EXPECT_EQ(out, "two");
}

// The resident memory of this process in bytes.
qint64 residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        // The word after this label is the size in kB. Where /proc or the line is missing, the
        // function returns 0.
        if (word == "VmRSS:") {
            qint64 kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

QByteArray repeated(const QByteArray& line, int times)
{
    QByteArray r;
    // One allocation for the final size, which matters for the 1.5 million lines built below.
    r.reserve(line.size() * times);
    for (int i = 0; i < times; ++i)
        r += line;
    return r;
}

// Files made to break the profile functions, in the program folder: what [Options] Key reads, how
// often two reads read the file from disk once it has settled, how much memory the read keeps,
// whether a write of Key=new succeeds and what is on the disk after it.
TEST_F(ProfileFixture, HostileFilesNeitherBreakNorAreBrokenByAWrite)
{
    // Ends in a slash, so that file names can be added directly.
    const QString app = tmp.path("app/");
    ASSERT_TRUE(QDir().mkpath(app + "Lezionaria"));
    ASSERT_TRUE(QDir().mkpath(tmp.path("outside")));
    // Makes this folder the program folder for the writes below. Canonical paths are compared
    // because the temporary folder itself may be reached through a link.
    ASSERT_EQ(QFileInfo(ResolveAppFolder(AppFolderInputs{app, {}, {}, {}, {}})).canonicalFilePath(),
              QFileInfo(app).canonicalFilePath());
    const QByteArray options = "[Options]\r\nKey=old\r\n";
    const QByteArray written = "[Options]\r\nKey=new\r\n";
    const QByteArray junk = repeated("x\r\n", 1'500'000);  // 4.5 MB of lines without '='
    const QByteArray bom = "\xEF\xBB\xBF";
    QByteArray sections;
    // Puts 100,000 headers ahead of the section looked for, so a lookup that grows badly with
    // their number or a parser that spends much memory on each would show.
    for (int i = 0; i < 100'000; ++i)
        sections += "[S" + QByteArray::number(i) + "]\r\n";
    // One byte over, the smallest size that must be turned away.
    const qint64 huge = profile::kFileLimit + 1;

    struct Case {
        const char* what;
        // Run by the loop and not while the table is built, so the files come into being one case
        // at a time.
        std::function<QString()> make;                   // makes the file; its path
        const char* read;                                // what Key reads
        int reads;                                       // disk reads of two reads
        bool writes;                                     // whether the write succeeds
        std::function<void(const QString& file)> after;  // checks the disk after the write
    };
    // The returned function keeps its own copies of the path and the bytes, because the arguments
    // are temporaries that are gone by the time the loop calls it.
    const auto contentIs = [](const QString& path, const QByteArray& bytes) {
        return [=](const QString&) { EXPECT_EQ(readFile(path), bytes); };
    };
    // Reading and writing have different bounds. A link that leads out of the program folder may
    // be read, hence "old", but a write through it is refused and leaves both link and target
    // alone. A link that stays inside is written through: it remains a link and its target gets
    // the new content. A file over the limit isn't read at all, so Key gives the default with 0
    // disk reads.
    const Case cases[] = {
        {"a link to a file outside the program folder",
         [&] {
             writeFile(tmp.path("outside/p.ini"), options);
             EXPECT_TRUE(QFile::link(tmp.path("outside/p.ini"), app + "Tastivia.ini"));
             return app + "Tastivia.ini";
         },
         "old", 1, false,
         [&](const QString& f) {
             EXPECT_EQ(QFileInfo(f).symLinkTarget(), QFileInfo(tmp.path("outside/p.ini")).absoluteFilePath());
             EXPECT_EQ(readFile(tmp.path("outside/p.ini")), options);
         }},
        {"a folder on the way linked outside the program folder",
         [&] {
             EXPECT_TRUE(QDir().mkpath(tmp.path("outside/courses")));
             writeFile(tmp.path("outside/courses/Tastivia.bmk"), options);
             EXPECT_TRUE(QFile::link(tmp.path("outside/courses"), app + "Corsi"));
             return app + "Corsi/Tastivia.bmk";
         },
         "old", 1, false, contentIs(tmp.path("outside/courses/Tastivia.bmk"), options)},
        {"a link to a file inside the program folder is written through",
         [&] {
             writeFile(app + "Lezionaria/real.bmk", options);
             EXPECT_TRUE(QFile::link(app + "Lezionaria/real.bmk", app + "Lezionaria/Tastivia.bmk"));
             return app + "Lezionaria/Tastivia.bmk";
         },
         "old", 1, true,
         [&](const QString& f) {
             EXPECT_TRUE(QFileInfo(f).isSymLink());
             EXPECT_EQ(readFile(app + "Lezionaria/real.bmk"), written);
         }},
        {"a sparse file beyond the limit",
         [&] {
             writeFile(app + "huge.ini", options);
             // Growing a file this way fills it with zero bytes, which file systems with sparse
             // files don't store, so the case costs little disk space.
             EXPECT_TRUE(QFile::resize(app + "huge.ini", huge));
             return app + "huge.ini";
         },
         "DEF", 0, false,
         [&](const QString& f) {
             EXPECT_EQ(QFileInfo(f).size(), huge);
             QFile file(f);
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             // Compares only the start, to avoid loading the whole huge file into memory.
             EXPECT_EQ(file.read(options.size()), options);
         }},
        {"lines without '=' before the first section",
         [&] {
             writeFile(app + "before.ini", junk + options);
             return app + "before.ini";
         },
         "old", 1, true, contentIs(app + "before.ini", junk + written)},
        {"lines without '=' inside the section",
         [&] {
             writeFile(app + "inside.ini", "[Options]\r\n" + junk + "Key=old\r\n");
             return app + "inside.ini";
         },
         "old", 1, true, contentIs(app + "inside.ini", "[Options]\r\n" + junk + "Key=new\r\n")},
        {"100,000 sections",
         [&] {
             writeFile(app + "sections.ini", sections + options);
             return app + "sections.ini";
         },
         "old", 1, true, contentIs(app + "sections.ini", sections + written)},
        {"a file dated a day ahead",
         [&] {
             writeFile(app + "ahead.ini", options);
             // 86400 seconds are one day. A time in the future must not make the file look changed
             // at each lookup: two lookups still cost one read.
             setModified(app + "ahead.ini", QDateTime::currentSecsSinceEpoch() + 86400, 0);
             return app + "ahead.ini";
         },
         "old", 1, true, contentIs(app + "ahead.ini", written)},
        {"a byte-order mark",
         [&] {
             // The mark stands directly before [Options], so the header is found only if the mark
             // is skipped, and the write must put it back.
             writeFile(app + "bom.ini", bom + options);
             return app + "bom.ini";
         },
         "old", 1, true, contentIs(app + "bom.ini", bom + written)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = c.make();
        // Waits for the file that a link leads to, not for the link.
        ASSERT_TRUE(testutil::WaitUntilSettled(QFileInfo(f).canonicalFilePath()));
        // An optional so that the watch can end before the write, while the test goes on using the
        // file.
        std::optional<testutil::ProfileWatch> watch(std::in_place);
        // Taken after the file was made, so building it doesn't count. The growth allowed is three
        // times the file plus 8 MiB: about 21.9 million bytes for the 4.5 MB cases. For the
        // oversized file the limit stands in for its size.
        const qint64 before = residentBytes();
        QString out;
        profile::GetPrivateProfileString("Options", "Key", "DEF", &out, 255, f);
        EXPECT_EQ(out, c.read);
        // The parsed file, kept for the next reader, holds little more than the file (a few
        // megabytes are this test's own).
        EXPECT_LT(residentBytes() - before, 3 * std::min(QFileInfo(f).size(), profile::kFileLimit) + (8 << 20));
        // The second lookup must be served from what the first one kept, which the count of disk
        // reads then confirms.
        profile::GetPrivateProfileString("Options", "Key", "DEF", &out, 255, f);
        EXPECT_EQ(out, c.read);
        EXPECT_EQ(watch->reads, c.reads);
        watch.reset();
        EXPECT_EQ(profile::WritePrivateProfileString("Options", QString("Key"), QString("new"), f) != 0, c.writes);
        c.after(f);
        // A refused write must leave the reader with what it saw before, and a successful one must
        // not leave the old value in memory.
        profile::GetPrivateProfileString("Options", "Key", "DEF", &out, 255, f);
        EXPECT_EQ(out, QString(c.writes ? "new" : c.read));
    }
}

// A write that could make the file larger than the limit is refused from the file's size, before
// the file is read; a deletion, which adds nothing, goes on.
TEST_F(ProfileFixture, WriteThatCouldPassTheLimitIsRefusedUnread)
{
    writeFile(file(), "[S]\r\nk=v\r\nj=1\r\n");
    // Grows the 15-byte file with zero bytes to 4 bytes under the limit, so it can still be read
    // but has almost no room left.
    const qint64 size = profile::kFileLimit - 4;
    ASSERT_TRUE(QFile::resize(file(), size));
    testutil::ProfileWatch watch;
    QString why;
    // Changing v to w would keep the length, yet the write is refused: how much the old value
    // frees is known only after reading, and the decision is made before that, from the size and
    // the new text.
    EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString("w"), file(), &why), 0);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(watch.reads, 0);
    EXPECT_EQ(QFileInfo(file()).size(), size);
    EXPECT_NE(profile::WritePrivateProfileString("S", QString("j"), std::nullopt, file()), 0);
    EXPECT_EQ(watch.reads, 1);
    // The deleted line "j=1" with its CR LF is 5 bytes. The zero bytes behind it stay, since they
    // are none of the edit's business.
    EXPECT_EQ(QFileInfo(file()).size(), size - 5);
    // Nor is a new file made larger than the limit.
    const QString other = tmp.path("new.ini");
    // The value alone is as long as the limit, so the section header and the key push the new file
    // over it.
    EXPECT_EQ(profile::WritePrivateProfileString("S", QString("k"), QString(profile::kFileLimit, 'x'), other), 0);
    EXPECT_FALSE(QFileInfo::exists(other));
}

// The program folder renamed away while the program runs and something put in its place: a link
// to another folder or a folder of the same name. Neither the write nor its lock lands there.
TEST_F(ProfileFixture, ProgramFolderReplacedWhileRunningTakesNoWrite)
{
    const QString outside = tmp.path("outside/");
    const QByteArray secret = "[Options]\r\nKey=secret\r\n";
    const QByteArray old = "[Options]\r\nKey=old\r\n";
    ASSERT_TRUE(QDir().mkpath(outside + "Lezionaria"));
    writeFile(outside + "Tastivia.ini", secret);
    writeFile(outside + "Lezionaria/Tastivia.bmk", secret);
    // The folder renamed away; its path, now free.
    const auto away = [](const QString& app) {
        const QString folder = QDir::cleanPath(app);
        EXPECT_TRUE(QDir().rename(folder, folder + ".away"));
        return folder;
    };
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const QString& app)> replace;
    };
    // away(app) runs first, as an argument, so the path is already free when the link is made
    // there.
    const auto byLink = [&](const QString& app) { ASSERT_TRUE(QFile::link(QDir::cleanPath(outside), away(app))); };
    const Case cases[] = {
        {"by a link, the settings", "Tastivia.ini", byLink},
        {"by a link, a file in a folder below", "Lezionaria/Tastivia.bmk", byLink},
        {"by another folder", "Tastivia.ini",
         [&](const QString& app) {
             ASSERT_TRUE(QDir().mkdir(away(app)));
             // Gives the new folder a file of the expected name, so a write that went by path
             // alone would find something to change.
             writeFile(app + "Tastivia.ini", secret);
         }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString app = tmp.path(QStringLiteral("app%1/").arg(++i));
        ASSERT_TRUE(QDir().mkpath(app + "Lezionaria"));
        // Called for what it keeps, not for its result: the real folder becomes the program folder
        // before it is swapped.
        ResolveAppFolder(AppFolderInputs{app, {}, {}, {}, {}});
        writeFile(app + c.name, old);
        c.replace(app);
        QString why;
        EXPECT_EQ(profile::WritePrivateProfileString("Options", QString("Key"), QString("new"), app + c.name, &why), 0);
        EXPECT_FALSE(why.isEmpty());
        // The original file, now under the renamed folder, is unchanged as well: the write is
        // refused, not redirected.
        EXPECT_EQ(readFile(QDir::cleanPath(app) + ".away/" + c.name), old);
        // The exact list also shows that no lock or temporary file was made in the other folder.
        EXPECT_EQ(entries(outside), QStringList({"Lezionaria", "Tastivia.ini"}));
        EXPECT_EQ(entries(outside + "Lezionaria"), QStringList{"Tastivia.bmk"});
        EXPECT_EQ(readFile(outside + "Tastivia.ini"), secret);
        EXPECT_EQ(readFile(outside + "Lezionaria/Tastivia.bmk"), secret);
        // With a link in place, app leads to the outside folder, which was checked above. Only a
        // real folder needs its own look.
        if (!QFileInfo(QDir::cleanPath(app)).isSymLink()) {
            EXPECT_EQ(entries(app), QStringList{"Tastivia.ini"});
            EXPECT_EQ(readFile(app + "Tastivia.ini"), secret);
        }
    }
}

// A replaced file keeps its owner, group and mode: as root whatever they were; as another user
// its mode and a group of the user's own.
TEST_F(ProfileFixture, WriteKeepsOwnerGroupAndMode)
{
    writeFile(file(), "[S]\r\nk=old\r\n");
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    // Root may give a file to others, so ids other than root's are used: a new file left with its
    // creator's ids would then fail the check.
    if (owner == 0) {
        owner = 65534;
        group = 65534;
    } else {
        gid_t groups[64];
        // Another user may pass a file only to a group of their own, so one other than the
        // effective group is looked for. If the call fails, n is -1 and the loop doesn't run,
        // which leaves the effective group in place.
        const int n = ::getgroups(64, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != group)
                group = groups[i];
    }
    const QByteArray name = QFile::encodeName(file());
    ASSERT_EQ(::chown(name.constData(), owner, group), 0);
    // An unusual mode, with writing but no reading for the group, which a newly created file would
    // hardly get by itself. chmod sets it without regard to the umask.
    ASSERT_EQ(::chmod(name.constData(), 0624), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);

    QString why;
    ASSERT_NE(profile::WritePrivateProfileString("S", QString("k"), QString("new"), file(), &why), 0)
        << why.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    // A different inode shows that the file was replaced and not written in place, so owner, group
    // and mode had to be carried over to a new file.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    // The mask leaves out the bits for the file type, which st_mode holds as well.
    EXPECT_EQ(after.st_mode & 07777, 0624u);
    EXPECT_EQ(readFile(file()), QByteArray("[S]\r\nk=new\r\n"));
}

// What killed writes left of a file (its temporary files) goes at the file's next write; nothing
// of another shape, of another file or that is no regular file.
TEST_F(ProfileFixture, LeftoversOfKilledWritesGoAtTheNextWrite)
{
    writeFile(file(), "[S]\r\nk=old\r\n");
    writeFile(tmp.path("outside.ini"), "[S]\r\nk=outside\r\n");
    // The shape of a temporary file: the profile's name, a dot and exactly six ASCII letters or
    // digits. These three must disappear.
    for (const char* leftover : {"p.ini.Ab3dE9", "p.ini.zzzzzz", "p.ini.000000"})
        writeFile(tmp.path(leftover), QByteArray(100'000, 'x'));
    // Near misses, one per rule: five characters, seven, a hyphen among the six, a lock-like name,
    // another profile's name and no dot after "ini".
    const QStringList kept = {"p.ini.Ab3dE", "p.ini.Ab3dE9x", "p.ini.Ab-dE9",
                              "p.ini.lock1", "q.ini.Ab3dE9",  "p.iniAb3dE9x"};
    for (const QString& name : kept)
        writeFile(tmp.path(name), "mine");
    // The folder, the link and the FIFO that follow have a fitting six-character ending, so only
    // their type keeps them from being removed.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("p.ini.Folder"));
    ASSERT_TRUE(QFile::link(tmp.path("outside.ini"), tmp.path("p.ini.Link00")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.path("p.ini.Fifo00")).constData(), 0600), 0);

    ASSERT_NE(profile::WritePrivateProfileString("S", QString("k"), QString("new"), file()), 0);
    QStringList expected = kept;
    expected << "outside.ini"
             << "p.ini"
             << "p.ini.Fifo00"
             << "p.ini.Folder"
             << "p.ini.Link00";
    // Both lists are sorted again the same way, because QDir's order without case differs from
    // that of QStringList::sort.
    expected.sort();
    QStringList found = entries(tmp.path());
    found.sort();
    EXPECT_EQ(found, expected);
    for (const QString& name : kept)
        EXPECT_EQ(readFile(tmp.path(name)), "mine");
    // The target of the link must survive too, so the cleaning up must not follow links.
    EXPECT_EQ(readFile(tmp.path("outside.ini")), "[S]\r\nk=outside\r\n");
}

// The path of a write changed by another user between the write's checks and its write: a link
// swapped in for the file or for a folder on the way never carries the write out of the program
// folder, whose files are all the write may change.
TEST_F(ProfileFixture, PathSwappedAfterTheCheckNeverLeadsTheWriteOutside)
{
    const QString outside = tmp.path("outside/");
    const QByteArray secret = "[Options]\r\nKey=secret\r\n";
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + "secret.ini", secret);
    writeFile(outside + "Tastivia.bmk", secret);
    const QByteArray old = "[Options]\r\nKey=old\r\n";
    const QByteArray written = "[Options]\r\nKey=new\r\n";

    // Keeps the original under a new name, so the test can tell whether it was written after the
    // swap.
    const auto moveAway = [](const QString& path) { ASSERT_TRUE(QDir().rename(path, path + ".away")); };
    // The file moved away and a link to `target` (a path in the file's folder when relative) put in.
    const auto fileToLink = [&](const QString& target) {
        // absoluteFilePath leaves an absolute target as it is and places a relative one in the
        // file's folder, so one helper makes links that lead outside and links that stay inside.
        return [=](const QString& path) {
            moveAway(path);
            ASSERT_TRUE(QFile::link(QDir(QFileInfo(path).absolutePath()).absoluteFilePath(target), path));
        };
    };
    // Swaps the folder that holds the file; the file itself moves along to the ".away" name.
    const auto folderToLink = [&](const QString& path) {
        const QString folder = QFileInfo(path).absolutePath();
        moveAway(folder);
        ASSERT_TRUE(QFile::link(outside, folder));
    };
    struct Case {
        const char* what;
        const char* name;  // the file written, in the program folder
        bool afterRead;    // swapped after the write read the file, else before it opened it
        std::function<void(const QString& path)> swap;
        // Also decides the expected result: null means a return of 0 with a reason given,
        // otherwise success with no reason.
        const char* landsIn;  // the file in the program folder that gets the new content; none: refused
    };
    // Before the file is opened, any swap of the file itself is refused, even for a link that
    // stays inside. After it was read, the new file takes the place of the link at the path, and
    // the link's target is untouched. A swapped folder doesn't matter in either case, because the
    // write stays in the folder it opened, now called Lezionaria.away.
    const Case cases[] = {
        {"the file swapped for a link outside", "Tastivia.ini", false, fileToLink(outside + "secret.ini"), nullptr},
        {"the file swapped for a link inside", "Tastivia.ini", false, fileToLink("other.ini"), nullptr},
        {"the file swapped for a FIFO", "Tastivia.ini", false,
         [&](const QString& path) {
             moveAway(path);
             // Opening a FIFO for reading normally waits for a writer, and here none comes, so a
             // write that opened it that way would hang the test.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         nullptr},
        // The folder was opened before the lock: the write stays in it.
        {"a folder on the way swapped for a link outside", "Lezionaria/Tastivia.bmk", false, folderToLink,
         "Lezionaria.away/Tastivia.bmk"},
        {"the file swapped for a link outside after it was read", "Tastivia.ini", true,
         fileToLink(outside + "secret.ini"), "Tastivia.ini"},
        {"a folder on the way swapped for a link outside after the file was read", "Lezionaria/Tastivia.bmk", true,
         folderToLink, "Lezionaria.away/Tastivia.bmk"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString app = tmp.path(QStringLiteral("app%1/").arg(++i));
        ASSERT_TRUE(QDir().mkpath(app + "Lezionaria"));
        ResolveAppFolder(AppFolderInputs{app, {}, {}, {}, {}});
        // The target of the link inside the folder. It must still hold the old content at the end,
        // although the program folder's files are open to writes.
        writeFile(app + "other.ini", old);
        const QString f = app + c.name;
        writeFile(f, old);
        testutil::ProfileWatch watch;
        // The flag makes the swap happen once even if the hook is called again; a second run would
        // move the new link away. The flag lives in the closure, which is copied into the hook.
        const auto swap = [&, swapped = false](const QString&) mutable {
            if (!std::exchange(swapped, true))
                c.swap(f);
        };
        (c.afterRead ? watch.afterRead : watch.beforeOpen) = swap;
        QString why;
        const int result = profile::WritePrivateProfileString("Options", QString("Key"), QString("new"), f, &why);
        EXPECT_EQ(result != 0, c.landsIn != nullptr);
        EXPECT_EQ(why.isEmpty(), c.landsIn != nullptr);
        if (c.landsIn) {
            // The new content must stand in a regular file at that place; read through a link, it
            // could have landed elsewhere.
            EXPECT_FALSE(QFileInfo(app + c.landsIn).isSymLink());
            EXPECT_EQ(readFile(app + c.landsIn), written);
        }
        EXPECT_EQ(readFile(app + "other.ini"), old);
        // Besides the two files with their contents intact, nothing else may lie outside, so a
        // lock or temporary file made through the link would be noticed.
        EXPECT_EQ(entries(outside), QStringList({"secret.ini", "Tastivia.bmk"}));
        EXPECT_EQ(readFile(outside + "secret.ini"), secret);
        EXPECT_EQ(readFile(outside + "Tastivia.bmk"), secret);
    }
}

}  // namespace
