/*
 * Holds the editor's language in one program-wide variable and shortens paths for display. Loading
 * the setting fills that variable first, then loads Qt's translation from it and registers a
 * lookup that reads it again for each shared text. CompactPath gives up the end of the folder part
 * first and cuts the name only when that is not enough.
 */
#include "editor/genericbas.h"

#include "common/appfolder.h"
#include "common/fileutil.h"
#include "common/langtext.h"
#include "common/qttranslation.h"

namespace {
GenericBasVars g_vars;
const QString kEllipsis = QStringLiteral("...");
}  // namespace

GenericBasVars& GenericBas()
{
    return g_vars;
}

void ResetGenericBas()
{
    g_vars = GenericBasVars{};
}

QString GetAppFolder()
{
    return ResolveAppFolder();
}

void LoadLanguageSetting()
{
    // The two arguments select the shared function, not this one again; SaveLanguageSetting does
    // the same.
    const LanguageChoice choice = ::LoadLanguageSetting(GetAppFolder(), GetInstallerLanguage());
    g_vars.LanguageName = choice.LanguageName;
    g_vars.UseLanguageFile = choice.UseLanguageFile;
    // Has to follow the two assignments, whose values it uses.
    LoadQtTranslation(g_vars.LanguageName, g_vars.UseLanguageFile);
    // The shared code's texts follow the language in use, after a change too.
    SetSharedTextLookup([](const QString& key) {
        return g_vars.UseLanguageFile ? GetLangText(GetAppFolder(), g_vars.LanguageName, key) : QString();
    });
}

int SaveLanguageSetting()
{
    return ::SaveLanguageSetting(GetAppFolder(), g_vars.LanguageName);
}

QString CompactPath(const QString& path, const TextWidth& width, int maxWidth)
{
    if (!width || width(path) <= maxWidth)
        return path;
    const qsizetype slash = path.lastIndexOf(QChar('/'));
    const QString tail = slash < 0 ? path : path.mid(slash);  // "/name"
    if (slash > 0) {
        // Longest start of the folder part that still fits in front of "...".
        qsizetype lo = 0;
        qsizetype hi = slash - 1;
        // -1 means that not even ".../name" fits, while 0 means that it fits with no folder start
        // before it.
        qsizetype best = -1;
        while (lo <= hi) {
            const qsizetype mid = (lo + hi) / 2;
            // At one pixel a character and maxWidth 12, "/home/docs/a.txt" keeps 3 characters of
            // its folder: "/ho.../a.txt".
            if (width(path.left(mid) + kEllipsis + tail) <= maxWidth) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best >= 0)
            return path.left(best) + kEllipsis + tail;
    }
    // The name alone is too wide: keep its start.
    const QString head = slash < 0 ? QString() : kEllipsis + QChar('/');
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    // Shortens the name one character at a time; if none can stay, "..." is returned even when it
    // is wider than maxWidth.
    qsizetype keep = name.size();
    while (keep > 0 && width(head + name.left(keep) + kEllipsis) > maxWidth)
        --keep;
    return keep > 0 ? head + name.left(keep) + kEllipsis : kEllipsis;
}
