#pragma once
// The veil: darkens the screen behind a modal dialog of the main window, shows the dialog with
// itself as owner and fades out when the dialog has closed.

#include <QWidget>
#include <functional>

class frmShadow : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog of a DialogKind modally with owner as its owner; returns when it has closed.
    using DialogOpener = std::function<void(int kind, QWidget* owner)>;

    // covered is the main window. With layered windows the veil is a black frameless window of its
    // own over the whole screen, made translucent; without, a black child over the whole of covered
    // painted at the same alpha.
    frmShadow(QWidget* covered, DialogOpener opener, bool layered);
    ~frmShadow() override;

    // Hides the hands window, pauses, shows the dialog of modClavo.ShadowDialogChoice and fades
    // out. Returns when the fade has ended; the caller deletes the veil.
    void Form_Load();

    // Makes window translucent at percent (0 transparent, 100 opaque).
    static void Traspa(QWidget* window, int percent);

    int alpha() const { return alpha_; }
    bool layered() const { return layered_; }

    // The veil while one is up (there is one at a time), else nullptr.
    static frmShadow* current();

    // Hides the hands window while modClavo.SkinWindowShown; set by that window.
    static std::function<void()>& HideSkinWindow();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setAlpha(int alpha);
    void FadeOut();

    QWidget* covered_;
    DialogOpener opener_;
    bool layered_;
    int alpha_ = 0;
};
