#pragma once
// Qt side of the in-program Swiss keyboard: key events of a typing widget -> characters typed on
// the chosen Swiss layout. The physical key comes from QKeyEvent::nativeScanCode() (the X key
// code on X11 and Wayland); a code that is not one of the keyboard's 63 keys (0 for synthetic
// events, spare codes of remapping tools) falls back to the event's text, and the window system's
// dead-key events in that path are composed by the same rules.

#include <QString>

#include "platform/swisskeyboard.h"

class QEvent;
class QKeyEvent;
class QWidget;

class SwissKeyInput {
public:
    explicit SwissKeyInput(int layout = SwissGerman) : keyboard_(layout) {}

    // One event of the typing widget: KeyPress and KeyRelease give the characters typed (none, one,
    // or two when a dead key's accent comes before a key it does not combine with); FocusOut
    // releases every key and drops a pending dead key. Other events give nothing.
    QString handle(const QEvent* event);
    QString keyEvent(const QKeyEvent* event);
    void focusOut() { keyboard_.reset(); }

    // A key event of a text box: the characters keyEvent() gives, none for a shortcut.
    QString typedText(const QKeyEvent* event);
    // After typedText() gave no character: true when the event's own character must not reach
    // the box either, because the Swiss key typed nothing (a dead key waiting for its letter, an
    // AltGr or Alt combination without a character) where the system's layout types something.
    // Shortcuts and editing keys (Backspace, Enter, Tab ...) go on to the box.
    bool dropsSystemText(const QKeyEvent* event) const;

    // The key number 0..62 of an event's physical key, or -1.
    static int keyNumberOf(const QKeyEvent* event);

    // Whether a key press is a shortcut, which types nothing. One of the keyboard's keys follows
    // the keyboard's own Shift/AltGr state, whatever Alt the system reports (a layout without
    // AltGr reports the AltGr key as Alt); only Ctrl without Alt makes it a shortcut. For any
    // other key Ctrl or Alt alone make a shortcut, Ctrl+Alt together stand for AltGr. Meta always
    // makes one.
    bool isShortcut(const QKeyEvent* event) const;

    // Dead keys must reach the widget raw, not through an input method.
    static void prepareWidget(QWidget* widget);

    // Layout, modifier and dead-key state.
    SwissKeyboard& keyboard() { return keyboard_; }
    const SwissKeyboard& keyboard() const { return keyboard_; }

private:
    SwissKeyboard keyboard_;
};
