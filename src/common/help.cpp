#include "common/help.h"

#include <QFileInfo>

#include "common/fileutil.h"

HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText)
{
    HelpRequest r;
    r.path = appFolder + QLatin1String(HelpFileName);
    // Only a file the help window can show counts as found.
    r.found = ReadHelpFile(appFolder, r.path).has_value();
    if (topic > 0)
        r.anchor = QString::number(topic);
    r.message = helpMissingText + QLatin1Char(' ') + QLatin1String(HelpFileName);
    return r;
}

std::optional<QByteArray> ReadHelpFile(const QString& folder, const QString& path)
{
    // Links followed on both sides, so that nothing leads out of the folder.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !real.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    // No link followed: none can have been put in its place since.
    return ReadRegularFile(real, HelpFileLimit, false);
}
