#include "lessons/gui/frmclavo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <cmath>

#include "app/gui/clsresize.h"
#include "app/gui/ctooltip.h"
#include "app/gui/frminfopro.h"
#include "app/gui/frminput.h"
#include "app/gui/frmshadow.h"
#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"
#include "app/gui/tutorhelp.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/appfolder.h"
#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/gui/waitcursor.h"
#include "common/programinfo.h"
#include "common/waits.h"
#include "lessons/gui/frmtransparency.h"
#include "game/gui/frmplay.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "lessons/readsentence.h"
#include "lessons/sentencesources.h"
#include "platform/capslock.h"
#include "results/gui/frmclassifica.h"
#include "results/gui/frmreportfreetxt.h"
#include "results/gui/resultspictures.h"

namespace {

void setBackground(QWidget* w, const QColor& c)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

void setTextColour(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The program folder, ending with '/': the one Main resolved, else resolved here.
QString programFolder()
{
    QString folder = modClavo.AppFolder.isEmpty() ? ResolveAppFolder() : modClavo.AppFolder;
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The message panel's background: shaded from white in its top 11 rows to its own colour. The
// columns are alike, so a narrow strip of it is tiled across the panel.
QImage shadedPanel(QSize size, const QColor& colour)
{
    QImage img(QSize(std::min(size.width(), 8), size.height()).expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(colour);
    for (int i = 0; i <= 10 && i < img.height(); ++i) {
        const QRgb c = qRgb(255 - 5 * i, 255 - 3 * i, 255 - i);
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(i));
        std::fill(line, line + img.width(), c);
    }
    return img;
}

// The score picture of a band (icons 420-429), rendered once per icon.
QPixmap scorePicture(int icon)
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

// For tests that drive the real program: when TASTIVIA_SENTENCE_LOG names a file, every finished
// sentence or text appends one line to it: the sentence number (0 for a text file), the keys
// taken, the errors counted and the text (a line break as "|").
void LogFinishedSentence(int number, int hits, int errors, QString text)
{
    static const QString path = qEnvironmentVariable("TASTIVIA_SENTENCE_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    log.write(QStringLiteral("%1\t%2\t%3\t%4\n").arg(number).arg(hits).arg(errors).arg(text).toUtf8());
}

// Option 4: the game window, modal over the main window; afterwards back to the welcome.
void OpenGameWindow(frmClavo& w)
{
    w.TypingActive = false;
    w.Timer2->stop();
    w.imgPremi->hide();
    {
        const QSignalBlocker block(w.optMenu[0]);
        w.optMenu[0]->setChecked(true);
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

// The window's side of the practice run.
class frmClavo::RunHost : public PracticeRunHost {
public:
    explicit RunHost(frmClavo& w) : w_(w) {}
    int ShowResults() override
    {
        w_.ShowDialog(DialogResults);
        return modClavo.ResultsAnswer;
    }
    // A sentence of a sentence file, fitted to the sentence display.
    QString ReadSentence(const QString& file, int level, int key) override
    {
        const QFontMetrics fm(ArialFont(w_.SentenceFontSize));
        const DisplayWidth display{[fm](const QString& s) { return fm.horizontalAdvance(s); },
                                   w_.picDisplay->width() - 10};
        return ::ReadSentence(file, level, key, display);
    }
    bool FileListEmpty() const override { return w_.cboListFile->count() == 0; }
    void SaveCourseBookmark() override { w_.sourcePanel->SaveCourseBookmark(w_.texts.MessageTable, &w_); }
    void LoadTextExercise() override
    {
        WaitCursor hourglass;
        ::LoadTextExercise(w_, [this, &hourglass](const QString& path) {
            hourglass.release();
            ShowMessage(&w_, QMessageBox::Critical, QStringLiteral("Tastivia"),
                                     w_.texts.MessageTable[37] + QLatin1Char('\n') + path, QMessageBox::Ok);
        });
    }

private:
    frmClavo& w_;
};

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
    host_ = std::make_unique<RunHost>(*this);
    setWindowTitle(QStringLiteral("Tastivia"));
    buildControls();

    // The layout switch drives the keyboard that the typing box types through.
    layoutBackend_ = std::make_unique<InProgramLayoutBackend>(txtInput->keyboard());
    LayoutSwitchHooks hooks;
    hooks.message = [this](int i) { return i >= 0 && i < MessageCount ? texts.MessageTable[std::size_t(i)] : QString(); };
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
        keyboardView->model().DrawKey(keytable::KeyEnterLower, 0);
        keyboardView->model().DrawKey(keytable::KeyEnterUpper, 0);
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
    lblFraseCorr->setTextFormat(Qt::PlainText);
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
    imgIconaPunteggio = new PlainLabel(picMessaggio);
    imgIconaPunteggio->resize(32, 32);
    picMessaggio->hide();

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
    for (int i = 0; i < 5; ++i) {
        optMenu[std::size_t(i)] = new QRadioButton(texts.Controls.optMenuCaption[std::size_t(i)], picMenu);
        optMenu[std::size_t(i)]->setFont(ArialFont(i == 4 ? 8 : 7.5));
    }
    cboListFile = new QComboBox(picMenu);
    cboListFile->setObjectName(QStringLiteral("cboListFile"));
    cboListFile->setEnabled(false);
    sourcePanel = new SourcePanel(*this, optMenu, cboListFile, picMenu);
    picMenu->hide();

    picProgress = new QWidget(picDisplay);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    setBackground(picProgress, ColourToQColor(0x404040));
    imgGradiente = new PlainLabel(picProgress);
    imgGradiente->setScaledContents(false);
    picMax = new QWidget(picDisplay);
    picMax->setObjectName(QStringLiteral("picMax"));
    for (int i = 0; i < 2; ++i) {
        imgMedia[std::size_t(i)] = new PlainLabel(picDisplay);
        imgMedia[std::size_t(i)]->resize(32, 32);
        imgMedia[std::size_t(i)]->setAlignment(Qt::AlignCenter);
        imgMedia[std::size_t(i)]->hide();
    }
    picProgress->hide();
    picMax->hide();

    picBottomBar = new QWidget(picDisplay);
    picBottomBar->setObjectName(QStringLiteral("picBottomBar"));
    buildMenuBar();
    lblNumFrase = new PlainLabel(picBottomBar);
    lblNumFrase->setToolTip(texts.Controls.lblNumFraseToolTip);
    for (int i = 0; i < 6; ++i) {
        auto* l = new PlainLabel(picBottomBar);
        l->setAlignment(Qt::AlignCenter);
        if (i < 3)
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
    for (int i = 0; i < 3; ++i)
        lblMediaLevel[std::size_t(i)]->setFont(ArialFont(9, true));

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

    picKeyword = new QWidget(picNotebook);
    picKeyword->setObjectName(QStringLiteral("picKeyword"));
    setBackground(picKeyword, Qt::black);
    keyboardView = new KeyboardView(picKeyword);
    keyboardView->expectedChar = [this] { return judge.ExpectedChar; };
    keyboardView->typingActive = [this] { return TypingActive; };
    connect(keyboardView, &KeyboardView::keyDoubleClicked, this, [this] {
        // The looks switched on the keyboard are saved with the settings.
        ErgonomicSplit = keyboardView->model().ErgonomicSplit;
        SimpleKeyboard = keyboardView->model().SimpleKeyboard;
        KeyboardNeedsReset = keyboardView->model().KeyboardNeedsReset;
        LastKeyIndex = keyboardView->model().LastKeyIndex;
        setBackground(picKeyword, SimpleKeyboard ? Qt::white : Qt::black);
    });
    imgMappaTastiEsterna = new KeyMapStrip(this);
    keyboardView->setKeyMapStrip(imgMappaTastiEsterna);
    imgPremi = new PlainLabel(QStringLiteral("\u23CE"), picKeyword);
    imgPremi->setAlignment(Qt::AlignCenter);
    imgPremi->setFont(DesignFont({QStringLiteral("DejaVu Sans")}, 20, true));
    setTextColour(imgPremi, QColor(215, 60, 0));
    imgPremi->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(scoring::TimerIntervalMs);
    connect(Timer1, &QTimer::timeout, this, &frmClavo::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(400);
    connect(Timer2, &QTimer::timeout, this, &frmClavo::Timer2_Timer);
    buildCommandControls();
}

// Places the panels of the notebook in design pixels (an 800 x 600 screen); on large screens the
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
    optLevel[0]->setGeometry(8, 6, 140, 24);
    optLevel[1]->setGeometry(8, 34, 140, 24);
    picMenu->setGeometry(166, 92, 423, 64);
    for (int i = 0; i < 5; ++i)
        optMenu[std::size_t(i)]->setGeometry(4 + (i % 3) * 140, 4 + (i / 3) * 20, 138, 20);
    cboListFile->setGeometry(284, 24, 135, 22);
    sourcePanel->lblIconaEsercizio->setGeometry(401, 46, 18, 18);
    picBottomBar->setGeometry(0, 196, 597, 30);
    cmdstart->setGeometry(521, 162, 72, 26);

    const int h = picBottomBar->height();
    placeMenuBar();
    lblNumFrase->setGeometry(192, 0, 30, h);
    for (int i = 0; i < 3; ++i) {
        const int x = 228 + i * 42;
        lblMediaLevel[std::size_t(i)]->setGeometry(x, 5, 40, h - 8);
        lblMediaLevel[std::size_t(i) + 3]->setGeometry(x + 4, 2, 32, 3);
        setBackground(lblMediaLevel[std::size_t(i) + 3], ColourToQColor(LevelMarkDarkColours[std::size_t(i)]));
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

void frmClavo::PaintPanels()
{
    SetGradientBackground(picNotebook, 0x3C3C3C, 0x3C3C3C, 0xBEBEBE, 0xBEBEBE);
    footGradient_ = GradientBackground(picFondoNotebook->size(), 0xC8C8C8, 0xC8C8C8, 0x000000, 0x000000);
    SetPersistentBackground(picFondoNotebook, footGradient_);
    SetGradientBackground(picBottomBar, 0xF3F6E3, 0xE4EAC2, 0xE4C59D, 0xD9AF76);
    SetPersistentBackground(picMessaggio, shadedPanel(picMessaggio->size(), ColourToQColor(0xF5E1CD)));
}

// The window keeps no picture of its background: it is painted from the theme's small bitmaps
// whenever a part of the window shows it.
void frmClavo::PaintBackground()
{
    backgroundPainted_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
    ShapeNotebookFoot();
}

void frmClavo::paintWindowBackground(QPainter& p) const
{
    PaintBackgroundTheme(p, size(), modClavo.ColorTheme);
    if (guideLines_) {
        const QRect nb = picNotebook->geometry();
        p.setPen(Qt::white);
        p.drawLine(nb.left() + 22, 0, nb.left() + 22, height());
        p.drawLine(nb.left() + nb.width() - 22, 0, nb.left() + nb.width() - 22, height());
        p.drawLine(0, nb.top() + 22, width(), nb.top() + 22);
        p.drawLine(0, nb.top() + nb.height() - 22, width(), nb.top() + nb.height() - 22);
    }
}

QImage frmClavo::backgroundPart(const QRect& area) const
{
    const QRect r = area.intersected(rect());
    if (r.isEmpty())
        return {};
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.translate(-r.topLeft());
    paintWindowBackground(p);
    return img;
}

void frmClavo::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setClipRegion(e->region());
    if (!backgroundPainted_) {
        p.fillRect(rect(), palette().window());
        return;
    }
    paintWindowBackground(p);
}

void frmClavo::DrawGuideLines()
{
    guideLines_ = true;
    PaintBackground();
}

void frmClavo::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (backgroundPainted_)
        PaintBackground();
}

// Rounded, stepped ends of the foot under the notebook in the background colours beside it.
void frmClavo::ShapeNotebookFoot()
{
    if (footGradient_.isNull())
        return;
    const QRect nb = picNotebook->geometry();
    // The window's background in the columns left and right of the notebook.
    const QImage left = backgroundPart(QRect(nb.left() - 1, 0, 1, height()));
    const QImage right = backgroundPart(QRect(nb.left() + nb.width() + 1, 0, 1, height()));
    const auto pixel = [](const QImage& column, int y) {
        return column.rect().contains(0, y) ? column.pixelColor(0, y) : QColor(Qt::black);
    };
    const QColor a = pixel(left, nb.top() + nb.height() - 8);
    const QColor b = pixel(right, nb.top() + nb.height() - 8);
    // The foot is small: it keeps its whole picture, the gradient strip tiled under its ends.
    QImage foot(picFondoNotebook->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter p(&foot);
        p.fillRect(foot.rect(), QBrush(footGradient_));
    }
    const int fw = foot.width();
    const int rows = std::min(foot.height(), modClavo.LargeScreen ? 21 : 16);
    const auto set = [&foot](int x, int y, const QColor& c) {
        if (foot.rect().contains(x, y))
            foot.setPixelColor(x, y, c);
    };
    for (int y = 0; y < rows; ++y) {
        const int k = std::min(y / 4, 4);
        for (int x = 0; x <= k; ++x) {
            set(x, y, a);
            set(fw - 1 - x, y, b);
        }
        set(k + 1, y, Qt::black);
        set(fw - 2 - k, y, Qt::black);
    }
    if (!modClavo.LargeScreen && rows == 16) {
        set(fw - 5, 15, a);
        for (int x = 5; x <= fw - 6; ++x)
            set(x, 15, Qt::black);
    }
    SetPersistentBackground(picFondoNotebook, foot);

    // The side caps in the colours beside the notebook's middle.
    placeSideCaps();
    const int midY = (nb.top() + nb.top() + nb.height()) / 2;
    setBackground(shpSmussLat[0], pixel(left, midY));
    setBackground(shpSmussLat[1], pixel(right, midY));
}

void frmClavo::setSentenceFont(int points)
{
    const QFont f = ArialFont(points);
    lblFraseCorr->setFont(f);
    txtInput->setFont(f);
}

void frmClavo::Form_Load()
{
    QPointer<frmClavo> self(this);
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);

    // 1-4.
    setGeometry(screenRect);
    setWindowTitle(QStringLiteral("Tastivia"));
    CommandLine = commandLineArgument_;
    modClavo.ExerciseFile.clear();

    // 5-8.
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

    // 9-11.
    modClavo.AppFolder = programFolder();
    const MainWindowSettings ws = LoadSettings();
    HighlightKeys = ws.HighlightKeys;
    FingerMapOn = ws.FingerMapOn;
    ErgonomicSplit = ws.ErgonomicSplit;
    SimpleKeyboard = ws.SimpleKeyboard;
    judge.HighlightKeys = HighlightKeys;
    setMenuSquareFilled(3, modClavo.SoundOn);
    setMenuSquareFilled(4, FingerMapOn);
    setMenuSquareFilled(5, HighlightKeys);
    const int levelIndex = ws.LevelCategory == 1 ? 1 : 0;
    optLevel[std::size_t(levelIndex)]->setChecked(true);
    optLevel_Click(levelIndex);
    LoadMainWindowTexts(texts);
    ApplyControlTexts();
    CreateBalloonTips(modClavo.UseLanguageFile);

    // 14-17.
    if (SimpleKeyboard)
        setBackground(picKeyword, Qt::white);
    SetLevel(optLevel[0]->isChecked() ? 0 : 1);
    modClavo.SentenceSpeeds.fill(0);

    // 18-20.
    layoutSwitch_->SelectSwissLayout(true);
    LayoutProgressBar();
    modClavo.KeyboardLayoutIndex = SwissGerman;
    BuildKeyTable(SwissGerman);
    setupKeyboard();

    // 21-26: panels, marker, Caps Lock, the notebook centred on the screen.
    const QRect nb = picNotebook->geometry();
    picNotebook->move((screenRect.width() - nb.width()) / 2, (screenRect.height() - nb.height()) / 2 - 20);
    picFondoNotebook->setGeometry(picNotebook->x(), picNotebook->y() + picNotebook->height(), picNotebook->width(),
                                  modClavo.LargeScreen ? 21 : 16);
    PaintPanels();
    ReturnToWelcome = false;
    cmdstart->setEnabled(false);
    CourseMode = false;
    KeyboardNeedsReset = false;
    LastKeyIndex = 0;
    judge.CharPosition = 0;
    modClavo.TotalErrors = 0;
    modClavo.TotalKeystrokes = 0;
    LevelScoreSum = 0;
    shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y() + 2, 0,
                          QFontMetrics(lblFraseCorr->font()).height() + 2);
    if (IsKeyStateOn(20))
        ToggleCapsLock();

    // 27-31.
    show();
    EnableMenuIcons(false);
    PaintBackground();
    // The foot is part of the panel: the strip goes below it, not over it.
    imgMappaTastiEsterna->place(picNotebook->geometry().united(picFondoNotebook->geometry()), width());
    if (!CommandLine.isEmpty() && !OpenCommandLineExercise(CommandLine))
        return;
    EnableSourceOptions();
    loaded_ = true;

    // 32-39: from here a failing step is skipped.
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

MainWindowSettings frmClavo::windowSettings() const
{
    MainWindowSettings s;
    s.ErgonomicSplit = ErgonomicSplit;
    s.FingerMapOn = FingerMapOn;
    s.HighlightKeys = HighlightKeys;
    s.SimpleKeyboard = SimpleKeyboard;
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
    QPointer<frmShadow> veil =
        new frmShadow(this, [this](int k, QWidget* owner) { OpenDialog(k, owner); }, modClavo.LayeredWindowsAvailable);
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
    // 33: the intro under the hourglass.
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
    // 34: the first run presents the extended edition.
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
    // 35.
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
            play(107);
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

bool frmClavo::eventFilter(QObject* watched, QEvent* e)
{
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
        play(111);
    if (index == 1) {
        // Experts never see the keys coloured by finger, and cannot switch it on.
        FingerMapOn = true;
        if (keyboardView)
            lblMenu_Click(4);
        lblMenu[4]->setEnabled(false);
    } else {
        lblMenu[4]->setEnabled(true);
    }
}

void frmClavo::SetLevel(int category)
{
    const LevelSettings s = ::SetLevel(category, texts.MessageTable);
    // A light wash of the level's colour behind the typed text.
    QColor marker = ColourToQColor(s.MarkerColour);
    marker.setAlpha(70);
    setBackground(shpIndex, marker);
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
    ShowMessage(this, QMessageBox::Information, QStringLiteral("Tastivia"), texts.MessageTable[40],
                             QMessageBox::Ok);
    // The whole close-down, as for any other end of the program.
    close();
    return false;
}

void frmClavo::setLevelMarks(int brightIndex, std::uint32_t brightColour)
{
    for (int i = 0; i < 3; ++i)
        setBackground(lblMediaLevel[std::size_t(i) + 3], ColourToQColor(LevelMarkDarkColours[std::size_t(i)]));
    if (brightIndex >= 3 && brightIndex <= 5)
        setBackground(lblMediaLevel[std::size_t(brightIndex)], ColourToQColor(brightColour));
}

void frmClavo::ShowWelcome()
{
    QPointer<frmClavo> self(this);
    update();
    lblFraseCorr->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFraseCorr->setGeometry(lblFraseCorr->x(), 0, picDisplay->width() - 10, lblFraseCorr->height());
    QString text = texts.MessageTable[11] + QLatin1Char(' ') + modClavo.UserName;
    if (modClavo.SoundOn)
        play(110);
    if (!self || !alive())
        return;
    lblFraseCorr->setText(text);
    QCoreApplication::processEvents();
    if (!waitMs(500))
        return;
    text += QStringLiteral("\r\n") + texts.MessageTable[12];
    lblFraseCorr->setText(text);
    QCoreApplication::processEvents();
    if (!waitMs(500))
        return;
    if (modClavo.ExerciseFile.isEmpty() && AnySourceAvailable) {
        picMenu->show();
        text += texts.MessageTable[13];
    }
    picLevel->show();
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    lblFraseCorr->setText(text);
    if (!waitSeconds(1))
        return;
    cmdstart->setEnabled(true);
    FlashBotton();
    ClearDisplayDrawing();
    DrawGuideLines();
    ShowHands();
    if (!imgMappaTastiEsterna->isVisible()) {
        keyboardView->model().ShowFingerImages(false);
        keyboardView->refresh();
    }
    picNotebook->setFocus();
}

void frmClavo::FlashBotton()
{
    TypingActive = false;
    // Both parts of the Enter key pressed: the invitation to press Enter.
    keyboardView->model().DrawKey(keytable::KeyEnterLower, 0);
    keyboardView->model().DrawKey(keytable::KeyEnterUpper, 0);
    keyboardView->refresh();
    imgPremi->show();
    Timer2->start();
}

void frmClavo::Timer2_Timer()
{
    if (TypingActive) {
        Timer2->stop();
        imgPremi->hide();
        return;
    }
    imgPremi->setVisible(!imgPremi->isVisible());
    // The user went to another program: the hands give way.
    if (!QApplication::activeWindow() && modClavo.SkinWindowShown)
        HideHands();
}

bool frmClavo::NextSentence()
{
    QPointer<frmClavo> self(this);
    showTypeForMe(false);
    const NextSentenceOutcome o = ::NextSentence(*this, practiceRandom(), *host_);
    if (!self || !alive())
        return false;
    if (o.NewRun)
        for (int i = 0; i < 3; ++i)
            lblMediaLevel[std::size_t(i)]->clear();
    switch (o.Result) {
    case NextSentenceResult::EndProgram:
        close();
        return false;
    case NextSentenceResult::ReturnToWelcome:
    case NextSentenceResult::TextFile:
        return true;
    case NextSentenceResult::Sentence:
        break;
    }
    const SentenceLevel& level = *o.Level;
    const QString source = CaptionSourceText(modClavo.ExerciseFile, texts.MessageTable[0]);
    setLevelMarks(level.LevelMarkIndex, level.MarkColour);
    imgGradiente->setPixmap(QPixmap::fromImage(LevelBarImage(level.Level, QSize(std::max(1, SpeedBarMax), picProgress->height()))));
    lblNumFrase->setText(QString::number(level.NumberInLevel));
    setWindowTitle(SentenceCaption(source, texts.MessageTable[std::size_t(level.Level)], level.NumberInLevel));
    return true;
}

void frmClavo::cmdstart_Click()
{
    // Start is enabled during the end of a sentence, but nothing starts before that end is over.
    if (judge.EndingSentence)
        return;
    QPointer<frmClavo> self(this);
    // 1.
    if (modClavo.SkinWindowShown || (hands_ && hands_->Sliding())) {
        UnloadHands();
        if (FingerMapOn && !imgMappaTastiEsterna->isVisible()) {
            keyboardView->model().ShowFingerImages(true);
            keyboardView->refresh();
        }
    }
    // 2-3.
    lblMenu[2]->setEnabled(false);
    TypingActive = true;
    ResetKeyboard();
    lblTime->setText(QStringLiteral("00:00"));
    shpProgressTime->resize(0, shpProgressTime->height());
    shpProgressTime->hide();
    shpIndex->resize(0, shpIndex->height());
    modClavo.TextFileExercise = TextFileFromCommandLine;
    modClavo.FreeTextElapsed = 0;
    QCoreApplication::processEvents();
    if (!self || !alive())
        return;
    picLevel->hide();
    picMenu->hide();

    // 4.
    if (!optMenu[0]->isChecked())
        sourcePanel->ResolveExerciseFile();

    // 5.
    if (!NextSentence() || !self || !alive())
        return;

    // 6: back to the welcome state.
    if (ReturnToWelcome) {
        lblMenu[2]->setEnabled(true);
        keyboardView->setKeyEnabled(keytable::KeyMenu, true);
        lblSmile->clear();
        lblSmile->setAutoFillBackground(false);
        ResetRunForWelcome(*this);
        if (HighlightKeys) {
            keyboardView->model().HideKeyHighlights();
            keyboardView->refresh();
        }
        lblFraseCorr->clear();
        setSentenceFont(SentenceFontSize);
        picMessaggio->hide();
        txtInput->setReadOnly(true);
        txtInput->setTypedText(QString());
        judge.SentenceDone = false;
        judge.SentenceHits = 0;
        judge.SentenceErrors = 0;
        judge.ExpectedChar.clear();
        judge.CharPosition = 0;
        setLevelMarks(0, 0);
        for (int i = 0; i < 3; ++i)
            lblMediaLevel[std::size_t(i)]->clear();
        for (QLabel* l : lblNumBatt)
            l->setText(QStringLiteral("0") + CounterSeparator + QStringLiteral("0"));
        lblNumFrase->clear();
        picProgress->hide();
        picMax->hide();
        imgMedia[0]->hide();
        imgMedia[1]->hide();
        setWindowTitle(QStringLiteral("Tastivia"));
        // A course goes on with its next lesson.
        if (CourseMode) {
            picMenu->show();
            sourcePanel->SelectNextEntry();
            cmdstart->setEnabled(true);
            FlashBotton();
            picNotebook->setFocus();
            return;
        }
        // A command-line exercise keeps the source panel hidden.
        if (AnySourceAvailable && modClavo.ExerciseFile.isEmpty())
            picMenu->show();
        picLevel->show();
        optMenu[4]->setEnabled(false);
        ShowWelcome();
        if (self && alive())
            optMenu[4]->setEnabled(sourcePanel->GameAvailable());
        return;
    }

    // 7: the display for typing.
    const QString& text = modClavo.PracticeText;
    if (modClavo.TextFileExercise) {
        setSentenceFont(TextFontSize);
        lblFraseCorr->setGeometry(lblFraseCorr->x(), 50, picDisplay->width() * 2, lblFraseCorr->height());
        lblFraseCorr->setText(text.left(70));
        txtInput->move(1000, txtInput->y());
        for (QLabel* l : lblNumBatt)
            l->setText(QStringLiteral("0"));
        lblNumFrase->clear();
        NoRecordThisSentence = true;
        modClavo.CurrentLevel = 3;
        modClavo.FreeTextWords = 0;
        setWindowTitle(QStringLiteral("Tastivia  - File: ") + QFileInfo(modClavo.ExerciseFile).fileName());
        ProgressPerChar = text.isEmpty() ? 0.0f : float(lbliconeScreen0->width()) / float(text.size());
        shpProgressTime->show();
    } else {
        setSentenceFont(SentenceFontSize);
        lblFraseCorr->setGeometry(lblFraseCorr->x(), 0, picDisplay->width() - 10, lblFraseCorr->height());
        lblFraseCorr->setText(text);
        txtInput->move(0, txtInput->y());
        shpProgressTime->hide();
        lblNumBatt[0]->setText(QStringLiteral("0") + CounterSeparator + QString::number(modClavo.TotalKeystrokes));
        lblNumBatt[1]->setText(QStringLiteral("0") + CounterSeparator + QString::number(modClavo.TotalErrors));
        if (SentenceNumber == 1 || SentenceNumber == 6 || SentenceNumber == 11) {
            DrawSpeedBar(SpeedBarMax, modClavo.CurrentLevel);
            NoRecordThisSentence = true;
        }
    }

    // 8. The cursor is set on the new sentence before the box takes keys or a sound lets
    // events run, so no key is judged against the previous sentence.
    shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y(), 0, QFontMetrics(lblFraseCorr->font()).height());
    lblFraseCorr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picMessaggio->hide();
    if (IsKeyStateOn(20))
        ToggleCapsLock();
    imgGradiente->resize(0, imgGradiente->height());
    cmdstart->setEnabled(false);
    keyboardView->setKeyEnabled(keytable::KeyMenu, false);
    const CursorStart start = judge.startSentence();
    if (start.showNextKey)
        ShowNextKey(start.nextChar, start.nextPosition);
    if (start.hideKeyHighlights)
        keyboardView->model().HideKeyHighlights();
    keyboardView->refresh();
    txtInput->setReadOnly(false);
    txtInput->setTypedText(QString());
    txtInput->setFocus();
    if (modClavo.SoundOn)
        play(104);
}

void frmClavo::txtInput_KeyPress(QChar key)
{
    if (txtInput->isReadOnly() || !alive())
        return;
    // A key that arrives while another is being handled (a sound or a wait lets events run)
    // is judged after it, against the state that one leaves.
    if (judging_) {
        pendingKeys_ += key;
        return;
    }
    QPointer<frmClavo> self(this);
    judging_ = true;
    QString queue(key);
    while (!queue.isEmpty() && self && alive()) {
        const QChar k = queue.front();
        queue.remove(0, 1);
        if (judge.EndingSentence || txtInput->isReadOnly())
            break;
        const KeyVerdict v = judge.keyPress(k, txtInput->text());
        applyVerdict(v);
        if (!self)
            return;
        queue += pendingKeys_;
        pendingKeys_.clear();
    }
    if (self) {
        judging_ = false;
        pendingKeys_.clear();
    }
}

void frmClavo::applyVerdict(const KeyVerdict& v)
{
    QPointer<frmClavo> self(this);
    if (v.boxTextChanged)
        txtInput->setTypedText(v.boxText);
    if (v.hitsChanged)
        lblNumBatt[0]->setText(v.hitsText);
    if (v.errorsChanged)
        lblNumBatt[1]->setText(v.errorsText);
    if (v.errorRatioChanged) {
        lblSmile->setText(ErrorSymbolGlyph(v.errorSymbol.caption));
        setBackground(lblSmile, ColourToQColor(std::uint32_t(v.errorSymbol.backColor)));
    }
    if (v.displayChanged)
        lblFraseCorr->setText(v.displayText);
    if (v.markerToSecondLine)
        shpIndex->setGeometry(lblFraseCorr->x(), lblFraseCorr->y() + QFontMetrics(lblFraseCorr->font()).height() - 1, 0,
                              shpIndex->height());
    if (v.clockStarted) {
        SetClockRunning(true);
        if (!modClavo.TextFileExercise) {
            picProgress->show();
            picMax->show();
            imgMedia[0]->show();
            imgMedia[1]->show();
        }
        lblMenu[2]->setEnabled(false);
    }
    if (v.wrongKeyMark == WrongKeyMark::Show)
        keyboardView->model().ShowKeyError(v.wrongKeyIndex);
    else if (v.wrongKeyMark == WrongKeyMark::Hide)
        keyboardView->model().hideKeyError();
    if (v.showNextKey)
        ShowNextKey(v.nextChar, v.nextPosition, v.boxLengthBeforeKey);
    if (v.hideKeyHighlights)
        keyboardView->model().HideKeyHighlights();
    keyboardView->refresh();
    if (v.capsLockOff && IsKeyStateOn(20))
        ToggleCapsLock();
    if (v.sentenceFinished) {
        play(v.sound);
        if (self && alive())
            endSentence();
        return;
    }
    play(v.sound);
    if (!self || !alive())
        return;
    if (v.flashBox) {
        for (int i = 0; i < 4; ++i) {
            txtInput->setStyleSheet(QStringLiteral("background-color: %1").arg(ColourToQColor(i % 2 == 0 ? 0xFFFF80 : 0xE4C49C).name()));
            if (!waitMs(5))
                return;
            txtInput->repaint();
        }
    }
}

// The last character has been typed: score the sentence and invite the next one.
void frmClavo::endSentence()
{
    QPointer<frmClavo> self(this);
    shpIndex->resize(0, shpIndex->height());
    cmdstart->setEnabled(true);
    ResetKeyboard();
    shpProgressTime->hide();

    SetClockRunning(false);
    scoring::ScoreContext ctx;
    ctx.SentenceNumber = SentenceNumber;
    ctx.CharPosition = judge.CharPosition;
    ctx.SpeedBarMax = SpeedBarMax;
    ctx.SpeedBarWidth = SpeedBarWidth;
    ctx.PicMaxWidth = picMaxWidth_;
    ctx.LevelScoreSum = LevelScoreSum;
    ctx.NoRecordThisSentence = NoRecordThisSentence;
    const scoring::SentenceResult r =
        scoring::ScoreSentence(ctx, clock, texts, [](int low, int high) { return RandomBetween(low, high); });
    LevelScoreSum = ctx.LevelScoreSum;
    NoRecordThisSentence = ctx.NoRecordThisSentence;
    SpeedBarWidth = ctx.SpeedBarWidth;
    if (modClavo.TextFileExercise)
        LogFinishedSentence(0, modClavo.TotalKeystrokes, modClavo.TotalErrors, modClavo.PracticeText);
    else
        LogFinishedSentence(SentenceNumber, judge.SentenceHits, judge.SentenceErrors, modClavo.PracticeText);

    if (r.textFileEnded) {
        // The text-file report comes with its window.
        if (!waitSeconds(1))
            return;
        ShowDialog(DialogTextReport);
    } else {
        SetElapsedBarWidth(r.speedBarWidth);
        if (r.picMaxChanged)
            DrawSpeedBar(r.picMaxWidth, 0);
        play(r.sound);
        if (!waitSeconds(1))
            return;
        if (r.levelAverageIndex >= 0 && r.levelAverageIndex < 3)
            lblMediaLevel[std::size_t(r.levelAverageIndex)]->setText(r.levelAverageText);
        lblMessaggio->setText(r.message);
        imgIconaPunteggio->setPixmap(scorePicture(scoring::ScoreIconResource(r.band)));
        picMessaggio->show();
        picMessaggio->raise();
        QCoreApplication::processEvents();
    }
    if (!self || !alive())
        return;
    lblFraseCorr->repaint();
    QCoreApplication::processEvents();
    if (!waitSeconds(1))
        return;
    if (!modClavo.TextFileExercise) {
        FlashBotton();
        judge.endingDone();
        return;
    }
    judge.endingDone();
    // A text named on the command line is the program's only exercise: it ends with it; a text
    // from the list offers a new start.
    if (TextFileFromCommandLine)
        lblMenu_Click(0);
    else
        RestartCommand(true);
}

void frmClavo::Timer1_Timer()
{
    const scoring::ClockTick t = scoring::TimerTick(clock, judge.CharPosition, SpeedBarMax, ProgressPerChar);
    lblTime->setText(t.timeText);
    if (t.barChanged)
        SetElapsedBarWidth(t.barWidth);
    if (t.progressChanged)
        shpProgressTime->resize(t.progressWidth, shpProgressTime->height());
}

void frmClavo::SetElapsedBarWidth(int width)
{
    imgGradiente->resize(std::max(0, width), imgGradiente->height());
    SpeedBarWidth = width;
}

void frmClavo::DrawSpeedBar(int width, int kind)
{
    picMaxWidth_ = width;
    picMax->resize(std::max(0, width), picMax->height());
    if (kind == 0)
        return;
    const int h = picMax->height();
    QImage img(std::max(1, picMax->width()), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < h; ++y) {
        const int v = std::clamp(255 - 10 * y, 0, 255);
        const QColor c = kind == 1 ? QColor(0, v, 0) : kind == 2 ? QColor(v, v, 0) : QColor(v, 0, 0);
        for (int x = 0; x < img.width(); ++x)
            img.setPixelColor(x, y, c);
    }
    SetPersistentBackground(picMax, img);
}

// ---- On-screen keyboard ------------------------------------------------------------------------

// The key of the next character and its modifier shown pressed; the marker under the typed part of
// the current line. The caller repaints the keyboard once it has made all its changes.
void frmClavo::ShowNextKey(const QString& ch, int position, int boxLengthBeforeKey)
{
    KeyboardModel& kb = keyboardView->model();
    const KeyboardModel::NextKeyResult r = kb.ShowNextKey(ch, position, boxLengthBeforeKey, lblFraseCorr->text());
    LastKeyIndex = kb.LastKeyIndex;
    KeyboardNeedsReset = kb.KeyboardNeedsReset;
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
    kb.KeyboardNeedsReset = KeyboardNeedsReset = false;
    keyboardView->refresh();
}

void frmClavo::setupKeyboard()
{
    KeyboardModel& kb = keyboardView->model();
    kb.setLargeScreen(modClavo.LargeScreen);
    kb.HighlightKeys = HighlightKeys;
    kb.FingerMapOn = FingerMapOn;
    kb.ErgonomicSplit = ErgonomicSplit;
    kb.SimpleKeyboard = SimpleKeyboard;
    kb.LastKeyIndex = LastKeyIndex = 0;
    ResetKeyboard();
    // The Enter invitation blinks on the lower part of the Enter key.
    const QRect enter = kb.keyRect(keytable::KeyEnterLower);
    imgPremi->setGeometry(QRect(0, 0, 60, 34).translated(enter.center() - QPoint(30, 17) + QPoint(0, enter.height() / 5)));
    kb.LoadEnterFrames();
    if (FingerMapOn) {
        kb.ColorTasti();
        keyboardView->setKeyToolTip(25, texts.MessageTable[34]);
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
