#pragma once
// The window on the extended edition and the printed manual, with a mail link and three web
// links. Shown once at the first start and from the information window, modal under its owner.

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

class frmInfoPro : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoPro(QWidget* owner = nullptr);

    static constexpr int ClientWidth = 698;
    static constexpr int ClientHeight = 527;

    // The link of a link label (lblEmail, lblHomePage1-3).
    QUrl linkOf(const QLabel* label) const;

    QLabel* lblInfoPro = nullptr;
    QLabel* lblMess1 = nullptr;
    QLabel* lblMess2 = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblMess3 = nullptr;
    QLabel* lblHomePage1 = nullptr;
    QLabel* lblHomePage2 = nullptr;
    QLabel* lblHomePage3 = nullptr;
    std::array<QLabel*, 3> imgUrl{};
    QLabel* lblMess4 = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QLabel* Image2 = nullptr;
    std::array<QFrame*, 3> Line1{};

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildControls();
    void Form_Load();
    void FillInfoTexts();

    bool placed_ = false;
};
