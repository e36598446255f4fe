#pragma once
// The editor's information window: name, version, help and mail link.

#include <QDialog>

#include "editor/editortexts.h"

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr);

    QLabel* lblVersione = nullptr;
    QLabel* lblDescrizione = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblEmail = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdEsci = nullptr;

    // The mail link of lblEmail: address and percent-encoded subject.
    QUrl MailUrl() const;

    void cmdHelp_Click();
    void lblEmail_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts(const AboutTexts& t);
    AboutTexts texts_;
};
