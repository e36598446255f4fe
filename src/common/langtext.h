#pragma once
// Interface texts from language files: <program folder>Lang/<language>.lng, section "Strings",
// four-digit keys ("0001"), plus InfoAuthor and MailAuthor. Shared by the tutor and the editor;
// each program passes its own program folder and language name. The tutor's windows call the
// one-argument GetLangText(key) of app/tutortext.h, which takes both from modClavo.

#include <QString>
#include <functional>

// The language file of languageName in appFolder (which ends with '/'): "Lang/<name>.lng", the
// file name matched without regard to case. Empty when the name is empty or holds a path
// separator, ".." or a NUL, i.e. when the language has no file it may use. The path returned
// need not exist.
QString LanguageFilePath(const QString& appFolder, const QString& languageName);

// Whether the language file of languageName exists as a regular file the profile reader reads
// (no larger than profile::kFileLimit): the value of UseLanguageFile when a language is chosen.
bool LanguageFileExists(const QString& appFolder, const QString& languageName);

// Reads key of section from a profile file the way the language texts are read: at most 511
// characters, the empty text for a missing file, section or key.
QString ReadProfileString(const QString& file, const QString& section, const QString& key);

// The text of key in section "Strings" of the language file, without leading and trailing
// blanks; the empty text for a missing file, section or key and on any failure.
QString GetLangText(const QString& appFolder, const QString& languageName, const QString& key);

// Called with the key of every GetLangText call, file or not (tests collect the keys the windows
// read); an empty function watches nothing.
void SetLangTextObserver(std::function<void(const QString& key)> observer);

// Texts of the code both programs share: the file code's failure reasons.
enum class SharedTextId {
    FileInUse,       // "File in uso:", a blank and the path follow: another running program holds its lock
    NotRegularFile,  // "non è un file regolare", after the path and ": "
    BadLockFile,     // a lock file that names no running program and cannot be removed
    UnknownError,
    NoFolder,              // "Cartella inesistente:", a blank and the folder follow
    NotAFile,              // "Non è un file:", a blank and the path follow
    ReadOnlyFile,          // "File di sola lettura:", a blank and the path follow
    LinkOfOtherUser,       // after the link's path and ": ": a link another user owns, not followed
    ProgramFolderChanged,  // after the folder and ": ": it was moved or replaced since the start
};
constexpr int SharedTextCount = 9;

// Each program installs the lookup of its interface language: the text of a key from the
// language file in use, or the empty text when none is in use or the file lacks the key. An empty
// function removes it.
void SetSharedTextLookup(std::function<QString(const QString& key)> lookup);

// The text through the installed lookup; the built-in Italian text without a lookup or when the
// lookup gives the empty text, so that a reason is never lost.
QString SharedText(SharedTextId id);

// The language name for an installer language identifier: the name of the number's row in
// InterfaceLanguages (common/interfacelanguages.h), Italian for any other text.
QString LanguageNameFromInstaller(const QString& installerLanguage);

// The interface language chosen at start.
struct LanguageChoice {
    QString LanguageName;
    bool UseLanguageFile = false;
};

// Reads CurrentLanguage from section of the settings file iniPath; when empty, takes the
// installer's language (LanguageNameFromInstaller); then decides UseLanguageFile.
LanguageChoice ChooseLanguage(const QString& iniPath, const QString& section, const QString& appFolder,
                              const QString& installerLanguage);

// The settings file both programs share: <appFolder>Tastivia.ini.
QString SettingsFilePath(const QString& appFolder);

// The editor's language in section EditorLanguage of the settings file. Load takes the installer
// language (GetInstallerLanguage) when the section has none. Save returns non-zero on success.
LanguageChoice LoadLanguageSetting(const QString& appFolder, const QString& installerLanguage);
int SaveLanguageSetting(const QString& appFolder, const QString& languageName);
