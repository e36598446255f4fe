/*
 * Turns what is typed into the name box into a user name and keeps that name, the remember flag
 * and the keyboard layout in the settings file. The text functions hold no state; loading and
 * saving share modClavo's IniManager and point it at the file first. Loading returns the name and
 * the flag but puts the layout straight into modClavo, and saving takes name and layout from
 * there, so modClavo.UserName must be set before a name is saved.
 */
#include "app/accessname.h"

#include "app/modclavo.h"
#include "common/cp1252.h"
#include "common/langtext.h"

namespace {
const QString AccessSection = QStringLiteral("AccessName");
const QString OptionsSection = QStringLiteral("Options");
}  // namespace

bool NameCharAllowed(QChar c)
{
    return c.category() != QChar::Other_Control && cp1252::codeOf(c) >= 0;
}

QString CleanNameText(const QString& text)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), MaxUserNameLength));
    for (const QChar c : text) {
        // The limit counts the characters kept, so a refused one uses up no place.
        if (out.size() >= MaxUserNameLength)
            break;
        if (NameCharAllowed(c))
            out.append(c);
    }
    return out;
}

bool NameKeyRefused(const QString& boxText, const QString& typed)
{
    return boxText.isEmpty() && typed == QLatin1String(" ");
}

QString UserNameFromBox(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        // The capital of µ is the Greek U+039C, which the code page lacks, so µ itself is kept.
        name.append(cp1252::codeOf(upper) >= 0 ? upper : c);
    }
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name[first] == QLatin1Char(' '))
        ++first;
    while (last > first && name[last - 1] == QLatin1Char(' '))
        --last;
    return name.mid(first, last - first);
}

AccessSettings LoadAccessSettings()
{
    IniManager& ini = modClavo.Settings();
    ini.setNome(SettingsFilePath(modClavo.AppFolder));
    ini.setSezione(AccessSection);
    AccessSettings s;
    s.Name = ini.Leggi(QStringLiteral("Name"), QString());
    QString remember = ini.Leggi(QStringLiteral("Remember"), QStringLiteral("0"));
    if (remember.isEmpty())
        remember = QStringLiteral("0");
    s.Remember = remember != QLatin1String("0");
    // Leggi takes no section of its own, so the switch has to come after Name and Remember are
    // read.
    ini.setSezione(OptionsSection);
    modClavo.KeyboardLayoutIndex =
        ini.Leggi(QStringLiteral("KeyboardLayout"), QStringLiteral("0")) == QLatin1String("1") ? SwissFrench
                                                                                               : SwissGerman;
    return s;
}

bool SaveAccessSettings(bool remember)
{
    IniManager& ini = modClavo.Settings();
    ini.setNome(SettingsFilePath(modClavo.AppFolder));
    return ini.writeEdits({
               {AccessSection, QStringLiteral("Remember"), remember ? QStringLiteral("1") : QStringLiteral("0")},
               {AccessSection, QStringLiteral("Name"), remember ? modClavo.UserName : QString()},
               {OptionsSection, QStringLiteral("KeyboardLayout"), QString::number(modClavo.KeyboardLayoutIndex)},
           }) != 0;
}
