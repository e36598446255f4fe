#pragma once
// The on-screen keyboard panel picKeyword: paints a KeyboardModel (keys with bevel rings or flat
// outlines, legends, relief lines, highlight frames, finger pictures, wrong-key mark) and turns
// double clicks on key B, the menu key and the finger pictures into the model's actions. The
// painting is a free function so that a printout can draw the same keyboard on any QPainter.

#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "app/gui/clsresize.h"
#include "lessons/keyboardmodel.h"

class QPainter;

struct KeyboardPaintOptions {
    bool background = true;     // fill the panel black (3-D) or white (flat)
    bool highlights = true;     // inverted frames and the wrong-key mark (screen only)
    bool pictures = true;       // the finger pictures when the model shows them
    bool menuPictogram = true;  // the pictogram of the menu key (blanked for the printout)
    QRegion area;               // only what meets this part is drawn; empty: everything
};

// Paints the keyboard with the panel's top left corner at the painter's origin.
void PaintKeyboard(QPainter& p, const KeyboardModel& model, const KeyboardPaintOptions& options = {});

// Legend fonts: Arial 12 pt for the letter keys and the space bar, 9.75 pt for the others,
// enlarged by the square root of 1.41 on a large screen.
QFont KeyLegendFont(bool small, bool bold, bool largeScreen);

class KeyMapStrip;

class KeyboardView : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardView(QWidget* parent = nullptr);
    ~KeyboardView() override;

    KeyboardModel& model() { return model_; }
    const KeyboardModel& model() const { return model_; }

    // Repaints the parts of the panel that changed in the model, and shows or hides the strip.
    void refresh();

    // The window's state that the double clicks need.
    std::function<QString()> expectedChar;  // ExpectedChar
    std::function<bool()> typingActive;     // TypingActive

    // The strip that the finger pictures alternate with (lives on the main window).
    void setKeyMapStrip(KeyMapStrip* strip);
    void setKeyToolTip(int key, const QString& tip);
    void setFingerImageToolTip(const QString& tip) { fingerTip_ = tip; }
    QString keyToolTip(int key) const;
    QString fingerImageToolTip() const { return fingerTip_; }
    // Blanks the menu key's pictogram (the printout copies the panel without it).
    void setMenuPictogramHidden(bool hidden);
    // A disabled key ignores double clicks (the menu key while a practice runs).
    void setKeyEnabled(int key, bool enabled);
    bool isKeyEnabled(int key) const;

    // What lies under a point of the panel: a finger picture 0..9 or a key 0..62, else -1.
    int fingerImageAt(const QPoint& pos) const;
    int keyAt(const QPoint& pos) const;

signals:
    // A key was double-clicked (after the keyboard has done its part).
    void keyDoubleClicked(int key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void updateCursor(const QPoint& pos);

    KeyboardModel model_;
    QPointer<KeyMapStrip> strip_;
    std::array<QString, KeyCount> keyTips_{};
    std::array<bool, KeyCount> keyDisabled_{};
    QString fingerTip_;
    bool menuPictogramHidden_ = false;
};

// The key-map strip imgMappaTastiEsterna: one key cap per finger in the finger colours, shown on
// the main window below the notebook instead of the finger pictures.
class KeyMapStrip : public ImageControl {
    Q_OBJECT
public:
    explicit KeyMapStrip(QWidget* parent = nullptr);
    static QSize stripSize() { return QSize(622, 47); }
    // PlaceKeyMapImage: 5 pixels below the notebook panel (its foot included), centred on a
    // screen of screenWidth.
    void place(const QRect& notebook, int screenWidth);
    void setView(KeyboardView* view) { view_ = view; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QPointer<KeyboardView> view_;
};
