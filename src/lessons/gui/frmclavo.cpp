// The main window: its controls and their places, the close-down, the dialogs it opens, the keys
// that reach it and the on-screen keyboard. Start-up, sentence flow and painting have files of
// their own (frmclavo_startup, _sentence, _paint), as have the menu bar, the information
// command, the printout and the hands.

#include "lessons/gui/frmclavo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTimer>

#include "app/gui/clsresize.h"
#include "app/gui/ctooltip.h"
#include "app/gui/frminput.h"
#include "app/gui/frmshadow.h"
#include "app/gui/resources.h"
#include "app/gui/tutorhelp.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/colours.h"
#include "common/gui/controls.h"
#include "common/gui/cursors.h"
#include "common/gui/dialogreturn.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "common/waits.h"
#include "game/gui/frmplay.h"
#include "lessons/gui/frmclavo_helpers.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/frmreportfreetxt.h"
#include "results/gui/resultspictures.h"

void mainwindow::setBackground(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

QPixmap mainwindow::scorePicture(int icon)
{
    static std::array<QPixmap, 10> pictures;
    const int i = icon - scoring::ScoreIconResource(0);
    if (i < 0 || i >= int(pictures.size()))
        return {};
    QPixmap& pm = pictures[std::size_t(i)];
    if (pm.isNull())
        pm = JudgementPicture(icon, QSize(32, 32));
    return pm;
}

using mainwindow::scorePicture;
using mainwindow::setBackground;

namespace {

// The message panel's picture before the first score: icon 440, or 441 on large screens (the
// same drawing).
QPixmap messagePanelPicture()
{
    InitResources();
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/mainwindow/mainwindow/score440.svg"));
    if (!svg.isValid())
        return {};
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(img.rect()));
    p.end();
    return QPixmap::fromImage(img);
}

// Option 4: the game window, modal over the main window; afterwards back to the welcome.
void OpenGameWindow(frmClavo& w)
{
    w.TypingActive = false;
    w.Timer2->stop();
    w.imgPremi->hide();
    {
        const QSignalBlocker block(w.optMenu[sources::SourceBuiltIn]);
        w.optMenu[sources::SourceBuiltIn]->setChecked(true);
    }
    w.sourcePanel->optMenu_Click(0);
    // The hands leave the screen to the game window.
    w.HideHands();
    QCoreApplication::processEvents();
    QPointer<frmClavo> self(&w);
    QPointer<FrmPlay> game = new FrmPlay(&w);
    game->exec();
    delete game.data();
    if (!self || w.Unloaded() || ProgramClosing())
        return;
    w.ReturnToWelcome = true;
    w.picDisplay->setFocus();
    w.cmdstart_Click();
}

}  // namespace

std::function<void(int, QWidget*)>& frmClavo::DialogStandIn()
{
    static std::function<void(int, QWidget*)> standIn;
    return standIn;
}

std::function<void()>& frmClavo::EndProgram()
{
    static std::function<void()> end = [] { QCoreApplication::exit(0); };
    return end;
}

frmClavo::frmClavo(QWidget* parent) : QWidget(parent)
{
    host_ = makeRunHost();
    setWindowTitle(ProductName);
    buildControls();
    BringBackDialogsWith(this);

    // The layout switch drives the keyboard that the typing box types through.
    layoutBackend_ = std::make_unique<InProgramLayoutBackend>(txtInput->keyboard());
    LayoutSwitchHooks hooks;
    hooks.message = [this](int i) {
        return i >= 0 && i < MessageCount ? texts.MessageTable[std::size_t(i)] : QString();
    };
    hooks.warningTitle = [this] { return texts.WarningTitle; };
    hooks.showError = [this](const QString& title, const QString& text) {
        ShowMessage(isVisible() ? this : nullptr, QMessageBox::Critical, title, text);
    };
    hooks.showHelp = [this](int context) { ShowHelp(this, context); };
    hooks.redrawKeyboard = [this] {
        if (!keyboardView)
            return;
        ResetKeyboard();
        // The look of the Enter invitation.
        keyboardView->model().DrawKey(KeyEnterLower, 0);
        keyboardView->model().DrawKey(KeyEnterUpper, 0);
        keyboardView->refresh();
    };
    layoutSwitch_ = std::make_unique<KeyboardLayoutSwitch>(*layoutBackend_, hooks);
    qApp->installEventFilter(this);
}

frmClavo::~frmClavo()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void frmClavo::buildControls()
{
    buildSentenceDisplay();
    buildLevelAndSourceOptions();
    buildProgressBars();
    buildBottomBar();
    buildStartButton();
    buildKeyboard();
    buildTimers();
    buildCommandControls();
}

// The notebook, the display and what shows in it: the sentence, the marker, the typing box and the
// score message.
void frmClavo::buildSentenceDisplay()
{
    picNotebook = new QWidget(this);
    picNotebook->setObjectName(QStringLiteral("picNotebook"));
    picNotebook->setFocusPolicy(Qt::StrongFocus);
    picFondoNotebook = new QWidget(this);
    picFondoNotebook->setObjectName(QStringLiteral("picFondoNotebook"));

    picDisplay = new QWidget(picNotebook);
    picDisplay->setObjectName(QStringLiteral("picDisplay"));
    setBackground(picDisplay, Qt::white);

    lblFraseCorr = new PlainLabel(picDisplay);
    lblFraseCorr->setObjectName(QStringLiteral("lblFraseCorr"));
    lblFraseCorr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFraseCorr->setWordWrap(false);

    shpIndex = new QFrame(picDisplay);
    shpIndex->setObjectName(QStringLiteral("shpIndex"));
    shpIndex->setFrameStyle(QFrame::NoFrame);
    shpIndex->setAttribute(Qt::WA_TransparentForMouseEvents);

    txtInput = new TypingBox(picDisplay);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setReadOnly(true);
    txtInput->setFrame(false);
    txtInput->setStyleSheet(QStringLiteral("background-color: %1").arg(ColourToQColor(0xE4C49C).name()));
    connect(txtInput, &TypingBox::keyTyped, this, &frmClavo::txtInput_KeyPress);

    picMessaggio = new QWidget(picDisplay);
    picMessaggio->setObjectName(QStringLiteral("picMessaggio"));
    lblMessaggio = new PlainLabel(picMessaggio);
    lblMessaggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessaggio->setFont(ArialFont(9, true));
    imgIconaPunteggio = new ImageControl(picMessaggio);
    imgIconaPunteggio->resize(32, 32);
    picMessaggio->hide();
}

// The level options and the source options with their file list.
void frmClavo::buildLevelAndSourceOptions()
{
    picLevel = new QWidget(picDisplay);
    picLevel->setObjectName(QStringLiteral("picLevel"));
    for (int i = 0; i < 2; ++i) {
        optLevel[std::size_t(i)] = new QRadioButton(texts.Controls.optLevelCaption[std::size_t(i)], picLevel);
        optLevel[std::size_t(i)]->setFont(ArialFont(9, true));
        connect(optLevel[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { optLevel_Click(i); });
    }
    picLevel->hide();

    picMenu = new QWidget(picDisplay);
    picMenu->setObjectName(QStringLiteral("picMenu"));
    for (int i = 0; i < sources::SourceOptionCount; ++i) {
        optMenu[std::size_t(i)] = new QRadioButton(texts.Controls.optMenuCaption[std::size_t(i)], picMenu);
        optMenu[std::size_t(i)]->setFont(ArialFont(i == sources::SourceGame ? 8 : 7.5));
    }
    cboListFile = new QComboBox(picMenu);
    cboListFile->setObjectName(QStringLiteral("cboListFile"));
    cboListFile->setEnabled(false);
    sourcePanel = new SourcePanel(*this, optMenu, cboListFile, picMenu);
    picMenu->hide();
}

// The speed bar, the best-time mark and the level averages' pictures.
void frmClavo::buildProgressBars()
{
    picProgress = new QWidget(picDisplay);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    setBackground(picProgress, ColourToQColor(0x404040));
    imgGradiente = new ImageControl(picProgress);
    imgGradiente->setScaledContents(false);
    picMax = new QWidget(picDisplay);
    picMax->setObjectName(QStringLiteral("picMax"));
    for (int i = 0; i < 2; ++i) {
        imgMedia[std::size_t(i)] = new ImageControl(picDisplay);
        imgMedia[std::size_t(i)]->resize(32, 32);
        imgMedia[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        imgMedia[std::size_t(i)]->hide();
    }
    picProgress->hide();
    picMax->hide();
}

// The bottom bar: the menu icons, the sentence number, the level averages, the counters and the
// clock.
void frmClavo::buildBottomBar()
{
    picBottomBar = new QWidget(picDisplay);
    picBottomBar->setObjectName(QStringLiteral("picBottomBar"));
    buildMenuBar();
    lblNumFrase = new PlainLabel(picBottomBar);
    lblNumFrase->setToolTip(texts.Controls.lblNumFraseToolTip);
    for (int i = 0; i < 2 * sentencefile::LevelCount; ++i) {
        auto* l = new PlainLabel(picBottomBar);
        l->setAlignment(Qt::AlignCenter);
        if (i < sentencefile::LevelCount)
            l->setToolTip(texts.Controls.lblMediaLevelToolTip[std::size_t(i)]);
        lblMediaLevel[std::size_t(i)] = l;
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new PlainLabel(picBottomBar);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(texts.Controls.lblNumBattToolTip[std::size_t(i)]);
        lblNumBatt[std::size_t(i)] = l;
    }
    lblSmile = new PlainLabel(picBottomBar);
    lblSmile->setAlignment(Qt::AlignCenter);
    lblSmile->setToolTip(texts.Controls.lblSmileToolTip);
    lblTime = new PlainLabel(QStringLiteral("00:00"), picBottomBar);
    lblTime->setAlignment(Qt::AlignCenter);
    lbliconeScreen0 = new PlainLabel(picBottomBar);
    setBackground(lbliconeScreen0, ColourToQColor(0xD9AF76));
    shpProgressTime = new QFrame(picBottomBar);
    setBackground(shpProgressTime, ColourToQColor(0x2080FF));
    shpProgressTime->hide();
    for (QLabel* l : {lblNumFrase, lblTime, lblNumBatt[0], lblNumBatt[1]})
        l->setFont(ArialFont(9, true));
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        lblMediaLevel[std::size_t(i)]->setFont(ArialFont(9, true));
}

// The Start button.
void frmClavo::buildStartButton()
{
    cmdstart = new QPushButton(QStringLiteral("Start"), picDisplay);
    cmdstart->setObjectName(QStringLiteral("cmdstart"));
    cmdstart->setEnabled(false);
    cmdstart->setFocusPolicy(Qt::NoFocus);
    cmdstart->setFont(ArialFont(9, true));
    connect(cmdstart, &QPushButton::clicked, this, [this] {
        if (judge.EndingSentence)
            return;
        cmdstart->setEnabled(false);
        cmdstart_Click();
    });
}

// The on-screen keyboard, its key-map strip and the Enter invitation.
void frmClavo::buildKeyboard()
{
    picKeyword = new QWidget(picNotebook);
    picKeyword->setObjectName(QStringLiteral("picKeyword"));
    setBackground(picKeyword, Qt::black);
    keyboardView = new KeyboardView(picKeyword);
    judge.setKeyboard(&keyboardView->model());
    keyboardView->expectedChar = [this] { return judge.ExpectedChar; };
    keyboardView->typingActive = [this] { return TypingActive; };
    connect(keyboardView, &KeyboardView::keyDoubleClicked, this,
            [this] { setBackground(picKeyword, keyboardView->model().SimpleKeyboard ? Qt::white : Qt::black); });
    imgMappaTastiEsterna = new KeyMapStrip(this);
    keyboardView->setKeyMapStrip(imgMappaTastiEsterna);
    imgPremi = new ImageControl(QStringLiteral("\u23CE"), picKeyword);
    imgPremi->setAlignment(Qt::AlignCenter);
    imgPremi->setFont(DesignFont({QStringLiteral("DejaVu Sans")}, 20, true));
    SetTextColour(imgPremi, QColor(215, 60, 0));
    imgPremi->hide();
}

// The clock's timer and the blinking timer.
void frmClavo::buildTimers()
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(scoring::TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &frmClavo::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(400);
    connect(Timer2, &QTimer::timeout, this, &frmClavo::Timer2_Timer);
}

// Places the panels of the notebook in the pixels of an 800 x 600 screen; on large screens the
// scaling enlarges them afterwards.
void frmClavo::LayoutMessagePanel()
{
    picNotebook->setGeometry(0, 0, 621, 470);
    picDisplay->setGeometry(12, 10, 597, 226);
    picKeyword->setGeometry(12, 243, 597, 215);
    keyboardView->setGeometry(picKeyword->rect());
    lblFraseCorr->setGeometry(5, 0, 587, 86);
    txtInput->setGeometry(0, 90, 597, 32);
    picLevel->setGeometry(8, 92, 150, 64);
    optLevel[LevelBeginner]->setGeometry(8, 6, 140, 24);
    optLevel[LevelExpert]->setGeometry(8, 34, 140, 24);
    picMenu->setGeometry(166, 92, 423, 64);
    for (int i = 0; i < sources::SourceOptionCount; ++i)
        optMenu[std::size_t(i)]->setGeometry(4 + (i % 3) * 140, 4 + (i / 3) * 20, 138, 20);
    cboListFile->setGeometry(284, 24, 135, 22);
    sourcePanel->lblIconaEsercizio->setGeometry(401, 46, 18, 18);
    picBottomBar->setGeometry(0, 196, 597, 30);
    cmdstart->setGeometry(521, 162, 72, 26);

    const int h = picBottomBar->height();
    placeMenuBar();
    lblNumFrase->setGeometry(192, 0, 30, h);
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        const int x = 228 + i * 42;
        QLabel* mark = lblMediaLevel[std::size_t(sentencefile::LevelCount + i)];
        lblMediaLevel[std::size_t(i)]->setGeometry(x, 5, 40, h - 8);
        mark->setGeometry(x + 4, 2, 32, 3);
        setBackground(mark, ColourToQColor(LevelMarkDarkColours[std::size_t(i)]));
    }
    lblNumBatt[0]->setGeometry(356, 0, 74, h - 4);
    lblNumBatt[1]->setGeometry(432, 0, 62, h - 4);
    lblSmile->setGeometry(498, 3, 26, h - 6);
    lblTime->setGeometry(528, 0, 62, h - 4);
    lbliconeScreen0->setGeometry(356, h - 4, 234, 3);

    // The message panel over the typing box.
    picMessaggio->setGeometry(-1, txtInput->y(), picDisplay->width(), 40);
    lblMessaggio->setGeometry(0, 5, picMessaggio->width(), picMessaggio->height() - 5);
    imgIconaPunteggio->move(picMessaggio->width() - 35, 5);
    SpeedBarMax = 300;
    imgIconaPunteggio->setPixmap(messagePanelPicture());
    txtInput->resize(picDisplay->width(), txtInput->height());
    shpProgressTime->setGeometry(lbliconeScreen0->x() + 1, lbliconeScreen0->y() + 1, 0,
                                 std::max(1, lbliconeScreen0->height() - 1));
}

void frmClavo::LayoutProgressBar()
{
    const int h = 15;
    picProgress->setGeometry((picDisplay->width() - SpeedBarMax) / 2, picBottomBar->y() - h - 15, SpeedBarMax, h);
    for (QLabel* m : imgMedia)
        m->move(m->x(), picProgress->y() - (32 - h));
    picMax->setGeometry(picProgress->x(), picProgress->y() - h, picProgress->width(), h / 2);
    imgMedia[0]->move(picProgress->x() - imgMedia[0]->width() - 15, imgMedia[0]->y());
    imgMedia[1]->move(picProgress->x() + picProgress->width() + 15, imgMedia[1]->y());
    imgGradiente->setGeometry(0, 0, 0, h);
}

void frmClavo::setSentenceFont(int points)
{
    const QFont f = ArialFont(points);
    lblFraseCorr->setFont(f);
    txtInput->setFont(f);
}

MainWindowSettings frmClavo::windowSettings() const
{
    MainWindowSettings s;
    const KeyboardModel& kb = keyboardView->model();
    s.ErgonomicSplit = kb.ErgonomicSplit;
    s.FingerMapOn = kb.FingerMapOn;
    s.HighlightKeys = kb.HighlightKeys;
    s.SimpleKeyboard = kb.SimpleKeyboard;
    s.LevelCategory = modClavo.LevelCategory;
    return s;
}

void frmClavo::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

void frmClavo::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    SetClockRunning(false);
    Timer2->stop();
    DiscardHands();
    if (loaded_)
        SaveSettings(windowSettings());
    modClavo.ReleaseSettings();
    SourceTips.reset();
    LevelTips.reset();
    texts.MildPraise.fill(QString());
    texts.StrongPraise.fill(QString());
    texts.MessageTable.fill(QString());
    if (!modClavo.PreviousKeyboardLayout.isEmpty())
        layoutSwitch_->RestorePreviousLayout();
    Resizer.reset();
    SetProgramClosing(true);
    // Every other window: modal dialogs first, so that their loops end.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w != this && w->isVisible())
            w->close();
    }
    if (isVisible())
        hide();
    if (EndProgram())
        EndProgram()();
}

bool frmClavo::alive() const
{
    return !unloaded_ && !ProgramClosing();
}

bool frmClavo::waitMs(int ms)
{
    QPointer<frmClavo> self(this);
    WaitWithMessages(ms);
    return self && self->alive();
}

bool frmClavo::waitSeconds(int seconds)
{
    QPointer<frmClavo> self(this);
    WaitSeconds(seconds, true);
    return self && self->alive();
}

void frmClavo::play(int sound)
{
    if (sound > 0)
        PlaySoundResource(sound);
}

void frmClavo::ShowDialog(int kind)
{
    modClavo.ShadowDialogChoice = kind;
    if (DialogStandIn()) {
        if (kind >= DialogUserName && kind <= DialogTextReport)
            DialogStandIn()(kind, this);
        return;
    }
    // One veil at a time: a dialog asked for while one is up opens without a second veil.
    if (frmShadow::current()) {
        OpenDialog(kind, this);
        return;
    }
    QPointer<frmClavo> self(this);
    QPointer<frmShadow> veil = new frmShadow(
        this, [this](int k, QWidget* owner) { OpenDialog(k, owner); }, modClavo.LayeredWindowsAvailable);
    veil->Form_Load();
    delete veil.data();
    if (self)
        QCoreApplication::processEvents();
}

void frmClavo::OpenDialog(int kind, QWidget* owner)
{
    switch (kind) {
    case DialogUserName: {
        QPointer<frmInput> dlg = new frmInput(owner);
        dlg->exec();
        delete dlg.data();
        break;
    }
    case DialogResults: {
        QPointer<frmClassifica> dlg = new frmClassifica(owner);
        dlg->exec();
        delete dlg.data();
        break;
    }
    case DialogTextReport:
        ShowTextFileReport(owner);
        break;
    default:
        break;
    }
}

void frmClavo::ShowTextFileReport(QWidget* owner)
{
    QPointer<frmReportFreeTXT> dlg = new frmReportFreeTXT(owner);
    dlg->exec();
    delete dlg.data();
}

void frmClavo::modalWindowClosed(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Hide || watched == this)
        return;
    const auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow() || !w->isModal())
        return;
    // A closed dialog gives the activation back to the main window. A window manager does it
    // itself; without one the program would be left without an active window, as if the user had
    // gone to another program. A window minimised as the dialog closed stays minimised.
    QTimer::singleShot(0, this, [self = QPointer<frmClavo>(this)] {
        if (self && self->isVisible() && !self->isMinimized() && !QApplication::activeWindow() &&
            !QApplication::activeModalWidget())
            self->activateWindow();
    });
}

bool frmClavo::eventFilter(QObject* watched, QEvent* e)
{
    modalWindowClosed(watched, e);
    if (menuEvent(watched, e))
        return true;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isVisible())
        return QWidget::eventFilter(watched, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
        // Enter and every key while a sentence ends belong to this window.
        if (judge.EndingSentence || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)
            e->accept();
        return false;
    }
    bool swallow = false;
    Form_KeyPress(ke, swallow);
    return swallow;
}

void frmClavo::Form_KeyPress(QKeyEvent* e, bool& swallow)
{
    if (judge.EndingSentence) {
        swallow = true;
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && cmdstart->isEnabled() && !e->isAutoRepeat()) {
        cmdstart->setEnabled(false);
        // Start runs exactly once; the Enter that ran it is not typed into the new sentence.
        swallow = true;
        cmdstart_Click();
    }
}

void frmClavo::optLevel_Click(int index)
{
    SetLevel(index);
    if (picLevel->isVisible() && modClavo.SoundOn)
        play(SoundClick);
    if (index == LevelExpert) {
        // Experts never see the keys coloured by finger, and cannot switch it on.
        keyboardView->model().FingerMapOn = true;
        lblMenu_Click(MenuIconFingerMap);
        lblMenu[MenuIconFingerMap]->setEnabled(false);
    } else {
        lblMenu[MenuIconFingerMap]->setEnabled(true);
    }
}

void frmClavo::SetLevel(int category)
{
    const LevelSettings s = ::SetLevel(category, texts.MessageTable);
    // The typed text on the level's colour: blue for a beginner, red for an expert.
    setBackground(shpIndex, ColourToQColor(s.MarkerColour));
    // The ends of the progress bar: the best score picture of the category on the left (a short
    // bar), the weakest on the right.
    imgMedia[0]->setPixmap(scorePicture(s.MediaIcon0));
    imgMedia[1]->setPixmap(scorePicture(s.MediaIcon1));
}

void frmClavo::EnableSourceOptions()
{
    sourcePanel->GameOption = [this] { OpenGameWindow(*this); };
    sourcePanel->EnableSourceOptions();
}

// ---- On-screen keyboard ------------------------------------------------------------------------

// The key of the next character and its modifier shown pressed; the marker under the typed part of
// the current line. The caller repaints the keyboard once it has made all its changes.
void frmClavo::ShowNextKey(const QString& ch, int position, int boxLengthBeforeKey)
{
    KeyboardModel& kb = keyboardView->model();
    const KeyboardModel::NextKeyResult r = kb.ShowNextKey(ch, position, boxLengthBeforeKey, lblFraseCorr->text());
    if (r.showTypeItIcon)
        showTypeForMe(true);
    if (r.marker.change) {
        const QFontMetrics fm(lblFraseCorr->font());
        const int lineTop = lblFraseCorr->y() + (r.marker.line > 0 ? fm.lineSpacing() : 0);
        shpIndex->setGeometry(lblFraseCorr->x(), lineTop, fm.horizontalAdvance(r.marker.text), fm.height());
        shpIndex->show();
        shpIndex->lower();
    }
}

void frmClavo::ResetKeyboard()
{
    KeyboardModel& kb = keyboardView->model();
    kb.ResetKeyboard();
    kb.KeyboardNeedsReset = false;
    keyboardView->refresh();
}

void frmClavo::setupKeyboard()
{
    KeyboardModel& kb = keyboardView->model();
    kb.setLargeScreen(modClavo.LargeScreen);
    kb.LastKeyIndex = 0;
    ResetKeyboard();
    // The Enter invitation blinks on the lower part of the Enter key.
    const QRect enter = kb.keyRect(KeyEnterLower);
    imgPremi->setGeometry(
        QRect(0, 0, 60, 34).translated(enter.center() - QPoint(30, 17) + QPoint(0, enter.height() / 5)));
    kb.LoadEnterFrames();
    if (kb.FingerMapOn) {
        kb.ColorTasti();
        keyboardView->setKeyToolTip(KeyB, texts.MessageTable[MessageSplitToolTip]);
    }
    keyboardView->refresh();
    SetHandCursors();
}

// Clickable controls show the pointing hand (the keyboard's own pictures and keys set theirs).
void frmClavo::SetHandCursors()
{
    for (QLabel* l : lblMenu)
        l->setCursor(HandCursor());
    for (QRadioButton* o : optLevel)
        o->setCursor(HandCursor());
    cboListFile->setCursor(HandCursor());
    for (QRadioButton* o : optMenu)
        o->setCursor(HandCursor());
}
