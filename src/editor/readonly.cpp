/*
 * Tells whether a sentence file can be rewritten by testing the file first and then its folder,
 * and tries to lift the file's own protection. Every test goes through writable(), so a probe set
 * there governs all the answers.
 */
#include "editor/readonly.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "common/fileutil.h"

namespace {

std::function<bool(const QString&)> g_probe;

bool writable(const QString& path)
{
    if (g_probe)
        return g_probe(path);
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

}  // namespace

ReadOnlyReason ReadOnlyReasonOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !writable(info.absoluteFilePath()))
        return ReadOnlyReason::File;
    return writable(info.absolutePath()) ? ReadOnlyReason::None : ReadOnlyReason::Folder;
}

bool IsReadOnly(const QString& path)
{
    return ReadOnlyReasonOf(path) != ReadOnlyReason::None;
}

// Unlike ReadOnlyReasonOf, a missing file is no reason here: only its folder is tested, as the
// write would create it.
ReadOnlyReason WriteRefusedBy(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile() && !writable(info.absoluteFilePath()))
        return ReadOnlyReason::File;
    return writable(info.absolutePath()) ? ReadOnlyReason::None : ReadOnlyReason::Folder;
}

bool ClearReadOnly(const QString& path)
{
    if (!IsReadOnly(path))
        return false;
    const QFileInfo info(path);
    if (info.isFile())
        MakeChosenFileWritable(info.absoluteFilePath(), nullptr);
    // Tested afresh, because a folder that is not writable still blocks the file.
    return IsReadOnly(path);
}

void SetWritableProbe(std::function<bool(const QString& path)> probe)
{
    g_probe = std::move(probe);
}
