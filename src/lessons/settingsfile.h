#pragma once
// The tutor's settings in Tastivia.ini (sections Options and Language). Reading fills the
// program-wide state in modClavo and returns the main window's own display settings, which the
// window applies; writing takes them back from the window.

#include <QString>

// Main-window settings kept in section Options.
struct MainWindowSettings {
    bool ErgonomicSplit = false;  // Ergonomic: the alternative finger split of the bottom row
    bool FingerMapOn = true;      // KeyMap: keys coloured by finger
    bool HighlightKeys = true;    // Highlight: frames around the keys to press
    bool SimpleKeyboard = false;  // SimpleKeyb: flat keyboard instead of the 3-D one
    int LevelCategory = 0;        // Category: 1 expert, anything else beginner; the window selects
                                  // optLevel(LevelCategory), whose click sets modClavo's level state

    bool operator==(const MainWindowSettings&) const = default;
};

// Everything LoadSettings reads.
struct TutorSettings {
    QString LanguageName;
    bool UseLanguageFile = false;
    bool SoundOn = true;
    int ColorTheme = 0;
    MainWindowSettings Window;
};

// Reads the settings file iniPath; appFolder locates the language files and installerLanguage is
// the installer's language identifier used when no language is stored. Missing file, key or an
// empty value: the defaults.
TutorSettings ReadTutorSettings(const QString& iniPath, const QString& appFolder, const QString& installerLanguage);

// Writes Options (Ergonomic, Song, KeyMap, Highlight, SimpleKeyb, BackColor, Category) then
// Language/CurrentLanguage, in this order, in one write: all of them or, on a failure, none.
// Returns false when the write failed (the caller goes on with its values in memory).
bool WriteTutorSettings(const QString& iniPath, const TutorSettings& settings);

// The main window's load: reads <AppFolder>Tastivia.ini, sets modClavo.LanguageName,
// UseLanguageFile, SoundOn and ColorTheme, and returns the window's settings.
MainWindowSettings LoadSettings();

// The main window's unload: writes the window's settings (its LevelCategory is not used) with
// modClavo.SoundOn, ColorTheme, LevelCategory and LanguageName. A failed write is not reported to the user.
bool SaveSettings(const MainWindowSettings& window);

// True when the settings file does not exist yet (the program's first run).
bool IsFirstRun();
