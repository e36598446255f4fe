#pragma once
// The in-program Swiss keyboard: turns physical keys (key numbers 0-62 of the on-screen keyboard)
// into the characters that the Swiss German or Swiss French layout types, with our own Shift,
// AltGr, Ctrl, Alt, Caps Lock and dead-key state. No window-system header here: the Qt adapter
// (platform/swisskeyinput.h) maps key events onto these calls.

#include <QChar>
#include <QString>
#include <cstdint>

#include "platform/keynumbers.h"
#include "platform/swisslayout.h"

namespace swisskbd {

// X key codes (evdev code + 8) of a 105-key ISO keyboard -> key number 0..62, or -1 when the
// code is not one of the keyboard's keys. Key 62 (upper part of Enter) has no code of its own:
// the Enter key is key 48.
int keyOfNativeCode(std::uint32_t code);
// The X key code of a key number, 0 for key 62 or a number outside 0..62.
std::uint32_t nativeCodeOfKey(int key);

enum class DeadKey : std::uint8_t { None, Circumflex, Grave, Diaeresis, Tilde, Acute };

// The spacing accent of a dead key (^ ` ¨ ~ ´); a null QChar for None.
QChar accentOf(DeadKey d);
// The accented letter of a dead key and a base character, or a null QChar when they do not
// combine.
QChar compose(DeadKey d, QChar base);

}  // namespace swisskbd

class SwissKeyboard {
public:
    explicit SwissKeyboard(int layout = SwissGerman);

    void setLayout(int layout);  // 0 Swiss German, 1 Swiss French (anything else: 0)
    int layout() const { return layout_; }
    // Off: the window system's own layout is used (the adapter passes the events' text through).
    void setActive(bool on) { active_ = on; }
    bool active() const { return active_; }

    // A physical key went down (also for auto-repeat); the characters typed: none (modifiers,
    // dead keys, keys without a character), one, or two (a dead key's accent and the key).
    QString press(int key);
    void release(int key);

    // A character that did not come from one of the 63 keys (the event's own text): composed with
    // a pending dead key by the same rules.
    QString text(const QString& typed);
    // A dead key reported by the window system instead of a physical key.
    QString deadKey(swisskbd::DeadKey d);

    // Focus lost: every key is up and a pending dead key is dropped. Caps Lock stays.
    void reset();

    bool shift() const { return leftShift_ || rightShift_; }
    // AltGr held, or left Ctrl and Alt held together (the system's equivalent).
    bool altGr() const { return altGr_ || ((leftCtrl_ || rightCtrl_) && alt_); }
    bool ctrl() const { return leftCtrl_ || rightCtrl_; }
    bool alt() const { return alt_; }
    bool capsLock() const { return capsLock_; }
    void setCapsLock(bool on) { capsLock_ = on; }
    swisskbd::DeadKey pendingDeadKey() const { return dead_; }

private:
    QString typeChar(QChar c);

    int layout_ = SwissGerman;
    bool active_ = true;
    bool leftShift_ = false;
    bool rightShift_ = false;
    bool altGr_ = false;
    bool leftCtrl_ = false;
    bool rightCtrl_ = false;
    bool alt_ = false;
    bool capsLock_ = false;
    swisskbd::DeadKey dead_ = swisskbd::DeadKey::None;
};
