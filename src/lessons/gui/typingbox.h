#pragma once
// The practice box txtInput: it takes only keys typed on the keyboard. Every key press is turned
// into the characters the chosen Swiss layout types (physical key, Shift/AltGr/dead keys) and
// handed out one by one through keyTyped; the box never changes its own text: the window sets
// it from the judge's verdict. No paste (keys, middle click, drag and drop), no context menu,
// Tab stays in the box, arrows never move the caret, input methods are off.

#include <QLineEdit>
#include <memory>

class SwissKeyboard;

class TypingBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TypingBox(QWidget* parent = nullptr);
    ~TypingBox() override;

    // The in-program Swiss keyboard the keys go through; the layout switch chooses its layout.
    SwissKeyboard& keyboard();

    // Sets the whole text and keeps the caret after its last character.
    void setTypedText(const QString& text);

signals:
    // One typed character: Enter '\r', Backspace '\b', Tab '\t', Esc 0x1B included.
    void keyTyped(QChar ch);
    // The Pause key went down.
    void pauseKeyPressed();
    // The right mouse button went down in the box.
    void rightButtonPressed();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QString translate(QKeyEvent* e);

    struct Translator;
    std::unique_ptr<Translator> translator_;
};
