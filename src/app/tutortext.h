#pragma once
// The tutor's language texts: the language file of modClavo.LanguageName in modClavo.AppFolder.

#include <QString>

// The text of key ("0001") from the tutor's current language file; see common/langtext.h.
QString GetLangText(const QString& key);
