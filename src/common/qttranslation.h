#pragma once
// Qt's own texts (message-box buttons, file dialogs) in the interface language: Qt's translation
// qtbase_<code>.qm from Qt's translations folder, installed for the whole program. Both programs
// call LoadQtTranslation when the interface language is chosen at start and after every change.

#include <QString>

// The code of Qt's translation for the interface language in use: the built-in language's ("it")
// without a language file, else the code of the language's row in InterfaceLanguages
// (common/interfacelanguages.h; letter case ignored, as file names are matched); empty for the
// language of any other file, which keeps Qt's English.
QString QtTranslationCode(const QString& languageName, bool useLanguageFile);

// Qt's translations folder.
QString QtTranslationsFolder();

// Replaces the Qt translation installed before by the one for the interface language, read from
// folder. False when the language has none or its file cannot be loaded: Qt's English texts
// are used then.
bool LoadQtTranslation(const QString& languageName, bool useLanguageFile,
                       const QString& folder = QtTranslationsFolder());

// The code of the Qt translation installed now; empty for none.
QString InstalledQtTranslation();
