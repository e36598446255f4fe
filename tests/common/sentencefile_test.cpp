#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fileutil.h"
#include "common/inimanager.h"
#include "common/langtext.h"
#include "common/profilefile.h"
#include "common/sentencefile.h"
#include "support/profilewatch.h"
#include "support/sentencefiles.h"
#include "support/testutil.h"

using namespace sentencefile;
using sentencefiles::LevelHasSixthSentence;
using sentencefiles::WriteSentence;
using testutil::readFile;
using testutil::writeFile;

namespace {

const QByteArray kNewFile =
    "\"==============================================\"\r\n"
    "\"*** Attenzione ***   Non  modificare  manualmente  questo file.\"\r\n"
    "\"Il file DEVE essere modificato solo con l'Editor di Tastivia\"\r\n"
    "\"    *** Attention ***     Do  not  modify  improperly  this  file.\"\r\n"
    "\"This   file   MUST  be  modified  only   using  Frasilab.exe\"\r\n"
    "\"==============================================\"\r\n"
    "\r\n"
    "[Editor Tastivia]\r\n"
    "Versione=3.0.0\r\n"
    "[Livello1]\r\n"
    "1=\r\n"
    "[Livello2]\r\n"
    "1=\r\n"
    "[Livello3]\r\n"
    "1=\r\n";

struct SentenceFileTest : ::testing::Test {
    testutil::TempFolder tmp;
    QString path = tmp.path("Prova.qzk");
};

TEST_F(SentenceFileTest, NewFileHasTheExactBytesAndNoSentences)
{
    const CreateResult r = CreateSentenceFile(path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(readFile(path), kNewFile);
    EXPECT_EQ(CountSentences(path, 15), (std::array<int, 3>{0, 0, 0}));
    EXPECT_FALSE(LevelHasSixthSentence(path, 1));
    // The banner's quoted lines hold '=' but belong to no section.
    IniManager ini;
    ini.setNome(path);
    ini.setSezione(VersionSection);
    EXPECT_EQ(ini.Leggi(VersionKey, "x"), "3.0.0");
}

TEST_F(SentenceFileTest, CreatingReplacesAnOldFileEvenWhenReadOnly)
{
    writeFile(path, "[Livello1]\r\n1=vecchia\r\n6=ancora\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(CreateSentenceFile(path).ok);
    EXPECT_EQ(readFile(path), kNewFile);
    EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
}

TEST_F(SentenceFileTest, FailedCreationKeepsTheOldFileAndSaysWhy)
{
    const QByteArray old = "[Livello1]\r\n1=vecchia\r\n";
    writeFile(path, old);
    {
        // Another writer holds the file.
        QLockFile other(path + ".lock");
        ASSERT_TRUE(other.lock());
        const CreateResult r = CreateSentenceFile(path);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_EQ(readFile(path), old);

    for (const QString& bad : {tmp.path("nessuna/Prova.qzk"), tmp.path(), QString()}) {
        const CreateResult r = CreateSentenceFile(bad);
        EXPECT_FALSE(r.ok) << bad.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_FALSE(QDir(tmp.path("nessuna")).exists());
}

TEST_F(SentenceFileTest, LockFailuresNameTheirCauseAndOnlyARunningHolderIsInUse)
{
    const QByteArray old = "[Livello1]\r\n1=vecchia\r\n";
    const QString lockPath = path + ".lock";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool ok;
        int code;
        QString error;
        bool limitSize = false;
        bool obeyPermissions = false;
    };
    QLockFile other(lockPath);
    const Case cases[] = {
        {"held by a running process", [&] { ASSERT_TRUE(other.lock()); }, false, QFileDevice::TimeOutError,
         "File in uso: " + path},
        {"stale lock of a finished process", [&] { writeFile(lockPath, "999999999\nFrasilab\n\n"); }, true, 0, {}},
        {"read-only folder", [&] { QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner); }, false,
         QFileDevice::PermissionsError, QFileInfo(path).absolutePath() + ": " + qt_error_string(EACCES), false, true},
        {"full folder", [] {}, false, QFileDevice::WriteError, lockPath + ": " + qt_error_string(EFBIG), true},
        {"folder where the lock file should be", [&] { QDir().mkdir(lockPath); }, false, QFileDevice::OpenError,
         lockPath + ": " + qt_error_string(EISDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, old);
        c.prepare();
        CreateResult r;
        QElapsedTimer clock;
        clock.start();
        {
            const testutil::CaseLimits limits(c.obeyPermissions, c.limitSize);
            r = CreateSentenceFile(path);
        }
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.error, c.error);
        // Only a folder that refuses the lock is named as one that cannot be written.
        EXPECT_EQ(r.unwritableFolder,
                  c.code == QFileDevice::PermissionsError ? QFileInfo(path).absolutePath() : QString());
        EXPECT_EQ(readFile(path), c.ok ? kNewFile : old);
        // Only a holder is waited for.
        if (c.code != QFileDevice::TimeOutError) {
            EXPECT_LT(clock.elapsed(), profile::kLockTimeoutMs);
        }
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (other.isLocked())
            other.unlock();
        QDir().rmdir(lockPath);
        // Nothing but the file and a lock left by the test stays in the folder.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{"Prova.qzk"});
    }
}

// The name of a new file swapped for a link to another file after the checks: the creation fails
// and leaves the link and its target as they were.
TEST_F(SentenceFileTest, NameSwappedForALinkDuringCreationIsNotWrittenThrough)
{
    const QByteArray secret = "segreto\r\n";
    writeFile(tmp.path("segreto.txt"), secret);
    writeFile(path, "[Livello1]\r\n1=vecchia\r\n");
    testutil::ProfileWatch watch;
    watch.beforeOpen = [&](const QString&) {
        ASSERT_TRUE(QDir().rename(path, path + ".away"));
        ASSERT_TRUE(QFile::link(tmp.path("segreto.txt"), path));
    };
    const CreateResult r = CreateSentenceFile(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, path + ": " + qt_error_string(ELOOP));
    EXPECT_EQ(watch.writes, 1);
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), tmp.path("segreto.txt"));
    EXPECT_EQ(readFile(tmp.path("segreto.txt")), secret);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"Prova.qzk", "Prova.qzk.away", "segreto.txt"}));
}

// Links to sentence files and their folders: the user's own (and root's) lead a new file, a save
// and an open where they point; one that another user owns is refused, named, and what it points
// to stays as it was, whether it exists or not. Only root can give a link to another user.
TEST_F(SentenceFileTest, OwnLinksAreFollowedAndOtherUsersLinksRefused)
{
    const QString elsewhere = tmp.path("altrove/");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // A folder reached through a link, a link at the file's name, a link that leads nowhere yet.
    ASSERT_TRUE(QFile::link(QDir::cleanPath(elsewhere), tmp.path("Esercizi")));
    ASSERT_TRUE(QFile::link(elsewhere + "Mio.qzk", tmp.path("Mio.qzk")));
    ASSERT_TRUE(QFile::link(elsewhere + "Nuovo.qzk", tmp.path("Nuovo.qzk")));
    for (const QString& p : {tmp.path("Esercizi/Prova.qzk"), tmp.path("Mio.qzk"), tmp.path("Nuovo.qzk")}) {
        SCOPED_TRACE(p.toStdString());
        const CreateResult r = CreateSentenceFile(p);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(WriteSentence(p, 1, 1, "Una frase", ""), 1);
        QString why;
        EXPECT_TRUE(OpenChosenFile(p, &why).has_value()) << why.toStdString();
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0444), 0);
        EXPECT_TRUE(MakeChosenFileWritable(p, &why)) << why.toStdString();
        EXPECT_TRUE(QFileInfo(p).permissions() & QFile::WriteOwner);
        EXPECT_EQ(ReadSentenceValue(p, 1, 1), "Una frase");
    }
    EXPECT_EQ(ReadSentenceValue(elsewhere + "Prova.qzk", 1, 1), "Una frase");
    EXPECT_EQ(ReadSentenceValue(elsewhere + "Mio.qzk", 1, 1), "Una frase");
    EXPECT_EQ(ReadSentenceValue(elsewhere + "Nuovo.qzk", 1, 1), "Una frase");
    EXPECT_TRUE(QFileInfo(tmp.path("Mio.qzk")).isSymLink());

    if (::geteuid() != 0)
        return;
    const QByteArray secret = "[Livello1]\r\n1=segreto\r\n";
    writeFile(elsewhere + "Segreto.qzk", secret);
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere + "Segreto.qzk").constData(), 0444), 0);
    ASSERT_TRUE(QFile::link(QDir::cleanPath(elsewhere), tmp.path("Suoi")));
    ASSERT_TRUE(QFile::link(elsewhere + "Segreto.qzk", tmp.path("Segreto.qzk")));
    ASSERT_TRUE(QFile::link(elsewhere + "Piantato.qzk", tmp.path("Piantato.qzk")));
    struct Case {
        QString path;
        QString link;
    };
    const Case cases[] = {
        {tmp.path("Suoi/Segreto.qzk"), tmp.path("Suoi")},
        {tmp.path("Segreto.qzk"), tmp.path("Segreto.qzk")},
        {tmp.path("Piantato.qzk"), tmp.path("Piantato.qzk")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_EQ(::lchown(QFile::encodeName(c.link).constData(), 65534, 65534), 0);
        const QString refused = c.link + ": " + SharedText(SharedTextId::LinkOfOtherUser);
        const CreateResult r = CreateSentenceFile(c.path);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(refused)) << r.error.toStdString();
        QString why;
        EXPECT_EQ(WriteSentence(c.path, 1, 1, "Una frase", ""), 0);
        IniManager ini;
        ini.setNome(c.path);
        ini.setSezione(LevelSection(1));
        ini.setLinks(profile::Links::User);
        EXPECT_EQ(ini.Scrivi("1", "Una frase", &why), 0);
        EXPECT_EQ(why, refused);
        EXPECT_FALSE(OpenChosenFile(c.path, &why).has_value());
        EXPECT_EQ(why, refused);
        EXPECT_FALSE(MakeChosenFileWritable(c.path, &why));
        EXPECT_EQ(why, refused);
    }
    QStringList found = QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(found, QStringList({"Mio.qzk", "Nuovo.qzk", "Prova.qzk", "Segreto.qzk"}));
    EXPECT_EQ(readFile(elsewhere + "Segreto.qzk"), secret);
    EXPECT_EQ(QFileInfo(elsewhere + "Segreto.qzk").permissions() & QFile::WriteOwner, 0);
}

// A save killed half-way leaves its lock and temporary file; the next look at the folder removes
// them, and nothing that a running process holds or that a save did not make.
TEST_F(SentenceFileTest, LeftoversOfAnEndedSaveGoAndNothingElse)
{
    const QByteArray ended = "999999999\nFrasilab\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const QByteArray running =
        QByteArray::number(qint64(::getpid())) + "\nFrasilab\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const QDateTime weekAgo = QDateTime::currentDateTime().addDays(-7);
    const auto aged = [&](const QString& name, const QByteArray& bytes) {
        writeFile(tmp.path(name), bytes);
        QFile f(tmp.path(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(weekAgo, QFileDevice::FileModificationTime));
    };
    writeFile(path, kNewFile);
    // An ended save: its lock and its temporary file go.
    writeFile(path + ".lock", ended);
    writeFile(path + ".Ab3xY9", kNewFile);
    // Its user's copy beside it, made long before, stays; so does a name that is not a temporary one.
    aged("Prova.qzk.backup", kNewFile);
    writeFile(tmp.path("Prova.qzk.old"), kNewFile);
    ASSERT_TRUE(QFile::link(path, tmp.path("Prova.qzk.q1w2e3")));
    // A save that is running: nothing of it is touched.
    writeFile(tmp.path("Altra.qzk"), kNewFile);
    writeFile(tmp.path("Altra.qzk.lock"), running);
    writeFile(tmp.path("Altra.qzk.Zz9Zz9"), kNewFile);
    // A lock of another machine, and a file that is no lock, stay; so does a temporary-looking
    // file without a lock.
    writeFile(tmp.path("Terza.qzk.lock"), "999999999\nFrasilab\naltra-macchina\n");
    writeFile(tmp.path("Quarta.qzk.lock"), "appunti");
    writeFile(tmp.path("Quinta.qzk.Qq1Qq1"), kNewFile);

    EXPECT_EQ(RemoveSaveLeftovers(tmp.path()), 2);
    QStringList left = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    EXPECT_EQ(left, (QStringList{"Altra.qzk", "Altra.qzk.Zz9Zz9", "Altra.qzk.lock", "Prova.qzk", "Prova.qzk.backup",
                                 "Prova.qzk.old", "Prova.qzk.q1w2e3", "Quarta.qzk.lock", "Quinta.qzk.Qq1Qq1",
                                 "Terza.qzk.lock"}));
    EXPECT_EQ(readFile(path), kNewFile);
    // A second look finds nothing more.
    EXPECT_EQ(RemoveSaveLeftovers(tmp.path()), 0);
}

TEST_F(SentenceFileTest, SentencesRoundTrip)
{
    ASSERT_TRUE(CreateSentenceFile(path).ok);
    struct Case {
        const char* line1;
        const char* line2;
        const char* stored;
        const char* read1;
        const char* read2;
        bool twoLines;
    };
    const Case cases[] = {
        {"Una riga sola", "", "Una riga sola", "Una riga sola", "", false},
        {"Prima riga", "seconda riga", "Prima riga\u00A6\u00A6seconda riga", "Prima riga", "seconda riga", true},
        {"   spazi attorno  ", "  anche qui ", "spazi attorno\u00A6\u00A6anche qui", "spazi attorno", "anche qui",
         true},
        // A second line of blanks only leaves the separator at the end.
        {"Solo la prima", "    ", "Solo la prima\u00A6\u00A6", "Solo la prima", "", true},
        // Two broken bars typed in a line split the sentence there when read back.
        {"a\u00A6\u00A6b", "c", "a\u00A6\u00A6b\u00A6\u00A6c", "a", "b\u00A6\u00A6c", true},
        {"x = y; [z]", "", "x = y; [z]", "x = y; [z]", "", false},
        {"Perché l'àncora è lì?", "", "Perché l'àncora è lì?", "Perché l'àncora è lì?", "", false},
    };
    int n = 1;
    for (const Case& c : cases) {
        ASSERT_NE(WriteSentence(path, 2, n, QString::fromUtf8(c.line1), QString::fromUtf8(c.line2)), 0);
        const QString stored = ReadSentenceValue(path, 2, n);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << n;
        const SentenceLines l = SplitSentence(stored);
        EXPECT_EQ(l.line1, QString::fromUtf8(c.read1)) << n;
        EXPECT_EQ(l.line2, QString::fromUtf8(c.read2)) << n;
        EXPECT_EQ(l.twoLines, c.twoLines) << n;
        ++n;
    }
    // The separator is stored as the two bytes A6 A6.
    EXPECT_TRUE(readFile(path).contains("2=Prima riga\xA6\xA6seconda riga\r\n"));
    EXPECT_TRUE(readFile(path).startsWith(kNewFile.left(kNewFile.indexOf("[Livello1]"))));
}

TEST_F(SentenceFileTest, CountsAndTheSixthKeyRule)
{
    ASSERT_TRUE(CreateSentenceFile(path).ok);
    for (int i = 1; i <= 5; ++i)
        WriteSentence(path, 1, i, QString("frase %1").arg(i), {});
    for (int i = 1; i <= 10; ++i)
        WriteSentence(path, 2, i, QString("frase %1").arg(i), {});
    for (int i = 1; i <= 15; ++i)
        WriteSentence(path, 3, i, QString("frase %1").arg(i), i % 2 ? QString() : QString("due"));
    EXPECT_EQ(CountSentences(path, 15), (std::array<int, 3>{5, 10, 15}));
    EXPECT_EQ(CountSentences(path, 5), (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(CountSentences(path, 10), (std::array<int, 3>{5, 10, 10}));
    EXPECT_FALSE(LevelHasSixthSentence(path, 1));
    EXPECT_TRUE(LevelHasSixthSentence(path, 2));  // ten sentences count as fifteen
    EXPECT_TRUE(LevelHasSixthSentence(path, 3));
}

TEST_F(SentenceFileTest, WritingKeepsBannerUnknownLinesAndOtherKeys)
{
    ASSERT_TRUE(CreateSentenceFile(path).ok);
    // Sentence 3 of level 2 alone, then written again: one key, the second value.
    ASSERT_NE(WriteSentence(path, 2, 3, "terza", {}), 0);
    ASSERT_NE(WriteSentence(path, 2, 3, "terza nuova", {}), 0);
    EXPECT_EQ(CountSentences(path, 15), (std::array<int, 3>{0, 1, 0}));
    EXPECT_EQ(readFile(path).count("3="), 1);
    EXPECT_EQ(ReadSentenceValue(path, 2, 3), "terza nuova");

    // A file with extra lines and blank lines between sections is read and kept as it is.
    const QByteArray hand =
        Banner() + "; una nota\r\n[Livello1]\r\nriga estranea\r\n1=prima\r\n\r\n\r\n[livello2]\r\n6=sesta\r\n";
    writeFile(path, hand);
    EXPECT_EQ(ReadSentenceValue(path, 1, 1), "prima");
    EXPECT_TRUE(LevelHasSixthSentence(path, 2));
    ASSERT_NE(WriteSentence(path, 1, 2, "seconda", {}), 0);
    EXPECT_EQ(
        readFile(path),
        Banner() +
            "; una nota\r\n[Livello1]\r\nriga estranea\r\n1=prima\r\n2=seconda\r\n\r\n\r\n[livello2]\r\n6=sesta\r\n");
    // No level sections: no sentences, nothing fails.
    writeFile(path, Banner());
    EXPECT_EQ(CountSentences(path, 15), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(ReadSentenceValue(tmp.path("manca.qzk"), 1, 1), "");
}

}  // namespace
