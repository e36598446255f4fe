/*
 * Locates the help file in the program folder, judges whether it can be shown, and reads help
 * files up to a size limit. ResolveHelp runs CheckHelpFile and turns the fault into a message, so
 * a caller gets path, anchor and text in one result. ReadHelpFile repeats the folder check on its
 * own and does not rely on an earlier CheckHelpFile. Both work on the real path, with links
 * resolved. The fault texts come from one table, read either as built in or through a lookup.
 */
#include "common/help.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "common/fileutil.h"
#include "common/texttable.h"

namespace {

// The messages of a help file that cannot be shown, with the tutor's keys.
enum HelpFaultTextId : int { HelpTooLarge, HelpNotRegular, HelpOutsideFolder, HelpUnreadable, HelpFaultTextCount };

// clang-format off
constexpr TextRow<HelpFaultTextId> kHelpFaults[] = {
    {HelpTooLarge,       "0314", "Il file della guida è troppo grande:"},
    {HelpNotRegular,     "0315", "Il file della guida non è un file normale:"},
    {HelpOutsideFolder,  "0316", "Il file della guida rimanda fuori dalla cartella del programma:"},
    {HelpUnreadable,     "0317", "Impossibile leggere il file della guida:"},
};
// clang-format on
static_assert(ListsEveryIdInOrder(kHelpFaults, HelpFaultTextCount));

// TextOf turns a table row into its text, so the built-in and the looked-up texts share one
// mapping of rows to fields.
template <typename TextOf>
HelpFaultTexts helpFaultTexts(const TextOf& textOf)
{
    // Filled by position, in the order of the fields of HelpFaultTexts: all are QString, so two
    // swapped entries would still compile and show the wrong message.
    return {textOf(kHelpFaults[HelpTooLarge]), textOf(kHelpFaults[HelpNotRegular]),
            textOf(kHelpFaults[HelpOutsideFolder]), textOf(kHelpFaults[HelpUnreadable])};
}

}  // namespace

HelpFaultTexts DefaultHelpFaultTexts()
{
    return helpFaultTexts(BuiltInText);
}

HelpFaultTexts LookedUpHelpFaultTexts(const std::function<QString(const QString& key)>& lookup)
{
    return helpFaultTexts(LookedUpBy(lookup));
}

HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText,
                        const HelpFaultTexts& faultTexts, QChar separator)
{
    HelpRequest r;
    r.path = appFolder + QLatin1String(HelpFileName);
    r.fault = CheckHelpFile(appFolder, r.path);
    r.found = r.fault == HelpFault::None;
    // Topic 1001 gives the anchor "1001"; 0 or a negative topic leaves it empty, which means the
    // start topic.
    if (topic > 0)
        r.anchor = QString::number(topic);
    QString text = helpMissingText;
    switch (r.fault) {
    case HelpFault::TooLarge:
        text = faultTexts.tooLarge;
        break;
    case HelpFault::NotRegular:
        text = faultTexts.notRegular;
        break;
    case HelpFault::OutsideFolder:
        text = faultTexts.outsideFolder;
        break;
    case HelpFault::Unreadable:
        text = faultTexts.unreadable;
        break;
    // Both keep helpMissingText, so message is filled even when found is true.
    case HelpFault::None:
    case HelpFault::Missing:
        break;
    }
    r.message = text + separator + QLatin1String(HelpFileName);
    return r;
}

namespace {

// Missing or OutsideFolder when path has no real path inside folder.
HelpFault RealPathInFolder(const QString& folder, const QString& path, QString& real)
{
    if (RealPathInside(folder, path, &real))
        return HelpFault::None;
    // A filled real means that the path did resolve, but to a place outside folder.
    return real.isEmpty() ? HelpFault::Missing : HelpFault::OutsideFolder;
}

}  // namespace

HelpFault CheckHelpFile(const QString& folder, const QString& path)
{
    QString real;
    if (const HelpFault fault = RealPathInFolder(folder, path, real); fault != HelpFault::None)
        return fault;
    struct stat st {};
    if (::stat(QFile::encodeName(real).constData(), &st) != 0)
        return HelpFault::Missing;
    // The type is judged before the size, so a folder or a device counts as NotRegular whatever
    // size it reports.
    if (!S_ISREG(st.st_mode))
        return HelpFault::NotRegular;
    // The limit itself still passes: 16777216 bytes are accepted, one more is TooLarge.
    if (st.st_size > HelpFileLimit)
        return HelpFault::TooLarge;
    return FileExists(real) ? HelpFault::None : HelpFault::Unreadable;
}

std::optional<QByteArray> ReadHelpFile(const QString& folder, const QString& path)
{
    QString real;
    if (RealPathInFolder(folder, path, real) != HelpFault::None)
        return std::nullopt;
    // No link followed: none can have been put in its place since.
    return ReadRegularFile(real, HelpFileLimit, false);
}
