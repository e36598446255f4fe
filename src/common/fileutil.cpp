#include "common/fileutil.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::optional<QString> g_installerLanguage;
}  // namespace

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}

QString TrimAtNul(const QString& text)
{
    const qsizetype i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

QString FileTitleNoExt(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return {};
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QChar('.'));
    return dot < 0 ? name : name.left(dot);
}

QString FileNameFromPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    if (slash < 0)
        return {};
    return path.mid(slash + 1);
}

QString InstallerLanguageFor(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::German:
        return QStringLiteral("1031");
    case QLocale::English:
        return QStringLiteral("1033");
    case QLocale::Spanish:
        return QStringLiteral("1034");
    case QLocale::French:
        return QStringLiteral("1036");
    case QLocale::Italian:
        return QStringLiteral("1040");
    default:
        return {};
    }
}

QString GetInstallerLanguage()
{
    if (g_installerLanguage)
        return *g_installerLanguage;
    return InstallerLanguageFor(QLocale::system());
}

void SetInstallerLanguageOverride(std::optional<QString> value)
{
    g_installerLanguage = std::move(value);
}
