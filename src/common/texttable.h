#pragma once
// Tables of interface texts: one row a text, with its name, its key in the language files and its
// built-in Italian text. tools/lang/make_lng.py reads every table of TextRow rows and holds each
// row's Italian against the Italian of its key in tools/lang/texts-*.txt.

#include <QString>
#include <array>
#include <cstddef>

template <typename Id>
struct TextRow {
    Id id;
    const char* key;      // four digits: the key in section Strings of a language file
    const char* italian;  // UTF-8
};

// Whether rows name the ids 0 to count - 1 in this order, each with a four-digit key: a table
// checked by static_assert fails to build when a row is missing, left over or out of place.
template <typename Id, std::size_t N>
constexpr bool ListsEveryIdInOrder(const TextRow<Id> (&rows)[N], std::size_t count)
{
    if (N != count)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(rows[i].id) != i)
            return false;
        const char* key = rows[i].key;
        for (int d = 0; d < 4; ++d) {
            if (key[d] < '0' || key[d] > '9')
                return false;
        }
        if (key[4] != '\0')
            return false;
    }
    return true;
}

// The keys of the rows, by id.
template <typename Id, std::size_t N>
constexpr std::array<const char*, N> TextKeys(const TextRow<Id> (&rows)[N])
{
    std::array<const char*, N> keys{};
    for (std::size_t i = 0; i < N; ++i)
        keys[i] = rows[i].key;
    return keys;
}

// The built-in text of a row.
template <typename Id>
QString ItalianText(const TextRow<Id>& row)
{
    return QString::fromUtf8(row.italian);
}

// The key of a row as a text.
template <typename Id>
QString KeyText(const TextRow<Id>& row)
{
    return QString::fromLatin1(row.key);
}

// A row's built-in text, for the functions that fill a set of texts from a table.
inline constexpr auto BuiltInText = [](const auto& row) { return ItalianText(row); };

// A row's text through lookup of its key; lookup must outlive what this returns.
template <typename Lookup>
auto LookedUpBy(const Lookup& lookup)
{
    return [&lookup](const auto& row) { return lookup(KeyText(row)); };
}

// f(row) for every row, by id.
template <typename Id, std::size_t N, typename F>
std::array<QString, N> RowTexts(const TextRow<Id> (&rows)[N], const F& f)
{
    std::array<QString, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = f(rows[i]);
    return texts;
}

// The keys of the rows as texts, by id.
template <typename Id, std::size_t N>
std::array<QString, N> KeyTexts(const TextRow<Id> (&rows)[N])
{
    return RowTexts(rows, [](const TextRow<Id>& row) { return KeyText(row); });
}

// The built-in texts of the rows, by id.
template <typename Id, std::size_t N>
std::array<QString, N> ItalianTexts(const TextRow<Id> (&rows)[N])
{
    return RowTexts(rows, BuiltInText);
}

// The texts of the rows' keys through lookup, by id.
template <typename Id, std::size_t N, typename Lookup>
std::array<QString, N> LookedUpTexts(const TextRow<Id> (&rows)[N], const Lookup& lookup)
{
    return RowTexts(rows, LookedUpBy(lookup));
}
