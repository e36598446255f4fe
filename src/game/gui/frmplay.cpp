/*
 * Runs one game or training session in a modal full-screen dialog. The constructor fixes the
 * layout and texts, creates the session, builds the widgets and then listens to key events through
 * an application-wide filter. Clicks, typed characters and timer ticks each call a step of the
 * session, and the returned PlayStep goes to apply(), which copies the session's public state into
 * the widgets with sync() and then shows the one-off effects: clock hands, messages, focus and
 * sounds. sync() also starts and stops the timers, so the session decides when time runs. Once
 * unloading_ is set, the handlers ignore further input and ticks.
 */
#include "game/gui/frmplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "app/gui/paintgradient.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "app/tutortext.h"
#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/fading.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "game/gui/playarea.h"
#include "game/gui/playpictures.h"
#include "platform/capslock.h"
#include "platform/keynumbers.h"
#include "results/gui/resultspictures.h"
#include "results/notebook.h"

using namespace play;

namespace {

// Characters that a key types into the game: no control characters.
bool isPlayChar(QChar c)
{
    // Codes from 32 up pass except 127 (Delete), so the space counts as typed while Backspace (8),
    // Tab (9) and Enter (13) are dropped.
    return c.unicode() >= 32 && c.unicode() != 127;
}

QImage displayBackground(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded frame are never
    // painted, so they must be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xFB, 0xFC, 0xFE));
    g.setColorAt(1, QColor(0xD3, 0xDE, 0xEA));
    p.setBrush(g);
    p.setPen(QPen(QColor(0x6F, 0x86, 0xA2), 1.2));
    // The half-pixel inset centres the outline on the outermost pixels; at 0 half of the pen's
    // width would fall outside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    return img;
}

void setPixmapLabel(QLabel* label, const QImage& img)
{
    label->setPixmap(QPixmap::fromImage(img));
}

}  // namespace

// The order matters: the layout gives the session its play size, Form_Load() reads the session,
// the layout and the texts, and the event filter comes last because it uses the finished controls.
FrmPlay::FrmPlay(QWidget* owner, PlaySession::NowFunction now, std::uint32_t seed)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), keys_(modClavo.KeyboardLayoutIndex)
{
    setObjectName(QStringLiteral("FrmPlay"));
    // Named as every other window of the program (Alt+Tab, the taskbar).
    setWindowTitle(ProductName);
    // Closing must not delete the window: the code after the close and the creator still use the
    // object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(true);
    // An owner without a screen falls back to the primary one, and with no screen at all the
    // layout is computed for 1024 x 768.
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    layout_ = ComputePlayLayout(screenSize, modClavo.LargeScreen, !modClavo.UserName.isEmpty());
    texts_ =
        modClavo.UseLanguageFile ? LoadPlayTexts([](const QString& key) { return GetLangText(key); }) : PlayTexts{};

    PlayConfig config;
    config.UserName = modClavo.UserName;
    config.KeyboardLayoutIndex = modClavo.KeyboardLayoutIndex;
    config.SoundOn = modClavo.SoundOn;
    config.PlayWidth = layout_.PicPlay.width();
    config.PlayHeight = layout_.PicPlay.height();
    config.BestScoreFile = BestScoreFile(modClavo.AppFolder);
    // A pointer, not a copy: the settings object has to outlive the session.
    config.Settings = &modClavo.Settings();
    config.PlayMessages = texts_.PlayMessages;
    config.GroupSeparator = QLocale::system().groupSeparator();
    if (seed == 0)
        seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // now is moved into the session and is empty or unspecified afterwards; later code asks
    // session_->Now() for the time.
    session_ = std::make_unique<PlaySession>(config, std::move(now), seed);

    if (screen)
        setGeometry(screen->geometry());
    // Full-screen state is the only way to cover the screen on Wayland.
    setWindowState(windowState() | Qt::WindowFullScreen);
    buildControls();
    Form_Load();
    qApp->installEventFilter(this);
}

FrmPlay::~FrmPlay()
{
    // Removed before the members are destroyed, since the filter works with keys_, session_ and
    // the controls.
    qApp->removeEventFilter(this);
}

// Parents come before children: the level panel lies in PicPlay, and both displays lie in
// picBottom. The session must exist already, because the handlers connected here call it.
void FrmPlay::buildControls()
{
    buildPlayArea();
    buildLevelPanel();
    buildBottomBar();
    buildGameDisplay();
    buildTrainingDisplay();
    buildTimers();
}

// The play area with its message and its spiral strip.
void FrmPlay::buildPlayArea()
{
    // The message, the strip and the level panel are children of the play area, so their layout
    // rectangles are relative to it and not to the window.
    PicPlay = new PlayArea(this);
    PicPlay->setObjectName(QStringLiteral("PicPlay"));
    PicPlay->setFocusPolicy(Qt::StrongFocus);

    lblMessage = new PlainLabel(PicPlay);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setFont(ArialBlackFont(24));
    lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessage->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ColourToQColor(0xE4C49C).name()));
    lblMessage->hide();

    picBlocco = new QWidget(PicPlay);
    picBlocco->setObjectName(QStringLiteral("picBlocco"));
}

// The level panel: the training and game difficulties, the custom letters, speed and time, and
// Start on its bar.
void FrmPlay::buildLevelPanel()
{
    const QFont panelFont = ArialFont(9);
    const QFont headingFont = ArialFont(10, true);
    picLevel = new QWidget(PicPlay);
    picLevel->setObjectName(QStringLiteral("picLevel"));
    picLevel->setFont(panelFont);
    lblAllenamento = new PlainLabel(picLevel);
    lblAllenamento->setFont(headingFont);
    lblAllenamento->setGeometry(35, 10, 300, 20);
    lblGioco = new PlainLabel(picLevel);
    lblGioco->setFont(headingFont);
    lblGioco->setGeometry(35, 120, 300, 20);
    // The index is the difficulty number passed to the session: 0 to 2 are the game's row under
    // lblGioco, 3 to 6 the training sets, and 7 the custom set beside txtCustom. Reordering the
    // places moves the buttons but not their meaning.
    const QPoint optPlaces[8] = {{8, 152}, {120, 152}, {232, 152}, {8, 40}, {184, 40}, {365, 40}, {540, 40}, {8, 72}};
    for (int i = 0; i < 8; ++i) {
        auto* opt = new QRadioButton(picLevel);
        opt->setObjectName(QStringLiteral("optDifficulty%1").arg(i));
        // Widths follow the column spacing: game options start 112 pixels apart and are 108 wide,
        // while option 7 starts at 8 and ends at 178, just before the custom box at 184.
        opt->setGeometry(QRect(optPlaces[i], QSize(i < 3 ? 108 : 170, 24)));
        // clicked, unlike toggled, is not emitted by setChecked(), so checking option 0 while
        // loading does not run a session step.
        connect(opt, &QRadioButton::clicked, this, [this, i] { optDifficulty_Click(i); });
        optDifficulty[std::size_t(i)] = opt;
    }
    txtCustom = new QLineEdit(picLevel);
    txtCustom->setObjectName(QStringLiteral("txtCustom"));
    txtCustom->setGeometry(184, 72, 161, 24);
    SwissKeyInput::prepareWidget(txtCustom);
    hsSpeed = new QScrollBar(Qt::Horizontal, picLevel);
    hsSpeed->setObjectName(QStringLiteral("hsSpeed"));
    hsSpeed->setGeometry(388, 75, 132, 18);
    // Minimum 4 at the left end, maximum 1 at the right end: the bar holds the negated speed, so
    // that its arrows, page clicks, thumb and keys all move as a plain bar does.
    hsSpeed->setRange(-4, -1);
    // The default page step of 10 would jump over the whole range of four values with one click.
    hsSpeed->setPageStep(1);
    hsSpeed->setValue(-4);
    hsTime = new QScrollBar(Qt::Horizontal, picLevel);
    hsTime->setObjectName(QStringLiteral("hsTime"));
    hsTime->setGeometry(562, 75, 132, 18);
    hsTime->setRange(1, 4);
    hsTime->setPageStep(1);
    hsTime->setValue(1);
    // Both bars take the focus and move with the arrow keys the way the keys point.
    for (QScrollBar* bar : {hsSpeed, hsTime}) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setInvertedControls(false);
    }
    lblVelocita = new PlainLabel(picLevel);
    lblVelocita->setGeometry(375, 96, 180, 18);
    lblTimeLbl = new PlainLabel(picLevel);
    lblTimeLbl->setGeometry(560, 96, 80, 18);
    // Set by hand because the bar already stands at 1 and the handler below writes the label only
    // when the value changes.
    lblTime = new PlainLabel(QStringLiteral("2,5 min"), picLevel);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setGeometry(646, 96, 60, 18);
    picBar = new QWidget(picLevel);
    picBar->setGeometry(0, 188, 710, 49);
    cmdStart = new QPushButton(QStringLiteral("Start"), picBar);
    cmdStart->setObjectName(QStringLiteral("cmdStart"));
    cmdStart->setGeometry(624, 7, 66, 35);
    cmdStart->setDefault(true);
    connect(cmdStart, &QPushButton::clicked, this, &FrmPlay::cmdStart_Click);
    // Both bars are connected after their start values are set, so building the panel sends no
    // change to the session.
    connect(hsTime, &QScrollBar::valueChanged, this, [this](int value) {
        lblTime->setText(FormatMinutes(value, QLocale::system().decimalPoint()));
        session_->hsTime_Change(value);
    });
    // The sign is turned back here: the left end, -4, reaches the session as 4 and the right end,
    // -1, as 1. Code that sets the bar must negate the speed too.
    connect(hsSpeed, &QScrollBar::valueChanged, this, [this](int value) { session_->hsSpeed_Change(-value); });
}

// The bottom bar: the return arrow, the error mark, Exit and New game.
void FrmPlay::buildBottomBar()
{
    picBottom = new QWidget(this);
    picBottom->setObjectName(QStringLiteral("picBottom"));
    imgFrecciaReturn = new PlainLabel(picBottom);
    imgErrore = new PlainLabel(picBottom);
    imgErrore->setObjectName(QStringLiteral("imgErrore"));
    imgErrore->hide();
    cmdExit = new QPushButton(picBottom);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setFont(ArialFont(10, true));
    // Without focus, a click on the button leaves the keyboard with the widget that had it, and
    // eventFilter() picks keys by the focus widget.
    cmdExit->setFocusPolicy(Qt::NoFocus);
    connect(cmdExit, &QPushButton::clicked, this, &FrmPlay::cmdExit_Click);
    cmdNuovo = new QPushButton(picBottom);
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    cmdNuovo->setFocusPolicy(Qt::NoFocus);
    cmdNuovo->setEnabled(false);
    connect(cmdNuovo, &QPushButton::clicked, this, &FrmPlay::cmdNuovo_Click);
}

// The game's display in the bottom bar: the winner's picture and name, the total and the points.
void FrmPlay::buildGameDisplay()
{
    picDisplayPlay = new QWidget(picBottom);
    picDisplayPlay->setObjectName(QStringLiteral("picDisplayPlay"));
    picDisplayPlay->hide();
    lblImgWinner = new PlainLabel(picDisplayPlay);
    lblWinner = new OutlinedLabel(picDisplayPlay);
    lblWinner->setObjectName(QStringLiteral("lblWinner"));
    lblWinner->setFont(ArialFont(20, true));
    lblWinner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTotal = new OutlinedLabel(picDisplayPlay);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(ArialFont(22, true));
    lblPunti = new PlainLabel(picDisplayPlay);
    lblPunti->setFont(ArialFont(12, true));
}

// The training's display in the bottom bar: the clock and the four counters with their symbols.
void FrmPlay::buildTrainingDisplay()
{
    picDisplayTraining = new QWidget(picBottom);
    picDisplayTraining->setObjectName(QStringLiteral("picDisplayTraining"));
    picDisplayTraining->hide();
    picProgressRound = new ClockBox(picDisplayTraining);
    picProgressRound->setObjectName(QStringLiteral("picProgressRound"));
    const char* symbols[4] = {"hits", "errors", "keys", "average"};
    // Runs parallel to symbols and to the layout's two rectangle arrays: entry 1, for example,
    // puts the "errors" picture beside lblDigKO. Pointers to the members let the loop store each
    // new label in its own field.
    std::array<QLabel**, 4> values = {&lblDigOK, &lblDigKO, &lblTotDigit, &lblScoreTraining};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* symbol = new PlainLabel(picDisplayTraining);
        symbol->setGeometry(layout_.TrainingSymbols[i]);
        setPixmapLabel(symbol, GamePicture(QString::fromLatin1(symbols[i]), layout_.TrainingSymbols[i].size()));
        auto* value = new PlainLabel(QStringLiteral("0"), picDisplayTraining);
        value->setFont(ArialFont(14, true));
        value->setGeometry(layout_.TrainingValues[i]);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *values[i] = value;
    }
    lblDigOK->setObjectName(QStringLiteral("lblDigOK"));
    lblDigKO->setObjectName(QStringLiteral("lblDigKO"));
    lblTotDigit->setObjectName(QStringLiteral("lblTotDigit"));
    lblScoreTraining->setObjectName(QStringLiteral("lblScoreTraining"));
}

// The timers of the falling letters, of the score tally and of the waits.
void FrmPlay::buildTimers()
{
    timerLetters = new QTimer(this);
    // Qt's default coarse timers may be off by about 5 percent, which would make the letters fall
    // unevenly.
    timerLetters->setTimerType(Qt::PreciseTimer);
    // Only a start value; sync() replaces it whenever the session asks for another interval.
    // Neither this timer nor the tally's is started here.
    timerLetters->setInterval(GameTickMs);
    connect(timerLetters, &QTimer::timeout, this, &FrmPlay::timerLetters_Timer);
    timerScore = new QTimer(this);
    timerScore->setInterval(TallyTickMs);
    connect(timerScore, &QTimer::timeout, this, &FrmPlay::timerScore_Timer);
    waitTimer_ = new QTimer(this);
    // Each wait is armed anew by scheduleWait() with the time left to the session's current
    // deadline.
    waitTimer_->setSingleShot(true);
    waitTimer_->setTimerType(Qt::PreciseTimer);
    connect(waitTimer_, &QTimer::timeout, this, &FrmPlay::WaitStep);
}

// Sizes are set first because the pictures and backgrounds are painted to the size of their
// widgets. The background precedes the playfield, whose strip samples its colours, and the loaded
// step is applied last, when everything it shows exists.
void FrmPlay::Form_Load()
{
    // The window is the screen; the play area and the bottom bar centred on it.
    PicPlay->setGeometry(layout_.PicPlay);
    // The play area's own font follows the screen; the letters are the same on every screen.
    PicPlay->setFont(DesignFont(CourierFamilies(), layout_.FontSize, true));
    PicPlay->setLetterFont(DesignFont(CourierFamilies(), LetterFontPoints, true));
    PicPlay->setScoreFont(ArialFont(18, true));
    picBottom->setGeometry(layout_.picBottom);
    // The bottom bar's controls, the level panel and the message placed.
    LayoutBottomBar();
    picLevel->setGeometry(layout_.picLevel);
    lblMessage->setGeometry(layout_.lblMessage);
    // 8-10 and 17 run in the session's load (columns, training sets, option 0).
    txtCustom->setMaxLength(17);
    // Load() fills TrainingSets, which the next lines read: set 0 labels option 3 and set 3 labels
    // option 6. Its step is kept until the end of this method.
    const PlayStep loaded = session_->Load();
    for (int i = 0; i < 4; ++i)
        optDifficulty[std::size_t(i + 3)]->setText(session_->TrainingSets[std::size_t(i)]);
    optDifficulty[0]->setChecked(true);
    // The gradients of the bottom bar and the two displays.
    QImage bottom(picBottom->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is handed on as a background.
        QPainter p(&bottom);
        PaintGradient(p, 0, 0, bottom.width(), bottom.height(), 0xF3F6E3, 0xE4EAC2, 0xE4C59D, 0xD9AF76, true);
    }
    SetPersistentBackground(picBottom, bottom);
    SetPersistentBackground(picDisplayPlay, displayBackground(picDisplayPlay->size()));
    SetPersistentBackground(picDisplayTraining, displayBackground(picDisplayTraining->size()));
    // The window's background and the hand cursors.
    PaintBackground();
    SetHandCursors();
    // The pictures of the return arrow, the error mark and the new-game button.
    imgFrecciaReturn->setPixmap(ResultsPicture(QStringLiteral("return442"), layout_.imgFrecciaReturn.size()));
    setPixmapLabel(imgErrore, GamePicture(QStringLiteral("error"), layout_.imgErrore.size()));
    cmdNuovo->setIcon(QPixmap::fromImage(GamePicture(QStringLiteral("restart"), QSize(26, 26))));
    cmdNuovo->setIconSize(QSize(26, 26));
    // The playfield drawn with its columns.
    PaintPlayfield();
    PicPlay->setColumns(&session_->Columns);
    // The texts of the controls.
    FillTexts();
    // The bar's gradient.
    PaintPanelGradient(picBar);
    // The first difficulty takes the focus; the loaded state applied.
    optDifficulty[0]->setFocus();
    apply(loaded);
}

void FrmPlay::LayoutBottomBar()
{
    imgFrecciaReturn->setGeometry(layout_.imgFrecciaReturn);
    picDisplayTraining->setGeometry(layout_.picDisplay);
    picDisplayPlay->setGeometry(layout_.picDisplay);
    imgErrore->setGeometry(layout_.imgErrore);
    cmdExit->setGeometry(layout_.cmdExit);
    cmdNuovo->setGeometry(layout_.cmdNuovo);
    lblPunti->setGeometry(layout_.lblPunti);
    lblPunti->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblTotal->setGeometry(layout_.lblTotal);
    lblImgWinner->setGeometry(layout_.lblImgWinner);
    lblWinner->setGeometry(layout_.lblWinner);
    // sync() later changes only the text, colour and picture of these two, so the layout's choice
    // holds for the life of the window.
    lblImgWinner->setVisible(layout_.WinnerShown);
    lblWinner->setVisible(layout_.WinnerShown);
    picProgressRound->setGeometry(layout_.picProgressRound);
}

// The finished image is kept in background_ because PaintPlayfield() reads pixels from it; the
// guide lines are part of what it samples.
void FrmPlay::PaintBackground()
{
    background_ = PaintBackgroundTheme(size(), modClavo.ColorTheme).copy();
    QPainter p(&background_);
    p.setPen(Qt::white);
    for (const QLine& line : layout_.GuideLines)
        p.drawLine(line);
    p.end();
    SetPersistentBackground(this, background_);
}

void FrmPlay::PaintPlayfield()
{
    picBlocco->setGeometry(layout_.picBlocco);
    picBlocco->raise();
    // The strip continues the background on both sides of the play area.
    const QRect play = layout_.PicPlay;
    // Coordinates are clamped because the play area may touch the image's edge: with play.left()
    // at 0 the sample at -1 is taken from column 0. The result has red in the low byte, so red
    // 0x12, green 0x34, blue 0x56 gives 0x563412.
    auto colourAt = [this](int x, int y) {
        x = std::clamp(x, 0, background_.width() - 1);
        y = std::clamp(y, 0, background_.height() - 1);
        const QColor c = background_.pixelColor(x, y);
        return std::uint32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    const std::uint32_t left = colourAt(play.left() - 1, play.top());
    const std::uint32_t right = colourAt(play.left() + play.width() + 1, play.top());
    QImage strip(picBlocco->size(), QImage::Format_RGB32);
    QPainter p(&strip);
    PaintGradient(p, 0, 0, strip.width(), strip.height(), left, right, left, right, true);
    const QImage tile = SpiralTile();
    // A null tile has width 0, so the fixed width stands in for the spacing; drawing a null image
    // does nothing and the strip keeps its plain gradient.
    for (int x : SpiralTileLefts(strip.width(), tile.isNull() ? NotesTileWidth : tile.width()))
        p.drawImage(x, 0, tile);
    p.end();
    SetPersistentBackground(picBlocco, strip);
    PicPlay->paintPlayfield();
}

// findChildren() searches the whole tree below the window, so this must run after the controls are
// built; one added later gets no hand.
void FrmPlay::SetHandCursors()
{
    const QCursor hand = HandCursor();
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QScrollBar*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) ||
            qobject_cast<QCheckBox*>(w))
            w->setCursor(hand);
}

// Repaints the whole panel so that the old band vanishes when the mode changes. The band starts 2
// pixels above the chosen heading: lblAllenamento at y 10 gives 8 to 32, lblGioco at 120 gives 118
// to 142, next to the separator lines at 32 and 143.
void FrmPlay::HighlightModeBar()
{
    QImage panel(picLevel->size(), QImage::Format_RGB32);
    panel.fill(QColor(0xF2, 0xF6, 0xFA));
    QPainter p(&panel);
    const int top = (highlightOnGame_ ? lblGioco : lblAllenamento)->y();
    PaintGradient(p, 6, top - 2, 694, 25, 0xF3F6E3, 0xF3F6E3, 0xE4C59D, 0xE4C59D, true);
    p.setPen(QColor(0x9A, 0xA8, 0xB8));
    p.drawLine(6, 32, 700, 32);
    p.drawLine(6, 143, 700, 143);
    p.setPen(QColor(0x6F, 0x86, 0xA2));
    // drawRect() with a one-pixel pen covers one pixel more than the given size, hence the -1 to
    // keep the right and bottom edges visible.
    p.drawRect(0, 0, panel.width() - 1, panel.height() - 1);
    p.end();
    SetPersistentBackground(picLevel, panel);
    highlightPainted_ = true;
}

// Options 3 to 6 are left out here: Form_Load() takes their labels from the session's training
// sets.
void FrmPlay::FillTexts()
{
    lblAllenamento->setText(texts_.lblAllenamento);
    lblGioco->setText(texts_.lblGioco);
    lblVelocita->setText(texts_.lblVelocita);
    lblTimeLbl->setText(texts_.lblTimeLbl);
    lblPunti->setText(texts_.lblPunti);
    cmdExit->setText(texts_.cmdExit);
    cmdNuovo->setToolTip(texts_.cmdNuovoToolTip);
    for (int i = 0; i < 3; ++i)
        optDifficulty[std::size_t(i)]->setText(texts_.Difficulty[std::size_t(i)]);
    optDifficulty[7]->setText(texts_.Custom);
}

// Copies state one way, from the session to the widgets, and may be called at any time. Steps that
// would restart a timer or repaint a picture are guarded by a comparison, because this runs after
// every key and tick.
void FrmPlay::sync()
{
    const PlaySession& s = *session_;
    picLevel->setVisible(s.picLevelVisible);
    picDisplayPlay->setVisible(s.picDisplayPlayVisible);
    picDisplayTraining->setVisible(s.picDisplayTrainingVisible);
    if (lblMessage->text() != s.lblMessage.Caption)
        lblMessage->setText(s.lblMessage.Caption);
    if (lblMessage->y() != s.lblMessage.Top)
        lblMessage->move(lblMessage->x(), s.lblMessage.Top);
    lblMessage->setVisible(s.lblMessage.Visible);
    lblTotal->setText(s.lblTotal);
    lblTotal->setColour(ColourToQColor(s.lblTotalColor));
    lblWinner->setText(s.lblWinner);
    lblWinner->setColour(ColourToQColor(s.lblWinnerColor));
    const QRgb trophy = ColourToQColor(s.lblImgWinnerColor).rgb();
    // The trophy is tinted again only for a new colour. The null test covers the first pass, when
    // a colour could equal the start value of winnerTint_ and no picture would be made.
    if (trophy != winnerTint_ || lblImgWinner->pixmap().isNull()) {
        winnerTint_ = trophy;
        setPixmapLabel(lblImgWinner, TintedGamePicture(QStringLiteral("trophy"), lblImgWinner->size(), QColor(trophy)));
    }
    lblDigOK->setText(s.lblDigOK.isEmpty() ? QStringLiteral("0") : s.lblDigOK);
    lblDigKO->setText(s.lblDigKO.isEmpty() ? QStringLiteral("0") : s.lblDigKO);
    lblTotDigit->setText(s.lblTotDigit.isEmpty() ? QStringLiteral("0") : s.lblTotDigit);
    lblScoreTraining->setText(s.lblScoreTraining.isEmpty() ? QStringLiteral("0") : s.lblScoreTraining);
    imgErrore->setVisible(s.imgErroreVisible);
    cmdStart->setEnabled(s.cmdStartEnabled);
    cmdNuovo->setEnabled(s.cmdNuovoEnabled);
    cmdExit->setEnabled(s.cmdExitEnabled);
    hsSpeed->setEnabled(s.ScrollBarsEnabled);
    hsTime->setEnabled(s.ScrollBarsEnabled);
    // The style sheet test forces the first pass through, since a new box is already enabled and
    // might match the session without having its colour.
    if (txtCustom->isEnabled() != s.txtCustomEnabled || txtCustom->styleSheet().isEmpty()) {
        txtCustom->setEnabled(s.txtCustomEnabled);
        txtCustom->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }")
                                     .arg(ColourToQColor(s.txtCustomEnabled ? 0xFFFFFF : 0xC0C0C0).name()));
    }
    // highlightPainted_ forces the first painting, as highlightOnGame_ starts as true and may
    // already match.
    if (!highlightPainted_ || highlightOnGame_ != s.HighlightOnGame) {
        highlightOnGame_ = s.HighlightOnGame;
        HighlightModeBar();
    }
    // Setting the interval of a running QTimer restarts its period, so it is touched only on a
    // real change.
    if (timerLetters->interval() != s.timerLettersInterval)
        timerLetters->setInterval(s.timerLettersInterval);
    // start() on a running timer begins its period again; without the comparison every typed key
    // would put off the next fall of the letters.
    if (s.timerLettersEnabled != timerLetters->isActive())
        s.timerLettersEnabled ? timerLetters->start() : timerLetters->stop();
    if (s.timerScoreEnabled != timerScore->isActive())
        s.timerScoreEnabled ? timerScore->start() : timerScore->stop();
    PicPlay->columnsChanged();
    scheduleWait();
}

// Arms the timer for the session's next deadline, or stops it when there is none. Running it
// repeatedly is harmless, as the time left is worked out afresh each time.
void FrmPlay::scheduleWait()
{
    const std::optional<qint64> deadline = session_->WaitDeadline();
    if (!deadline || unloading_) {
        waitTimer_->stop();
        return;
    }
    // With a deadline of 5000 and the clock at 4800 this gives 200; at 5100 it gives 0, so a late
    // wait goes on at once.
    const qint64 left = std::max<qint64>(0, *deadline - session_->Now());
    // The cap of 2^30 ms, about 12 days, keeps the value within int. If the timer fires before the
    // deadline, the next scheduleWait() arms it for the rest.
    waitTimer_->start(int(std::min<qint64>(left, 1 << 30)));
}

// The state goes first, so a message box appears over an up-to-date window. The window can be
// closed or destroyed while a message or a sound is handled, so self is tested before members are
// touched again.
void FrmPlay::apply(const PlayStep& step)
{
    QPointer<FrmPlay> self(this);
    sync();
    if (step.ClockCleared)
        picProgressRound->clear();
    // Drawn after the clearing above, so a step that does both leaves only its new hands on the
    // clock.
    for (int seconds : step.ClockHands)
        picProgressRound->DrawClockHand(seconds, session_->ClockDegreesPerSecond);
    if (step.Refused) {
        ShowMessage(this, QMessageBox::Information, ProductName, texts_.PlayMessages[PlayMessageCustomTooShort]);
        if (!self)
            return;
        txtCustom->setText(QString());
    }
    // Comes after the message, which takes the focus while it is open.
    if (step.FocusCustom)
        txtCustom->setFocus();
    for (int id : step.Sounds) {
        PlaySoundResource(id);
        // self must be tested first, since unloading_ is itself a member. Once the window is
        // closing, the remaining sounds of the step are dropped.
        if (!self || unloading_)
            return;
    }
}

void FrmPlay::optDifficulty_Click(int index)
{
    if (unloading_)
        return;
    apply(session_->optDifficulty_Click(index));
}

void FrmPlay::cmdStart_Click()
{
    // The button's state is tested because this method is public and can be called without a
    // click.
    if (unloading_ || !cmdStart->isEnabled())
        return;
    QString custom = txtCustom->text();
    const PlayStep step = session_->cmdStart_Click(custom);
    // If the session changed the text it was given, the box shows the new one; an equal text is
    // left alone because setText() moves the cursor and clears the undo history.
    if (txtCustom->text() != custom)
        txtCustom->setText(custom);
    // Done before apply(), which may hide the panel holding Start: Qt would then pass the focus to
    // a widget of its own choice. After a refusal the focus stays in the panel.
    if (!step.Refused)
        PicPlay->setFocus();
    apply(step);
}

void FrmPlay::cmdNuovo_Click()
{
    if (unloading_ || !cmdNuovo->isEnabled())
        return;
    const PlayStep step = session_->cmdNuovo_Click();
    apply(step);
    if (!unloading_)
        optDifficulty[std::size_t(session_->PlayMode)]->setFocus();
}

// Unload() ends the session and fades the window, then done() ends the modal loop with Rejected. A
// second click during the fade stops at the unloading_ test.
void FrmPlay::cmdExit_Click()
{
    if (unloading_)
        return;
    QPointer<FrmPlay> self(this);
    Unload();
    if (self)
        done(QDialog::Rejected);
}

// Overrides QDialog's version, which would hide the window without ending the session.
// eventFilter() calls it for Esc.
void FrmPlay::reject()
{
    // Esc acts as Chiudi while Chiudi is enabled.
    if (cmdExit->isEnabled())
        cmdExit_Click();
}

// unloading_ is set first so that events arriving during the fade change nothing and sync() arms
// no new wait. sync() then carries the session's stopped state over to the timers. The flag is
// never cleared, so each window object serves one run.
void FrmPlay::Unload()
{
    unloading_ = true;
    session_->cmdExit_Click();
    sync();
    waitTimer_->stop();
    FadeOutWindow(this, modClavo.LayeredWindowsAvailable);
}

void FrmPlay::closeEvent(QCloseEvent* e)
{
    // A close from the window system comes here without cmdExit_Click(), so the session is ended
    // now; when the exit button has already done so, the event is merely accepted.
    if (!unloading_) {
        QPointer<FrmPlay> self(this);
        Unload();
        if (!self)
            return;
    }
    e->accept();
}

void FrmPlay::HandleTypedKey(QChar ch)
{
    // Characters typed while the session takes no keys are dropped and not kept for later.
    if (unloading_ || !session_->KeysActive)
        return;
    apply(session_->HandleTypedKey(ch));
}

void FrmPlay::timerLetters_Timer()
{
    if (!unloading_)
        apply(session_->timerLetters_Timer());
}

void FrmPlay::timerScore_Timer()
{
    if (!unloading_)
        apply(session_->timerScore_Timer());
}

void FrmPlay::WaitStep()
{
    if (unloading_)
        return;
    const PlayStep step = session_->WaitStep();
    // Leads through sync() to scheduleWait(), so a series of waits goes on one shot at a time.
    apply(step);
}

// Returning true swallows the event, false lets the widget have it too. The filter sees the events
// of the whole application, so everything not meant for this window must pass on unchanged.
bool FrmPlay::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    // When the window loses activation, the release of a held key goes elsewhere, so keys_ is told
    // here.
    if (type == QEvent::WindowDeactivate && watched == this)
        keys_.focusOut();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, e);
    // A key event goes to the focus widget first and then up to its parents: take it once.
    QWidget* first = focusWidget() ? focusWidget() : this;
    // Keys for a message box or another window have a different receiver and fall out here as
    // well.
    if (watched != first || !isVisible())
        return QDialog::eventFilter(watched, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    if (type == QEvent::KeyRelease) {
        keys_.keyEvent(ke);
        // A held key sends repeated releases on some platforms; only the real one may raise the
        // Caps Lock warning.
        if (!ke->isAutoRepeat())
            Form_KeyUp(ke);
        return false;
    }
    if (ke->key() == Qt::Key_Escape) {
        // A held Esc acts once, yet its repeats are swallowed too, so QDialog never handles the
        // key itself.
        if (!ke->isAutoRepeat())
            reject();
        return true;
    }
    // While letters fall the play area keeps the focus.
    if ((ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) && !picLevel->isVisible())
        return true;
    // A shortcut types nothing and goes on to the box.
    QString chars;
    // One press can yield several characters, so each is tested on its own and the printable ones
    // keep their order.
    for (QChar c : keys_.typedText(ke))
        if (isPlayChar(c))
            chars += c;
    if (watched == txtCustom) {
        // The custom set holds what the Swiss keyboard types; editing keys and shortcuts work as
        // usual. A key of the Swiss keyboard that types nothing (a dead key, Alt with a letter)
        // does not give the box the system's own character either.
        if (chars.isEmpty())
            return keys_.dropsSystemText(ke);
        // The text is read again for each character, so the second is judged with the first
        // already in the box. insert() replaces a selection and respects the maximum length.
        for (QChar c : chars)
            if (CustomBoxAccepts(txtCustom->text(), c))
                txtCustom->insert(QString(c));
        // Swallowed, or the box would also insert the character the system's own layout gives.
        return true;
    }
    QPointer<FrmPlay> self(this);
    for (QChar c : chars) {
        HandleTypedKey(c);
        if (!self)
            return true;
    }
    // The key goes on to the focus widget, so arrows and the space bar still work the options and
    // scroll bars.
    return false;
}

// Runs on release, when the lock has taken its new state. Pressing the key with the lock off turns
// it on, warns and turns it off again; pressing it with the lock on turns it off and shows
// nothing.
void FrmPlay::Form_KeyUp(QKeyEvent* e)
{
    const bool capsLock = e->key() == Qt::Key_CapsLock || SwissKeyInput::keyNumberOf(e) == KeyCapsLock;
    if (!capsLock || !IsKeyStateOn(VK_CAPITAL))
        return;
    QPointer<FrmPlay> self(this);
    ShowMessage(this, QMessageBox::Warning, ProductName, texts_.PlayMessages[PlayMessageCapsLock]);
    if (!self)
        return;
    // Toggled only after the message is closed and only if the window still exists.
    ToggleCapsLock();
}
