#pragma once
// The editor's program-wide state and its small shared procedures.

#include <QString>
#include <functional>

// The interface language of the editor.
struct GenericBasVars {
    QString LanguageName;
    bool UseLanguageFile = false;
};

// The one instance; tests reset it with ResetGenericBas.
GenericBasVars& GenericBas();
void ResetGenericBas();

// The program folder both programs share (ends with '/').
QString GetAppFolder();

// Reads section EditorLanguage of the settings file into GenericBas; an empty setting takes the
// installer's language. Nothing is written.
void LoadLanguageSetting();
// Writes GenericBas().LanguageName as the editor's language; non-zero on success.
int SaveLanguageSetting();

// Width of a text in pixels, in the font of the control that shows it.
using TextWidth = std::function<int(const QString&)>;

// The path shortened to width: "..." replaces the end of the folder part, so that as much of
// the text after the last '/' as possible stays. When even ".../name" is too wide, the name is
// cut from its end and followed by "...". A path that fits comes back unchanged.
QString CompactPath(const QString& path, const TextWidth& width, int maxWidth);
