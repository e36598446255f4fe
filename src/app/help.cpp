#include "app/help.h"

#include <QFileInfo>

namespace {
// A readable regular file (a folder or a FIFO is not one).
bool helpFileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}
}  // namespace

HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText)
{
    HelpRequest r;
    r.path = appFolder + QLatin1String(HelpFileName);
    r.found = helpFileExists(r.path);
    if (topic > 0)
        r.anchor = QString::number(topic);
    r.message = helpMissingText + QLatin1Char(' ') + QLatin1String(HelpFileName);
    return r;
}
