/*
 * Moves the tutor's settings between the ini file, the program-wide state in modClavo and the main
 * window. ReadTutorSettings and WriteTutorSettings work on a plain TutorSettings and a given path,
 * while LoadSettings and SaveSettings wrap them and copy the values to and from modClavo.
 * modClavo.AppFolder must be set before the wrappers or IsFirstRun run, since the ini path is
 * built from it. IsFirstRun tests just for the file, so its answer is meant for the time before
 * the first save.
 */
#include "lessons/settingsfile.h"

#include <optional>

#include "app/modclavo.h"
#include "app/tutortext.h"
#include "common/fileutil.h"
#include "common/inimanager.h"
#include "common/langtext.h"
#include "common/profilenumber.h"
#include "common/qttranslation.h"

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kLanguage = QStringLiteral("Language");

// Reads a key whose empty value counts as its default.
QString readOr(const IniManager& ini, const QString& key, const QString& defaultValue)
{
    const QString value = ini.Leggi(key, defaultValue);
    return value.isEmpty() ? defaultValue : value;
}

// A 16-bit setting; nothing for text that is no number or out of range.
std::optional<int> toInt16(const QString& value)
{
    return ProfileWholeNumber(value, -32768, 32767);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

TutorSettings ReadTutorSettings(const QString& iniPath, const QString& appFolder, const QString& installerLanguage)
{
    TutorSettings s;
    // UseLanguageFile has no key of its own: it is worked out anew here on each read, and
    // WriteTutorSettings stores the language name alone.
    const LanguageChoice language = ChooseLanguage(iniPath, kLanguage, appFolder, installerLanguage);
    s.LanguageName = language.LanguageName;
    s.UseLanguageFile = language.UseLanguageFile;

    IniManager ini;
    ini.setNome(iniPath);
    ini.setSezione(kOptions);
    // The on/off keys compare text, so anything but exactly "0" counts as on, "00" included.
    s.Window.ErgonomicSplit = readOr(ini, QStringLiteral("Ergonomic"), QStringLiteral("0")) != QLatin1String("0");
    s.SoundOn = readOr(ini, QStringLiteral("Song"), QStringLiteral("1")) != QLatin1String("0");
    s.Window.FingerMapOn = readOr(ini, QStringLiteral("KeyMap"), QStringLiteral("1")) != QLatin1String("0");
    s.Window.HighlightKeys = readOr(ini, QStringLiteral("Highlight"), QStringLiteral("1")) != QLatin1String("0");

    // No range check: a theme outside 0 to 10 stays until the theme icon cycles it back.
    s.ColorTheme = toInt16(readOr(ini, QStringLiteral("BackColor"), QStringLiteral("0"))).value_or(0);
    // Just the text "1" means expert, so "01" gives beginner. WriteTutorSettings stores the level
    // as a number, which must stay 1 for expert to be read back.
    s.Window.LevelCategory = readOr(ini, QStringLiteral("Category"), QStringLiteral("0")) == QLatin1String("1")
                                 ? LevelExpert
                                 : LevelBeginner;
    // Read as a number, unlike the other switches: text that is no number turns the flat keyboard
    // off here, where for them it means on.
    s.Window.SimpleKeyboard = toInt16(readOr(ini, QStringLiteral("SimpleKeyb"), QStringLiteral("0"))).value_or(0) != 0;
    return s;
}

bool WriteTutorSettings(const QString& iniPath, const TutorSettings& s)
{
    IniManager ini;
    ini.setNome(iniPath);
    return ini.writeEdits({
               {kOptions, QStringLiteral("Ergonomic"), flag(s.Window.ErgonomicSplit)},
               {kOptions, QStringLiteral("Song"), flag(s.SoundOn)},
               {kOptions, QStringLiteral("KeyMap"), flag(s.Window.FingerMapOn)},
               {kOptions, QStringLiteral("Highlight"), flag(s.Window.HighlightKeys)},
               {kOptions, QStringLiteral("SimpleKeyb"), flag(s.Window.SimpleKeyboard)},
               {kOptions, QStringLiteral("BackColor"), QString::number(s.ColorTheme)},
               {kOptions, QStringLiteral("Category"), QString::number(s.Window.LevelCategory)},
               {kLanguage, QStringLiteral("CurrentLanguage"), s.LanguageName},
           }) != 0;
}

MainWindowSettings LoadSettings()
{
    const TutorSettings s =
        ReadTutorSettings(SettingsFilePath(modClavo.AppFolder), modClavo.AppFolder, GetInstallerLanguage());
    // Both language fields must be in place before LoadQtTranslation, which is passed them from
    // modClavo.
    modClavo.LanguageName = s.LanguageName;
    modClavo.UseLanguageFile = s.UseLanguageFile;
    LoadQtTranslation(modClavo.LanguageName, modClavo.UseLanguageFile);
    // The shared code's texts follow the language in use, after a change too.
    SetSharedTextLookup([](const QString& key) { return modClavo.UseLanguageFile ? GetLangText(key) : QString(); });
    modClavo.SoundOn = s.SoundOn;
    modClavo.ColorTheme = s.ColorTheme;
    // The level travels just in the returned struct; modClavo.LevelCategory is not set here, yet
    // SaveSettings reads it from there.
    return s.Window;
}

bool SaveSettings(const MainWindowSettings& window)
{
    TutorSettings s;
    s.Window = window;
    // Replaces the level copied from the window in the line before, so modClavo's level is the one
    // stored.
    s.Window.LevelCategory = modClavo.LevelCategory;
    s.SoundOn = modClavo.SoundOn;
    s.ColorTheme = modClavo.ColorTheme;
    s.LanguageName = modClavo.LanguageName;
    return WriteTutorSettings(SettingsFilePath(modClavo.AppFolder), s);
}

bool IsFirstRun()
{
    return !FileExists(SettingsFilePath(modClavo.AppFolder));
}
