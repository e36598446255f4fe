/*
 * Checks how a report gets its path: a user name is turned into a file name, and that name is put
 * into a temporary folder made for the run. The folder is shared state behind GetTempDir and
 * ReportPdfPath. ResetReportTempDir drops it and sets where the next one is made; without an
 * argument that is the user's temporary folder. Each test that touches the folder therefore ends
 * with a plain reset, so that later tests do not inherit its base. Failures come back as empty
 * paths, with the cause in ReportTempDirFailure.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>

#include "results/reportfiles.h"
#include "support/testutil.h"

TEST(SafePdfFileName, KeepsTheNameInsideItsFolder)
{
    struct Case {
        const char* name;
        const char* file;
    };
    // Leading dots, slashes, backslashes and control characters each become one underscore, so
    // "../X" gives three of them before the X. A dot further in stays, as in "MR. X", and an empty
    // name falls back to Tastivia.
    const Case cases[] = {
        {"", "Tastivia.pdf"},     {"ANNA", "ANNA.pdf"},   {"../X", "___X.pdf"},       {"A/B", "A_B.pdf"},
        {".", "_.pdf"},           {"..", "__.pdf"},       {".HIDDEN", "_HIDDEN.pdf"}, {"A\\B", "A_B.pdf"},
        {"A\tB\nC", "A_B_C.pdf"}, {"MR. X", "MR. X.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafePdfFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
    EXPECT_EQ(SafePdfFileName(QStringLiteral("JOSÉ")), QString::fromUtf8("JOSÉ.pdf"));
}

TEST(GetTempDir, OnePrivateFolderPerRun)
{
    testutil::TempFolder base;
    ResetReportTempDir(base.path());
    const QString dir = GetTempDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(dir.endsWith('/'));
    EXPECT_TRUE(dir.startsWith(base.path()));
    // No permission bit for group or others may be set: the folder is for its owner alone.
    EXPECT_EQ(QFileInfo(dir).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(GetTempDir(), dir);  // made once
    EXPECT_EQ(ReportPdfPath(QStringLiteral("../ANNA")), dir + "___ANNA.pdf");

    ResetReportTempDir(base.path());
    EXPECT_FALSE(QDir(dir).exists());  // the old folder goes with its files
    ResetReportTempDir();
}

TEST(GetTempDir, NoFolderGivesNoPath)
{
    testutil::TempFolder base;
    const QString file = base.path("plain-file");
    testutil::writeFile(file, "x");
    ResetReportTempDir(file);  // a folder cannot be made inside a file
    EXPECT_EQ(GetTempDir(), QString());
    EXPECT_EQ(ReportPdfPath(QStringLiteral("ANNA")), QString());
    EXPECT_EQ(ReportTempDirFailure().path, file);
    EXPECT_EQ(ReportTempDirFailure().error, qt_error_string(ENOTDIR));
    ResetReportTempDir();
}

TEST(GetTempDir, AFolderRemovedSinceIsMadeAgain)
{
    testutil::TempFolder base;
    ResetReportTempDir(base.path());
    const QString first = GetTempDir();
    // Removes the folder behind the code's back, so the next GetTempDir must notice that its
    // remembered path is gone.
    ASSERT_TRUE(QDir(first).removeRecursively());
    const QString second = GetTempDir();
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(QDir(second).exists());
    EXPECT_TRUE(ReportTempDirFailure().error.isEmpty());
    ResetReportTempDir();
}

// The user's temporary folder comes from TMPDIR: the report folder is made in it, and one that is
// missing or a file fails under its own name with its cause; never in the root.
TEST(GetTempDir, TmpdirThatIsNoFolderFailsWithItsCause)
{
    testutil::TempFolder base;
    testutil::writeFile(base.path("plain-file"), "x");
    struct Case {
        QString tmpdir;
        int error;  // 0: the folder is made in tmpdir
    };
    const Case cases[] = {
        {base.path("missing"), ENOENT},
        {base.path("plain-file"), ENOTDIR},
        {base.path(), 0},
    };
    const QByteArray saved = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpdir.toStdString());
        // Set before the reset, so that the folder asked for next is made under this case's
        // TMPDIR.
        qputenv("TMPDIR", c.tmpdir.toUtf8());
        ResetReportTempDir();
        const QString path = ReportPdfPath(QStringLiteral("ANNA"));
        // cleanPath drops a trailing slash, so the comparisons below do not depend on how the path
        // was written.
        const QString folder = QDir::cleanPath(c.tmpdir);
        if (c.error == 0) {
            EXPECT_TRUE(path.startsWith(folder + QStringLiteral("/Tastivia-"))) << path.toStdString();
            EXPECT_TRUE(QFileInfo(path).dir().exists());
        } else {
            EXPECT_EQ(path, QString());
            EXPECT_EQ(ReportTempDirFailure().path, folder);
            EXPECT_EQ(ReportTempDirFailure().error, qt_error_string(c.error));
        }
    }
    qputenv("TMPDIR", saved);
    ResetReportTempDir();
}
