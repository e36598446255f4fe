#pragma once
// The user-name and layout dialog: the user's name, the Swiss layout to practise on, and whether
// both are remembered for the next start. Closing it, however it closes, leaves the name in
// modClavo.UserName and the layout in modClavo.KeyboardLayoutIndex and writes them.

#include <QDialog>
#include <QPixmap>
#include <array>

#include "platform/gui/swisskeyinput.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmInput : public QDialog {
    Q_OBJECT
public:
    explicit frmInput(QWidget* owner = nullptr);
    ~frmInput() override;

    static constexpr int ClientWidth = 363;
    static constexpr int ClientHeight = 252;

    void imgLayout_Click(int index);
    void cmdChiudi_Click();

    // Controls (under their historical names).
    QLabel* lblBenvenuto = nullptr;
    QLabel* lblDigitaNome = nullptr;
    QLineEdit* txtNomeUtente = nullptr;
    QCheckBox* chkRemember = nullptr;
    QLabel* Label1 = nullptr;
    std::array<QLabel*, 2> imgLayout{};
    std::array<QPixmap, 4> imgFlag;  // German, French chosen; German, French grey
    QPushButton* cmdChiudi = nullptr;
    QLabel* imgKeyboard = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Line1 = nullptr;

    void done(int result) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void LoadLanguageTexts();
    void ShowLayoutChoice(int layout);
    void txtNomeUtente_Change();
    // A key pressed in the name box; true when it has been dealt with here.
    bool txtNomeUtente_KeyPress(QKeyEvent* e);

    // The name is typed on the chosen Swiss layout, as the practice box types.
    SwissKeyInput keys_;
    bool unloaded_ = false;
    bool placed_ = false;
};
