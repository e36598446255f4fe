#pragma once
// Questions the tests ask of the key table that the programs never ask: an entry's character, the
// entry of a code, and the hand that types a key by the touch-typing rule.

#include <QChar>
#include <algorithm>
#include <array>

#include "common/cp1252.h"
#include "lessons/keytable.h"

namespace keytable {

// The character of entry i of the layout's table, as Unicode.
inline QChar entryChar(int layout, int i)
{
    return cp1252::charOf(static_cast<unsigned char>(entry(layout, i).CharCode));
}

// The first entry of the layout's table whose CharCode is code, or -1.
inline int findEntry(int layout, int code)
{
    for (int i = 0; i < EntryCount; ++i)
        if (entry(layout, i).CharCode == code)
            return i;
    return -1;
}

// Which hand types a key: true for the right hand. Defined for the character keys of the
// touch-typing rule (§, digits, letters, punctuation, accent keys); false for the others.
inline bool isRightHandKey(int key)
{
    // 7 to 0, ' ^, Z U I O P, ü ¨, H J K L, ö ä $, N M , . -
    constexpr std::array<int, 25> rightHandKeys{45, 34, 33, 32, 50, 51, 5,  6,  7,  8,  9,  42, 43,
                                                15, 16, 17, 18, 19, 40, 41, 26, 27, 28, 29, 53};
    return std::find(rightHandKeys.begin(), rightHandKeys.end(), key) != rightHandKeys.end();
}

}  // namespace keytable
