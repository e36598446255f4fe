#pragma once
// The interface languages, one row each: the built-in Italian first, then the languages of the
// shipped language files. tools/lang/make_lng.py reads the rows too.

#include <QLocale>
#include <QString>

struct InterfaceLanguage {
    const char* name;          // its language file Lang/<name>.lng, the name the settings keep
    const char* code;          // Qt's translation qtbase_<code>.qm, the column of tools/lang/texts-*.txt
    QLocale::Language locale;  // the language of a system locale that starts the programs in it
    const char* number;        // the installer's language number
};

// clang-format off
inline constexpr InterfaceLanguage InterfaceLanguages[] = {
    {"Italian", "it", QLocale::Italian, "1040"},
    {"German",  "de", QLocale::German,  "1031"},
    {"English", "en", QLocale::English, "1033"},
    {"Spanish", "es", QLocale::Spanish, "1034"},
    {"French",  "fr", QLocale::French,  "1036"},
};
// clang-format on

// The language of the built-in texts.
inline constexpr const InterfaceLanguage& BuiltInLanguage = InterfaceLanguages[0];

// The row of a language name (letter case ignored, as file names are matched), of a locale's
// language, of an installer number; nullptr for none.
const InterfaceLanguage* LanguageNamed(const QString& name);
const InterfaceLanguage* LanguageOfLocale(QLocale::Language language);
const InterfaceLanguage* LanguageNumbered(const QString& number);
