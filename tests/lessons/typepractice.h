#pragma once
// Types the practice text into the main window's typing box with the keys of the chosen Swiss
// layout, as a keyboard with the given keymap sends them: line feeds are skipped, carriage
// returns are Enter, every other character is its key (or its dead key and letter).

#include "app/modclavo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/typingbox.h"
#include "support/swisskeys.h"

// beforeKey() runs before each character (a test clock moves on there).
template <typename BeforeKey>
void TypePracticeText(frmClavo& w, testutil::Keymap keymap, BeforeKey beforeKey)
{
    const QString text = modClavo.PracticeText;
    for (const QChar c : text) {
        if (c == QChar(10))
            continue;
        beforeKey();
        testutil::TypeSwissChar(w.txtInput, c, modClavo.KeyboardLayoutIndex, keymap);
    }
}
