#include "platform/gui/swisskeyinput.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/capslock.h"
#include "platform/keynumbers.h"

namespace {

swisskbd::DeadKey deadKeyOf(int qtKey)
{
    using swisskbd::DeadKey;
    switch (qtKey) {
    case Qt::Key_Dead_Circumflex:
        return DeadKey::Circumflex;
    case Qt::Key_Dead_Grave:
        return DeadKey::Grave;
    case Qt::Key_Dead_Diaeresis:
        return DeadKey::Diaeresis;
    case Qt::Key_Dead_Tilde:
        return DeadKey::Tilde;
    case Qt::Key_Dead_Acute:
        return DeadKey::Acute;
    default:
        return DeadKey::None;
    }
}

}  // namespace

int SwissKeyInput::keyNumberOf(const QKeyEvent* event)
{
    return event ? swisskbd::keyOfNativeCode(event->nativeScanCode()) : -1;
}

bool SwissKeyInput::isShortcut(const QKeyEvent* event) const
{
    if (!event)
        return false;
    const Qt::KeyboardModifiers m = event->modifiers();
    if (m.testFlag(Qt::MetaModifier))
        return true;
    const bool ctrl = m.testFlag(Qt::ControlModifier);
    const bool alt = m.testFlag(Qt::AltModifier);
    // The system's Alt may be the AltGr key; its Ctrl without Alt is always Ctrl, also when the
    // keyboard missed the Ctrl key going down (held before the window had the focus).
    if (keyboard_.active() && keyNumberOf(event) >= 0)
        return ctrl && !alt && !keyboard_.altGr();
    return ctrl != alt;
}

QString SwissKeyInput::handle(const QEvent* event)
{
    if (!event)
        return {};
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(static_cast<const QKeyEvent*>(event));
    case QEvent::FocusOut:
        focusOut();
        return {};
    default:
        return {};
    }
}

QString SwissKeyInput::keyEvent(const QKeyEvent* event)
{
    if (!event)
        return {};
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return {};
    const int key = keyboard_.active() ? keyNumberOf(event) : -1;
    if (key >= 0) {
        if (event->isAutoRepeat()) {
            // A held key repeats its character; modifiers and Caps Lock do not change state.
            if (!press || key == KeyCapsLock)
                return {};
        }
        if (press) {
            // The window switches a locked Caps Lock off through the system (ToggleCapsLock):
            // follow it, or every letter after the warning would come out in capitals.
            if (keyboard_.capsLock() && key != KeyCapsLock && !IsKeyStateOn(VK_CAPITAL))
                keyboard_.setCapsLock(false);
            return keyboard_.press(key);
        }
        keyboard_.release(key);
        return {};
    }
    // Not one of the keyboard's keys: the window system's own character.
    if (!press)
        return {};
    const swisskbd::DeadKey dead = deadKeyOf(event->key());
    if (dead != swisskbd::DeadKey::None)
        return keyboard_.deadKey(dead);
    return keyboard_.text(event->text());
}

QString SwissKeyInput::typedText(const QKeyEvent* event)
{
    const QString typed = keyEvent(event);
    return isShortcut(event) ? QString() : typed;
}

bool SwissKeyInput::dropsSystemText(const QKeyEvent* event) const
{
    if (!event || !keyboard_.active() || keyNumberOf(event) < 0 || isShortcut(event))
        return false;
    const QString own = event->text();
    return !own.isEmpty() && own.at(0).isPrint();
}

void SwissKeyInput::prepareWidget(QWidget* widget)
{
    if (widget)
        widget->setAttribute(Qt::WA_InputMethodEnabled, false);
}
