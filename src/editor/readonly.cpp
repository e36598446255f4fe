#include "editor/readonly.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {

std::function<bool(const QString&)> g_probe;

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

}  // namespace

bool IsReadOnly(const QString& path)
{
    if (g_probe)
        return g_probe(path);
    const QFileInfo info(path);
    return !info.isFile() || !writable(info.absoluteFilePath()) || !writable(info.absolutePath());
}

bool ClearReadOnly(const QString& path)
{
    if (!IsReadOnly(path))
        return false;
    const QFileInfo info(path);
    if (info.isFile())
        QFile::setPermissions(info.absoluteFilePath(), QFile::permissions(info.absoluteFilePath()) | QFile::WriteOwner);
    return IsReadOnly(path);
}

void SetReadOnlyProbe(std::function<bool(const QString& path)> probe)
{
    g_probe = std::move(probe);
}
