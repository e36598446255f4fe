#pragma once
// The switch to the Swiss German or Swiss French keyboard layout while the tutor runs, and the
// restore of the user's layout at exit, against a small backend. The real backend is the
// in-program Swiss keyboard: the system's own layout is never changed.

#include <QString>
#include <functional>

class SwissKeyboard;

// Layout identifiers (eight hexadecimal digits, capitals).
inline constexpr char SwissGermanLayoutId[] = "00000807";
inline constexpr char SwissFrenchLayoutId[] = "0000100C";
// The system's own layout as the in-program keyboard reports it: Swiss keys off, the events'
// own text used.
inline constexpr char SystemLayoutId[] = "00000000";

class KeyboardLayoutBackend {
public:
    virtual ~KeyboardLayoutBackend() = default;
    // Identifier of the active layout.
    virtual QString activeLayoutName() = 0;
    // Loads a layout and makes it the active one; failures are silent (the caller verifies).
    virtual void loadLayout(const QString& id) = 0;
};

// The in-program keyboard as a backend: the two Swiss identifiers switch the translator on with
// that layout, SystemLayoutId switches it off; any other identifier is not available and
// changes nothing.
class InProgramLayoutBackend : public KeyboardLayoutBackend {
public:
    explicit InProgramLayoutBackend(SwissKeyboard& keyboard) : keyboard_(keyboard) {}
    QString activeLayoutName() override;
    void loadLayout(const QString& id) override;

private:
    SwissKeyboard& keyboard_;
};

// What the switch needs from the main window.
struct LayoutSwitchHooks {
    std::function<QString(int entry)> message;  // MessageTable(entry)
    std::function<QString()> warningTitle;      // WarningTitle
    // A message box with the error icon and an OK button; returns when it is closed.
    std::function<void(const QString& title, const QString& text)> showError;
    std::function<void(int context)> showHelp;  // help at a context number
    // Every key released with the legends of KeyboardLayoutIndex, then both Enter parts drawn
    // pressed.
    std::function<void()> redrawKeyboard;
};

class KeyboardLayoutSwitch {
public:
    KeyboardLayoutSwitch(KeyboardLayoutBackend& backend, LayoutSwitchHooks hooks)
        : backend_(backend), hooks_(std::move(hooks))
    {}

    // True when the layout `id` is active afterwards. The layout found active is stored in
    // modClavo.PreviousKeyboardLayout when remember is true, even when no switch is needed; a
    // failed switch goes back to the layout active before this call.
    bool ActivateKeyboardLayout(const QString& id, bool remember);
    // Activates the layout of modClavo.KeyboardLayoutIndex, warning the user when that fails.
    void SelectSwissLayout(bool remember);
    // Key table, keyboard legends and active layout of another Swiss layout at once; also sets
    // modClavo.KeyboardLayoutIndex.
    void ApplyKeyboardLayout(int layout);
    // At exit: back to the remembered layout (silent), when there is one.
    void RestorePreviousLayout();

    // The text of the warning shown when the Swiss layout cannot be activated.
    QString warningText() const;

private:
    KeyboardLayoutBackend& backend_;
    LayoutSwitchHooks hooks_;
};
