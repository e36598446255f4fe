#pragma once
// The keys of the on-screen keyboard are numbered 0 to 62; the window and the in-program Swiss
// keyboard share the numbering. The keys that code refers to by role have a name here.

constexpr int KeyCount = 63;  // key numbers 0 to 62

enum KeyNumber : int {
    KeyE = 2,
    KeyA = 10,
    KeyLess = 20,   // < > backslash
    KeySplit = 25,  // B, where the bottom row splits between the hands; a double-click moves the split
    KeyLeftShift = 30,
    KeyAlt = 31,
    KeySpace = 35,
    KeyRightShift = 36,
    KeyMenu = 37,
    KeyAltGr = 38,
    KeyRightWindows = 39,
    KeyLeftCtrl = 44,
    KeyDiaeresis = 43,  // dead diaeresis, ! and ]
    KeyRightCtrl = 47,
    KeyEnterLower = 48,  // lower part of the L-shaped Enter key (the table's Enter entry)
    KeyApostrophe = 50,
    KeyCircumflex = 51,  // dead circumflex, grave (Shift) and tilde (AltGr)
    KeySection = 52,     // § and °
    KeyTab = 54,
    KeyCapsLock = 55,
    KeyLeftWindows = 56,
    KeyBackspace = 59,
    KeyEnterUpper = 62,  // upper part of the Enter key (drawn only)
};
