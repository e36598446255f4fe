#include "lessons/gui/typingbox.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/gui/swisskeyinput.h"

// Key events -> characters of the Swiss layout.
struct TypingBox::Translator {
    SwissKeyInput input;
};

namespace {

// Control characters that are typed keys; any other (Ctrl+letter in the event's text) is not.
bool isTypedChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == 8 || u == 9 || u == 13 || u == 27 || (u >= 32 && u != 127);
}

}  // namespace

TypingBox::TypingBox(QWidget* parent) : QLineEdit(parent), translator_(std::make_unique<Translator>())
{
    SwissKeyInput::prepareWidget(this);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
}

TypingBox::~TypingBox() = default;

SwissKeyboard& TypingBox::keyboard()
{
    return translator_->input.keyboard();
}

void TypingBox::setTypedText(const QString& text)
{
    setText(text);
    setCursorPosition(text.size());
}

bool TypingBox::event(QEvent* e)
{
    // Tab and Shift+Tab are typed keys here, not focus moves.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QLineEdit::event(e);
}

QString TypingBox::translate(QKeyEvent* e)
{
    const QString typed = translator_->input.keyEvent(e);
    // Shortcuts (Ctrl+V and the like) type nothing here, not even Enter or Esc.
    if (translator_->input.isShortcut(e))
        return {};
    QString out;
    for (QChar c : typed)
        if (isTypedChar(c))
            out += c;
    if (!out.isEmpty())
        return out;
    // Keys whose event carries no text.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(13));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        return {};
    }
}

void TypingBox::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return;
    case Qt::Key_Pause:
        emit pauseKeyPressed();
        return;
    default:
        break;
    }
    const QString typed = translate(e);
    for (QChar c : typed)
        emit keyTyped(c);
    setCursorPosition(text().size());
}

void TypingBox::keyReleaseEvent(QKeyEvent* e)
{
    // A held key's repeats send releases too: they are not releases of the key.
    if (e->isAutoRepeat()) {
        e->accept();
        return;
    }
    translator_->input.keyEvent(e);
    // The window handles releases (Esc, Caps Lock, F1 ...).
    e->ignore();
}

void TypingBox::focusOutEvent(QFocusEvent* e)
{
    translator_->input.focusOut();
    QLineEdit::focusOutEvent(e);
}

void TypingBox::inputMethodEvent(QInputMethodEvent* e)
{
    e->ignore();
}

void TypingBox::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::RightButton)
        emit rightButtonPressed();
    setCursorPosition(text().size());
}

void TypingBox::mouseReleaseEvent(QMouseEvent* e)
{
    // No selection paste with the middle button; the caret goes back to the end.
    e->accept();
    setCursorPosition(text().size());
}

void TypingBox::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

void TypingBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
}

void TypingBox::contextMenuEvent(QContextMenuEvent* e)
{
    e->accept();
}

void TypingBox::dragEnterEvent(QDragEnterEvent* e)
{
    e->ignore();
}

void TypingBox::dragMoveEvent(QDragMoveEvent* e)
{
    e->ignore();
}

void TypingBox::dropEvent(QDropEvent* e)
{
    e->ignore();
}
