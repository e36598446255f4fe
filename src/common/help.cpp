#include "common/help.h"

#include "common/fileutil.h"

HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText)
{
    HelpRequest r;
    r.path = appFolder + QLatin1String(HelpFileName);
    r.found = FileExists(r.path);
    if (topic > 0)
        r.anchor = QString::number(topic);
    r.message = helpMissingText + QLatin1Char(' ') + QLatin1String(HelpFileName);
    return r;
}
