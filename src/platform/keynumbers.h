#pragma once
// The keys of the on-screen keyboard are numbered 0 to 62; the window and the in-program Swiss
// keyboard share the numbering. Every key has a name here, after its Swiss German legend; code and
// tables refer to a key by its name.

constexpr int KeyCount = 63;  // key numbers 0 to 62

enum KeyNumber : int {
    KeyQ = 0,
    KeyW = 1,
    KeyE = 2,
    KeyR = 3,
    KeyT = 4,
    KeyZ = 5,
    KeyU = 6,
    KeyI = 7,
    KeyO = 8,
    KeyP = 9,
    KeyA = 10,
    KeyS = 11,
    KeyD = 12,
    KeyF = 13,
    KeyG = 14,
    KeyH = 15,
    KeyJ = 16,
    KeyK = 17,
    KeyL = 18,
    KeyOUmlaut = 19,  // ö and é: which is plain and which shifted depends on the layout
    KeyLess = 20,     // < > backslash
    KeyY = 21,
    KeyX = 22,
    KeyC = 23,
    KeyV = 24,
    KeyB = 25,  // where the bottom row splits between the hands; a double-click moves the split
    KeyN = 26,
    KeyM = 27,
    KeyComma = 28,
    KeyFullStop = 29,
    KeyLeftShift = 30,
    KeyAlt = 31,
    Key0 = 32,
    Key9 = 33,
    Key8 = 34,
    KeySpace = 35,
    KeyRightShift = 36,
    KeyMenu = 37,
    KeyAltGr = 38,
    KeyRightWindows = 39,
    KeyAUmlaut = 40,    // ä and à, by the layout
    KeyDollar = 41,     // $ £ }
    KeyUUmlaut = 42,    // ü and è, by the layout
    KeyDiaeresis = 43,  // dead diaeresis, ! and ]
    KeyLeftCtrl = 44,
    Key7 = 45,
    Key6 = 46,
    KeyRightCtrl = 47,
    KeyEnterLower = 48,  // lower part of the L-shaped Enter key (the table's Enter entry)
    Key5 = 49,
    KeyApostrophe = 50,
    KeyCircumflex = 51,  // dead circumflex, grave (Shift) and tilde (AltGr)
    KeySection = 52,     // § and °
    KeyHyphen = 53,
    KeyTab = 54,
    KeyCapsLock = 55,
    KeyLeftWindows = 56,
    Key4 = 57,
    Key3 = 58,
    KeyBackspace = 59,
    Key1 = 60,
    Key2 = 61,
    KeyEnterUpper = 62,  // upper part of the Enter key (drawn only)
};
