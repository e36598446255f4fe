#include "results/reportfiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "common/programinfo.h"

namespace {

struct ReportFolder {
    QString base;
    std::unique_ptr<QTemporaryDir> dir;
    bool tried = false;
};

ReportFolder& folder()
{
    static ReportFolder f;  // removed with its files when the program ends
    return f;
}

}  // namespace

QString GetTempDir()
{
    ReportFolder& f = folder();
    if (!f.tried) {
        f.tried = true;
        const QString base = f.base.isEmpty() ? QDir::tempPath() : f.base;
        auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/Tastivia-XXXXXX"));
        if (dir->isValid())
            f.dir = std::move(dir);
    }
    if (!f.dir || !QDir(f.dir->path()).exists())
        return {};
    return f.dir->path() + QLatin1Char('/');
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
    f.tried = false;
    f.base = base;
}
