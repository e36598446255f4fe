#include "results/reportfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "common/programinfo.h"

namespace {

struct ReportFolder {
    QString base;
    std::unique_ptr<QTemporaryDir> dir;
    ReportFailure failure;  // of the last attempt that made no folder
};

ReportFolder& folder()
{
    static ReportFolder f;  // removed with its files when the program ends
    return f;
}

// The user's temporary folder as TMPDIR names it (else /tmp), made absolute but not resolved: one
// that is missing or no folder fails under its own name with its cause, never in the root.
QString userTempFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(QDir().absoluteFilePath(named.isEmpty() ? QStringLiteral("/tmp") : named));
}

}  // namespace

QString GetTempDir()
{
    ReportFolder& f = folder();
    if (!f.dir || !QDir(f.dir->path()).exists()) {
        f.dir.reset();
        const QString base = f.base.isEmpty() ? userTempFolder() : f.base;
        auto dir = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + ProductName + QStringLiteral("-XXXXXX"));
        if (!dir->isValid()) {
            f.failure = {base, dir->errorString()};
            return {};
        }
        f.dir = std::move(dir);
        f.failure = {};
    }
    return f.dir->path() + QLatin1Char('/');
}

ReportFailure ReportTempDirFailure()
{
    return folder().failure;
}

QString ReportFailureText(const QString& lead, const ReportFailure& failure)
{
    return lead + QLatin1Char('\n') + failure.path + QLatin1Char('\n') + failure.error;
}

QString SafePdfFileName(const QString& userName)
{
    QString name = userName.isEmpty() ? ProductName : userName;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    for (QChar& c : name) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    return name + QStringLiteral(".pdf");
}

QString ReportPdfPath(const QString& userName)
{
    const QString dir = GetTempDir();
    return dir.isEmpty() ? QString() : dir + SafePdfFileName(userName);
}

void ResetReportTempDir(const QString& base)
{
    ReportFolder& f = folder();
    f.dir.reset();
    f.failure = {};
    f.base = base;
}
