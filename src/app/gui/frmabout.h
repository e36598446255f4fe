#pragma once
// The tutor's information window: name, version, notes, help, the language chooser, the
// keyboard printout, the window on the extended edition and four links.

#include <QDialog>
#include <QPointer>
#include <QUrl>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// What the main window lends the information window.
struct AboutHooks {
    QPointer<QWidget> mainWindow;                     // the owner; minimised after three of the links
    std::function<void()> printKeyboard;              // the main window's keyboard printout
    std::function<void(QWidget* owner)> showInfoPro;  // replaces the extended-edition window (tests)
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const AboutHooks& hooks);
    ~frmAbout() override;

    // Opens the window modally over the main window and returns when it is unloaded, after the action
    // chosen in it (printout, link) has run.
    static void ShowModal(const AboutHooks& hooks);
    // The window while it is open (tests), else nullptr.
    static frmAbout* Current();

    // The mail link: the author's address, its subject the product name, " (CH) - " and the
    // version label.
    QUrl MailUrl() const;

    // Controls (under their historical names).
    QLabel* lblTitolo = nullptr;
    QLabel* lblVersione = nullptr;
    QLabel* lblLayoutKeyb = nullptr;
    QLabel* lblVideoSetting = nullptr;
    QLabel* lblFreewareMsg = nullptr;
    QLabel* lblWebSite = nullptr;
    QLabel* imgLogoVendel = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* imgDonate = nullptr;
    QLabel* lblDonate = nullptr;
    QLabel* lblInfoPro = nullptr;
    QLabel* imgPrintKey = nullptr;
    QLabel* lblPrintKey = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* picBar = nullptr;
    QPushButton* cmdLingua = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QLabel* imgFrecciaReturn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Action { None, Help, Language, InfoPro, Print, Donate, WebSite, Mail, HomePage };

    void buildControls();
    void Form_Load();
    void LoadLanguageTexts();
    // Ends the current exec() with the action to run after it.
    void finish(Action a);

    AboutHooks hooks_;
    Action action_ = Action::None;
    bool painted_ = false;
    bool placed_ = false;
};
