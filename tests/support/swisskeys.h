#pragma once
// Types characters as the physical keys of a Swiss layout: each key event carries the key's X key
// code, with Shift, AltGr and dead keys pressed before it, and the Qt key, text and modifiers that
// the window system reports for that key on a US or on a Swiss keymap.

#include <QApplication>
#include <QChar>
#include <QHash>
#include <QKeyEvent>
#include <QString>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/keynumbers.h"
#include "platform/swisskeyboard.h"

namespace testutil {

// The window system's keymap: on a US one the right Alt key reports Alt and every key its US
// character; on a Swiss one it reports AltGr and the keys their Swiss characters.
enum class Keymap { US, Swiss };

// One key pressed and released, with Shift and AltGr held around it.
struct SwissStroke {
    int key = -1;  // key number 0..62
    bool shift = false;
    bool altGr = false;
};

namespace swisskeys {

// What the strokes type on a fresh keyboard of the layout, and the dead key left pending.
inline std::pair<QString, swisskbd::DeadKey> typedBy(const std::vector<SwissStroke>& strokes, int layout)
{
    SwissKeyboard kb(layout);
    QString out;
    for (const SwissStroke& s : strokes) {
        if (s.shift)
            kb.press(KeyLeftShift);
        if (s.altGr)
            kb.press(KeyAltGr);
        out += kb.press(s.key);
        kb.release(s.key);
        if (s.altGr)
            kb.release(KeyAltGr);
        if (s.shift)
            kb.release(KeyLeftShift);
    }
    return {out, kb.pendingDeadKey()};
}

// Every character the layout types, with the strokes that type it: one key where one does, else a
// dead key and the key after it.
inline const QHash<QChar, std::vector<SwissStroke>>& strokeTable(int layout)
{
    static std::array<QHash<QChar, std::vector<SwissStroke>>, 2> tables;
    QHash<QChar, std::vector<SwissStroke>>& table = tables[layout == SwissFrench ? 1 : 0];
    if (!table.isEmpty())
        return table;
    // The keys that type characters: not the modifiers, Caps Lock, the Windows and menu keys,
    // Enter, Tab or Backspace.
    std::vector<SwissStroke> singles;
    for (int key = 0; key < KeyEnterUpper; ++key) {
        if (key == KeyLeftShift || key == KeyAlt || key == KeyRightShift || key == KeyMenu || key == KeyAltGr ||
            key == KeyRightWindows || key == KeyLeftCtrl || key == KeyRightCtrl || key == KeyEnterLower ||
            key == KeyTab || key == KeyCapsLock || key == KeyLeftWindows || key == KeyBackspace)
            continue;
        for (const bool altGr : {false, true})
            for (const bool shift : {false, true})
                singles.push_back({key, shift, altGr});
    }
    std::vector<SwissStroke> deadKeys;
    for (const SwissStroke& s : singles) {
        const auto [text, dead] = typedBy({s}, layout);
        if (text.size() == 1 && !table.contains(text[0]))
            table.insert(text[0], {s});
        else if (text.isEmpty() && dead != swisskbd::DeadKey::None)
            deadKeys.push_back(s);
    }
    for (const SwissStroke& d : deadKeys) {
        for (const SwissStroke& s : singles) {
            const QString text = typedBy({d, s}, layout).first;
            if (text.size() == 1 && !table.contains(text[0]))
                table.insert(text[0], {d, s});
        }
    }
    return table;
}

// The US keymap's characters of a key code, without and with Shift; nulls for other keys.
inline std::pair<QChar, QChar> usChars(quint32 code)
{
    static const QHash<quint32, std::pair<char, char>> keys = [] {
        QHash<quint32, std::pair<char, char>> k;
        const auto row = [&k](quint32 first, const char* plain, const char* shifted) {
            for (quint32 i = 0; plain[i]; ++i)
                k.insert(first + i, {plain[i], shifted[i]});
        };
        row(10, "1234567890-=", "!@#$%^&*()_+");
        row(24, "qwertyuiop[]", "QWERTYUIOP{}");
        row(38, "asdfghjkl;'`", "ASDFGHJKL:\"~");
        row(51, "\\zxcvbnm,./", "|ZXCVBNM<>?");
        row(65, " ", " ");
        row(94, "<", ">");
        return k;
    }();
    const auto it = keys.constFind(code);
    if (it == keys.constEnd())
        return {};
    return {QChar(it->first), QChar(it->second)};
}

// The Qt key of a character as the window system reports it (a space is Qt::Key_Space).
inline int qtKeyOf(QChar c)
{
    return c.isNull() ? int(Qt::Key_unknown) : int(c.toUpper().unicode());
}

inline int qtDeadKeyOf(swisskbd::DeadKey d)
{
    switch (d) {
    case swisskbd::DeadKey::Circumflex:
        return Qt::Key_Dead_Circumflex;
    case swisskbd::DeadKey::Grave:
        return Qt::Key_Dead_Grave;
    case swisskbd::DeadKey::Diaeresis:
        return Qt::Key_Dead_Diaeresis;
    case swisskbd::DeadKey::Tilde:
        return Qt::Key_Dead_Tilde;
    case swisskbd::DeadKey::Acute:
        return Qt::Key_Dead_Acute;
    case swisskbd::DeadKey::None:
        break;
    }
    return Qt::Key_unknown;
}

inline void send(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers mods, quint32 code,
                 const QString& text)
{
    QKeyEvent e(type, key, mods, code, 0, 0, text);
    QApplication::sendEvent(target, &e);
}

// Presses and releases one key with its modifiers around it. On a Swiss keymap the key reports
// `swissKey` and `swissText` (a dead key: its dead Qt key and no text); on a US keymap its US
// character.
inline void stroke(QWidget* target, const SwissStroke& s, Keymap keymap, int swissKey, const QString& swissText)
{
    const bool us = keymap == Keymap::US;
    const quint32 code = swisskbd::nativeCodeOfKey(s.key);
    Qt::KeyboardModifiers mods;
    if (s.shift) {
        mods |= Qt::ShiftModifier;
        send(target, QEvent::KeyPress, Qt::Key_Shift, mods, swisskbd::nativeCodeOfKey(KeyLeftShift), {});
    }
    if (s.altGr) {
        mods |= us ? Qt::AltModifier : Qt::GroupSwitchModifier;
        send(target, QEvent::KeyPress, us ? Qt::Key_Alt : Qt::Key_AltGr, mods, swisskbd::nativeCodeOfKey(KeyAltGr), {});
    }
    int key = swissKey;
    QString text = swissText;
    if (us) {
        const auto [plain, shifted] = usChars(code);
        const QChar c = s.shift ? shifted : plain;
        key = qtKeyOf(c);
        text = c.isNull() ? QString() : QString(c);
    }
    send(target, QEvent::KeyPress, key, mods, code, text);
    send(target, QEvent::KeyRelease, key, mods, code, text);
    if (s.altGr) {
        mods &= ~(us ? Qt::AltModifier : Qt::GroupSwitchModifier);
        send(target, QEvent::KeyRelease, us ? Qt::Key_Alt : Qt::Key_AltGr, mods, swisskbd::nativeCodeOfKey(KeyAltGr),
             {});
    }
    if (s.shift)
        send(target, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, swisskbd::nativeCodeOfKey(KeyLeftShift), {});
}

}  // namespace swisskeys

// The strokes that type c on the layout (SwissGerman or SwissFrench); empty when no key does.
inline std::vector<SwissStroke> SwissStrokesFor(QChar c, int layout)
{
    return swisskeys::strokeTable(layout).value(c);
}

// Types c into target with the keys of the Swiss layout: a carriage return is Enter, any other
// character its key or its dead key and letter. A character the layout cannot type fails the test.
inline void TypeSwissChar(QWidget* target, QChar c, int layout, Keymap keymap)
{
    using namespace swisskeys;
    if (c == QChar(13)) {
        const quint32 code = swisskbd::nativeCodeOfKey(KeyEnterLower);
        send(target, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, code, QStringLiteral("\r"));
        send(target, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, code, QStringLiteral("\r"));
        return;
    }
    const std::vector<SwissStroke> strokes = SwissStrokesFor(c, layout);
    if (strokes.empty()) {
        ADD_FAILURE() << "no key types U+" << std::hex << int(c.unicode()) << " on layout " << layout;
        return;
    }
    if (strokes.size() == 1) {
        stroke(target, strokes[0], keymap, qtKeyOf(c), QString(c));
        return;
    }
    // A dead key, then the letter: a Swiss keymap reports the dead key without text and the letter
    // key with the composed character.
    stroke(target, strokes[0], keymap, qtDeadKeyOf(typedBy({strokes[0]}, layout).second), {});
    const QString base = typedBy({strokes[1]}, layout).first;
    stroke(target, strokes[1], keymap, qtKeyOf(base.isEmpty() ? QChar() : base.at(0)), QString(c));
}

// Types text with TypeSwissChar, line feeds left out (Enter is the line break).
inline void TypeSwissText(QWidget* target, const QString& text, int layout, Keymap keymap)
{
    for (const QChar c : text)
        if (c != QChar(10))
            TypeSwissChar(target, c, layout, keymap);
}

}  // namespace testutil
