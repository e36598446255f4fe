/*
 * Searches the InterfaceLanguages table by name, locale or number; the three functions differ only
 * in the test they pass to find.
 */
#include "common/interfacelanguages.h"

#include <algorithm>
#include <iterator>

namespace {

template <typename Match>
const InterfaceLanguage* find(const Match& match)
{
    // The result points into the constant table, so it stays valid for the whole run and is not to
    // be freed.
    const auto* row = std::find_if(std::begin(InterfaceLanguages), std::end(InterfaceLanguages), match);
    return row == std::end(InterfaceLanguages) ? nullptr : row;
}

}  // namespace

const InterfaceLanguage* LanguageNamed(const QString& name)
{
    return find(
        [&name](const InterfaceLanguage& l) { return name.compare(QLatin1String(l.name), Qt::CaseInsensitive) == 0; });
}

const InterfaceLanguage* LanguageOfLocale(QLocale::Language language)
{
    return find([language](const InterfaceLanguage& l) { return l.locale == language; });
}

const InterfaceLanguage* LanguageNumbered(const QString& number)
{
    // Compared as text: "1031" finds German, "01031" finds nothing.
    return find([&number](const InterfaceLanguage& l) { return number == QLatin1String(l.number); });
}
