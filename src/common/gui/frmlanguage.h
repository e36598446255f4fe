#pragma once
// The language chooser of both programs. The caller passes its program folder and its own
// LanguageName and UseLanguageFile, which a confirmed change sets; the tutor adds its icon and
// gradients through hooks.

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

#include "common/languagechooser.h"

class QComboBox;
class QLabel;
class QPushButton;

// One of the chooser's own pictures (info, globe, translator) at the given size.
QPixmap ChooserPicture(const QString& name, QSize size);

struct LanguageChooserHooks {
    // The picture of the button bar (the tutor's icon 442); none in the editor.
    std::function<QPixmap(QSize)> barIcon;
    // Paints the window's background and its button bar (the tutor's gradients).
    std::function<void(QWidget* window, QWidget* bar)> paintGradients;
};

class frmLanguage : public QDialog {
    Q_OBJECT
public:
    frmLanguage(ChooserVariant variant, const QString& appFolder, QString& languageName, bool& useLanguageFile,
                const LanguageChooserHooks& hooks = {}, QWidget* owner = nullptr);
    ~frmLanguage() override;

    // Opens the chooser modally and returns when it has closed.
    static void Choose(ChooserVariant variant, const QString& appFolder, QString& languageName, bool& useLanguageFile,
                       const LanguageChooserHooks& hooks = {}, QWidget* owner = nullptr);

    void cmdChiudi_Click();
    void cmdInfoAuthor_Click();
    void cboFileLanguage_Click(int index);

    // Controls (under their historical names).
    QComboBox* cboFileLanguage = nullptr;
    QLabel* lblMess = nullptr;
    QWidget* picBar = nullptr;  // tutor only
    QPushButton* cmdChiudi = nullptr;
    QPushButton* cmdInfoAuthor = nullptr;
    QLabel* imgFrecciaReturn = nullptr;  // tutor only
    std::array<QLabel*, 2> lblSfondo{};  // the ornament and its shadow

    bool FillingList = false;
    QString SelectedLanguage;
    std::array<QString, 3> ChooserTexts;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildTutor();
    void buildEditor();
    void Form_Load();
    void FillLanguageList();

    ChooserVariant variant_;
    QString appFolder_;
    QString& languageName_;
    bool& useLanguageFile_;
    LanguageChooserHooks hooks_;
    bool painted_ = false;
    bool placed_ = false;
};
