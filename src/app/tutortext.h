#pragma once
// The tutor's language texts: the language file of modClavo.LanguageName in modClavo.AppFolder.

#include <QString>

// The text of key ("0001") from the tutor's current language file; see common/langtext.h.
QString GetLangText(const QString& key);

// Path of the tutor's current language file (empty when the name may not have one).
QString TutorLanguageFilePath();

// Decides modClavo.UseLanguageFile again for modClavo.LanguageName (after a change of language).
void UpdateUseLanguageFile();
