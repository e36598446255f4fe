#pragma once
// The editor's main window: the two line boxes, the save and read panels, the counts of the open
// file and the file commands.

#include <QStringList>
#include <QWidget>
#include <array>

#include "common/inimanager.h"
#include "common/sentencefile.h"
#include "editor/editorrules.h"
#include "editor/editortexts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

class frmCreaFrasi : public QWidget {
    Q_OBJECT
public:
    explicit frmCreaFrasi(QWidget* parent = nullptr);
    ~frmCreaFrasi() override;

    // Controls, under their historical names.
    QFrame* shpSfondo = nullptr;
    std::array<QLabel*, 2> Label4{};
    std::array<QLineEdit*, 2> txtInput{};
    QLabel* imgAnimate = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<QRadioButton*, sentencefile::LevelCount> optLevel{};
    std::array<QRadioButton*, sentencefile::LevelCount> optlevelReader{};
    // The sentences per level the options offer, the first one the most a level holds.
    static constexpr std::array<int, 3> PerLevelChoices{sentencefile::MaxSentencesPerLevel, 10, 5};
    std::array<QRadioButton*, PerLevelChoices.size()> optNumeroFrasi{};
    std::array<QLabel*, 2> Label5{};
    QComboBox* cboNumFrase = nullptr;
    QComboBox* cboNumFrasiReader = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdLeggi = nullptr;
    QCheckBox* chkAutoStep = nullptr;
    QCheckBox* chkUpdateSalva = nullptr;
    QLabel* lblNumFrasiLivello = nullptr;
    std::array<QLabel*, sentencefile::LevelCount> Label1{};
    std::array<QLabel*, sentencefile::LevelCount> lblFileLevel{};
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdLanguage = nullptr;
    QLabel* imgPath = nullptr;
    QLineEdit* txtFileCorrente = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdChiudi = nullptr;
    QTimer* Timer1 = nullptr;

    // Window variables.
    QStringList Testi;
    IniManager SentenceFileAccessor;
    int SentencesPerLevel = sentencefile::MaxSentencesPerLevel;
    int AnimationFrame = 0;

    // Shared procedures of the window.
    void LoadLanguageTexts();
    void LoadDefaultTexts();
    void FillNumberLists();
    void EnableEditing(bool on);
    void ClearLines();
    void ResetPositions();
    void CountSentences();
    void CreateSentenceFile(const QString& path);
    QString FitToBox(const QString& text) const;
    void NextSavePosition();
    // The message of a failed save: which of file and folder cannot be written, or the system's
    // text `why`.
    QString SaveFailureText(const QString& why) const;
    void NextReadPosition();
    void CopyReadToSave();

    // Event handlers.
    void cmdNew_Click();
    void cmdOpen_Click();
    void cmdLanguage_Click();
    void cmdInfo_Click();
    void cmdSalva_Click();
    void cmdLeggi_Click();
    void cboNumFrasiReader_Click();
    void optLevel_Click(int index);
    void optlevelReader_Click(int index);
    void optNumeroFrasi_Click(int index);
    void txtInput_Change(int index);
    void Timer1_Timer();
    void ShowHelpTopic();

    // The panels' positions.
    int SaveLevel() const;
    int SaveNumber() const;
    int ReadLevel() const;
    int ReadNumber() const;

    // Tests: stands in for the language chooser that cmdLanguage shows modally.
    static std::function<void(QWidget* owner)>& LanguageChooser();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The controls, group by group.
    void buildControls();
    void buildLineBoxes();
    void buildSavePanel();
    void buildReadPanel();
    void buildCountsPanel();
    void buildFileCommands();
    void connectControls();
    void applyControlTexts(const ControlTexts& t);
    void showAnimationFrame(int frame);
    void setLevelColour(int level);
    void message(int icon, const QString& title, const QString& text);
    int textWidth(const QString& text) const;
    void selectLevel(std::array<QRadioButton*, sentencefile::LevelCount>& options, int level);
};
