// The main window's start-up: the load's steps from the window's size to the welcome, the intro,
// the first run's information window, the user-name dialog and an exercise named on the command line.

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <cmath>

#include "app/gui/clsresize.h"
#include "app/gui/frminfopro.h"
#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/appfolder.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/waitcursor.h"
#include "common/programinfo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmclavo_helpers.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/keytable.h"
#include "lessons/sentencesources.h"
#include "platform/capslock.h"

using mainwindow::setBackground;

namespace {

// The program folder, ending with '/': the one Main resolved, else resolved here.
QString programFolder()
{
    QString folder = modClavo.AppFolder.isEmpty() ? ResolveAppFolder() : modClavo.AppFolder;
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

void frmClavo::Form_Load()
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);

    // The window covers the screen; the command line taken, no exercise chosen yet.
    setGeometry(screenRect);
    setWindowTitle(ProductName);
    CommandLine = commandLineArgument_;
    modClavo.ExerciseFile.clear();

    sizeForScreen();
    loadSettingsAndTexts();
    prepareKeyboard();
    placeNotebookAndClearRun(screenRect);
    if (!showLoadedWindow())
        return;
    finishLoad();
}

// The panels placed, the sizes of the bevels, counters and fonts, all larger on a large screen.
void frmClavo::sizeForScreen()
{
    LayoutMessagePanel();
    KeyBevel = 3;
    CounterSeparator = QStringLiteral("/");
    TextFontSize = 18;
    SentenceFontSize = 12;
    if (modClavo.LargeScreen) {
        Resizer = std::make_unique<ClsResize>();
        Resizer->setSourceForm(this);
        Resizer->SizeFormToScreen();
        keyboardView->setGeometry(picKeyword->rect());
        SpeedBarMax = 390;
        KeyBevel = 4;
        CounterSeparator = QStringLiteral(" / ");
        TextFontSize = 24;
        SentenceFontSize = 16;
    }
    setSentenceFont(SentenceFontSize);
    judge.CounterSeparator = CounterSeparator;
}

// The program folder, the saved settings and level, the texts and balloon tips.
void frmClavo::loadSettingsAndTexts()
{
    modClavo.AppFolder = programFolder();
    const MainWindowSettings ws = LoadSettings();
    KeyboardModel& kb = keyboardView->model();
    kb.HighlightKeys = ws.HighlightKeys;
    kb.FingerMapOn = ws.FingerMapOn;
    kb.ErgonomicSplit = ws.ErgonomicSplit;
    kb.SimpleKeyboard = ws.SimpleKeyboard;
    setMenuSquareFilled(MenuIconSound, modClavo.SoundOn);
    setMenuSquareFilled(MenuIconFingerMap, kb.FingerMapOn);
    setMenuSquareFilled(MenuIconHighlight, kb.HighlightKeys);
    const int levelIndex = ws.LevelCategory == LevelExpert ? LevelExpert : LevelBeginner;
    optLevel[std::size_t(levelIndex)]->setChecked(true);
    optLevel_Click(levelIndex);
    LoadMainWindowTexts(texts);
    ApplyControlTexts();
    CreateBalloonTips(modClavo.UseLanguageFile);
}

// The keyboard's background, the level's colours and the run's speeds cleared; the Swiss layout
// selected, the progress bar placed, the keyboard built and drawn.
void frmClavo::prepareKeyboard()
{
    if (keyboardView->model().SimpleKeyboard)
        setBackground(picKeyword, Qt::white);
    SetLevel(optLevel[LevelBeginner]->isChecked() ? LevelBeginner : LevelExpert);
    modClavo.SentenceSpeeds.fill(0);

    layoutSwitch_->SelectSwissLayout(true);
    LayoutProgressBar();
    modClavo.KeyboardLayoutIndex = SwissGerman;
    BuildKeyTable(SwissGerman);
    setupKeyboard();
}

// The notebook centred on the screen, its panels painted, the marker placed, the run's counters
// cleared and Caps Lock switched off.
void frmClavo::placeNotebookAndClearRun(const QRect& screenRect)
{
    const QRect nb = picNotebook->geometry();
    picNotebook->move((screenRect.width() - nb.width()) / 2, (screenRect.height() - nb.height()) / 2 - 20);
    picFondoNotebook->setGeometry(picNotebook->x(), picNotebook->y() + picNotebook->height(), picNotebook->width(),
                                  modClavo.LargeScreen ? 21 : 16);
    PaintPanels();
    ReturnToWelcome = false;
    cmdstart->setEnabled(false);
    CourseMode = false;
    judge.CharPosition = 0;
    modClavo.TotalErrors = 0;
    modClavo.TotalKeystrokes = 0;
    LevelScoreSum = 0;
    shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y() + 2, 0, QFontMetrics(lblFraseCorr->font()).height() + 2);
    if (IsKeyStateOn(VK_CAPITAL))
        ToggleCapsLock();
}

// The window shown with its menu off, the key-map strip placed, a command-line exercise taken, the
// source options enabled; false when the program ends instead.
bool frmClavo::showLoadedWindow()
{
    show();
    EnableMenuIcons(false);
    PaintBackground();
    // The foot is part of the panel: the strip goes below it, not over it.
    imgMappaTastiEsterna->place(picNotebook->geometry().united(picFondoNotebook->geometry()), width());
    if (!CommandLine.isEmpty() && !OpenCommandLineExercise(CommandLine))
        return false;
    EnableSourceOptions();
    loaded_ = true;
    return true;
}

// The start-up dialogs, the chosen layout and the welcome; a window closed meanwhile ends the load.
void frmClavo::finishLoad()
{
    QPointer<frmClavo> self(this);
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    if (!RunStartupDialogs())
        return;
    if (modClavo.KeyboardLayoutIndex == SwissFrench) {
        layoutSwitch_->ApplyKeyboardLayout(SwissFrench);
    }
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    ShowWelcome();
    if (!self || !alive())
        return;
    shpProgressTime->move(lbliconeScreen0->x() + 1, shpProgressTime->y());
    EnableMenuIcons(true);
}

std::function<void()>& frmClavo::IntroStandIn()
{
    static std::function<void()> standIn;
    return standIn;
}

std::function<void(QWidget*)>& frmClavo::InfoProStandIn()
{
    static std::function<void(QWidget*)> standIn;
    return standIn;
}

bool frmClavo::RunStartupDialogs()
{
    QPointer<frmClavo> self(this);
    // The intro under the hourglass.
    {
        WaitCursor hourglass;
        if (IntroStandIn())
            IntroStandIn()();
        else if (!DialogStandIn())
            PlayIntroAnimation();
        if (!self || !alive() || !waitMs(2))
            return false;
    }
    QCoreApplication::processEvents();
    if (!self || !alive())
        return false;
    // The first run presents the extended edition.
    if (IsFirstRun()) {
        if (!waitMs(200))
            return false;
        if (InfoProStandIn()) {
            InfoProStandIn()(this);
        } else if (!DialogStandIn()) {
            QPointer<frmInfoPro> dlg = new frmInfoPro(this);
            dlg->exec();
            delete dlg.data();
        }
        if (!self || !alive())
            return false;
    }
    // The user-name dialog.
    ShowDialog(DialogUserName);
    return self && alive();
}

void frmClavo::PlayIntroAnimation()
{
    QPointer<frmClavo> self(this);
    const QFont displayFont = picDisplay->font();
    const QFont font = DesignFont(CourierFamilies(), modClavo.LargeScreen ? 30 : 22, true);
    picDisplay->setFont(font);
    const QFontMetrics fm(font);
    const QString name = ProductName;
    int x = int(std::nearbyint((picDisplay->width() - fm.horizontalAdvance(name)) / 2.0)) - 3;
    const int top = 15;
    QImage drawing = picDisplay->palette().brush(QPalette::Window).textureImage();
    if (drawing.size() != picDisplay->size()) {
        drawing = QImage(picDisplay->size(), QImage::Format_RGB32);
        drawing.fill(Qt::white);
    }
    for (const QChar letter : name) {
        QPainter p(&drawing);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(x, top + fm.ascent()), QString(letter));
        p.end();
        x += fm.horizontalAdvance(letter);
        SetPersistentBackground(picDisplay, drawing);
        if (!waitMs(180))
            return;
        QCoreApplication::processEvents();
        if (!self || !alive())
            return;
        if (modClavo.SoundOn)
            play(SoundHit);
        if (!self || !alive())
            return;
    }
    if (!waitMs(300))
        return;
    QCoreApplication::processEvents();
    if (self)
        picDisplay->setFont(displayFont);
}

void frmClavo::ClearDisplayDrawing()
{
    setBackground(picDisplay, Qt::white);
}

bool frmClavo::OpenCommandLineExercise(const QString& text)
{
    const sources::CommandLineExercise e = sources::OpenCommandLineExercise(text, modClavo.AppFolder);
    switch (e.outcome) {
    case sources::CommandLineExercise::Ignored:
        CommandLine.clear();
        return true;
    case sources::CommandLineExercise::SentenceFile:
        modClavo.ExerciseFile = e.ExerciseFile;
        return true;
    case sources::CommandLineExercise::TextFile:
        modClavo.ExerciseFile = e.ExerciseFile;
        modClavo.TextFileExercise = true;
        TextFileFromCommandLine = true;
        return true;
    case sources::CommandLineExercise::TextTooLong:
        break;
    }
    modClavo.ExerciseFile = e.ExerciseFile;
    loaded_ = true;
    ShowMessage(this, QMessageBox::Information, ProductName, texts.MessageTable[MessageTextTooLong], QMessageBox::Ok);
    // The whole close-down, as for any other end of the program.
    close();
    return false;
}
