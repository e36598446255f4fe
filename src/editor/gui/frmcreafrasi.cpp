// The editor's main window: its controls and their places, their texts, the keys that reach it,
// its painting and the close-down. The file commands and the editing panels have files of their
// own (frmcreafrasi_file, _panels).

#include "editor/gui/frmcreafrasi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>

#include "common/gui/colours.h"
#include "common/gui/dialogreturn.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "editor/genericbas.h"
#include "editor/gui/editorwidgets.h"

namespace {

// Fill of shpSfondo for levels 1 to 3, and before a level is chosen.
constexpr std::uint32_t kLevelFill[sentencefile::LevelCount] = {0xC0FFC0, 0xC0FFFF, 0xC0C0FF};
constexpr std::uint32_t kNoLevelFill = 0xE0E0E0;
// Indexed from zero like the fills, so entry 0 belongs to level 1. These colour the narrow bars
// beside the counts.
constexpr std::uint32_t kLevelMark[sentencefile::LevelCount] = {0x00FF00, 0x00FFFF, 0x0000FF};
constexpr std::uint32_t kLineBoxBack = 0xE4C49C;
// Between an option's text and the next option's circle.
constexpr int kOptionGap = 6;

// Labels and frames paint their background with Window, line edits with Base, so both roles are
// set and one helper serves either kind. Without autofill a plain child widget would let its
// parent show through.
void setBack(QWidget* w, std::uint32_t colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColourToQColor(colour));
    p.setColor(QPalette::Base, ColourToQColor(colour));
    w->setPalette(p);
}

QPushButton* button(QWidget* parent, const QRect& r, double points)
{
    auto* b = new QPushButton(parent);
    b->setGeometry(r);
    b->setFont(ArialFont(points));
    b->setAutoDefault(true);  // Enter on a focused button clicks it
    return b;
}

// The width an option needs for its circle and text.
int optionWidth(const QRadioButton* option)
{
    // The style decides how much room the circle takes, so the left edge of the text is asked from
    // it instead of being assumed. The option's font and text must be set before the call, since
    // both enter the result.
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, option);
    return text.left() + QFontMetrics(option->font()).horizontalAdvance(option->text()) + 2;
}

// The option buttons, number list and command button of a panel, in a borderless container.
struct PanelControls {
    // The widgets belong to their Qt parents; this struct only hands the pointers to the caller,
    // which copies them into its members. The array index is the level minus one.
    std::array<QRadioButton*, sentencefile::LevelCount> options{};
    QLabel* label = nullptr;
    QComboBox* numbers = nullptr;
    QPushButton* command = nullptr;
};

// Builds the part the save and read panels share. The caller still has to set the texts, which
// come later from applyControlTexts, and to add its own controls below the dividing line.
PanelControls buildPanel(QGroupBox* frame)
{
    PanelControls c;
    auto* box = new QWidget(frame);
    box->setGeometry(8, 16, 185, 89);
    // The group makes the level options exclude one another and keeps them apart from other radio
    // buttons in the same frame.
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        c.options[i] = new QRadioButton(box);
        c.options[i]->setGeometry(0, 32 * i, 83, 25);
        c.options[i]->setFont(ArialFont(9.75));
        group->addButton(c.options[i], i);
    }
    // One level is checked from the start, and an exclusive group keeps exactly one checked from
    // then on. No handler is connected yet, so none runs here.
    c.options[0]->setChecked(true);
    c.label = new PlainLabel(box);
    c.label->setGeometry(112, 0, 73, 16);
    c.label->setFont(ArialFont(8.25));
    c.numbers = new QComboBox(box);
    c.numbers->setGeometry(112, 16, 73, 24);
    c.numbers->setFont(ArialFont(9.75));
    c.command = button(box, {112, 48, 73, 41}, 8.25);
    auto* line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line sits between the container, which ends at 105, and the caller's check boxes, which
    // begin at 120 or 128.
    line->setGeometry(8, 111, 194, 2);
    return c;
}

}  // namespace

// Returns a reference to one shared function object, so assigning to the result installs a
// replacement for the whole program. It starts empty, and cmdLanguage_Click then uses the normal
// chooser.
std::function<void(QWidget* owner)>& frmCreaFrasi::LanguageChooser()
{
    static std::function<void(QWidget*)> chooser;
    return chooser;
}

frmCreaFrasi::frmCreaFrasi(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    // This replaces the whole set of flags given to the base class. Minimise and maximise are not
    // listed, so the window has no such buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window; its destruction stays with whoever created it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(EditorName);
    setWindowIcon(QIcon(EditorPicture(QStringLiteral("frasilab"), 64)));
    setFont(ArialFont(12));
    setFixedSize(648, 320);
    // Sentence files are chosen by the user: their links follow the user's rule.
    SentenceFileAccessor.setLinks(profile::Links::User);
    // The steps below write to the controls through their member pointers, which are null until
    // this call.
    buildControls();
    BringBackDialogsWith(this);

    // Load.
    ::LoadLanguageSetting();
    if (GenericBas().UseLanguageFile)
        LoadLanguageTexts();
    else
        LoadDefaultTexts();
    SetHandCursors(this);
    // This matches the per-level option checked in buildSavePanel. That option was checked before
    // its handler was connected, so the value has to be set here as well.
    SentencesPerLevel = sentencefile::MaxSentencesPerLevel;
    FillNumberLists();
    txtInput[0]->setFixedWidth(kLineBoxWidth);
    txtInput[1]->setFixedWidth(kLineBoxWidth);
    // No file is open yet: saving and editing stay off and the path is empty until a file is
    // created or opened.
    cmdSalva->setEnabled(false);
    txtFileCorrente->clear();
    EnableEditing(false);
    showAnimationFrame(0);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmCreaFrasi::~frmCreaFrasi() = default;

// connectControls must come last. It uses controls from each of the groups, and it installs the
// key filter only on widgets that exist by then. Connecting late also means that the initial
// checks made while building do not run any handler.
void frmCreaFrasi::buildControls()
{
    buildLineBoxes();
    buildSavePanel();
    buildReadPanel();
    buildCountsPanel();
    buildFileCommands();
    connectControls();
}

// The two line boxes on their band, and the animation beside them.
void frmCreaFrasi::buildLineBoxes()
{
    // The band is created before the captions and boxes that lie over it. They are siblings, and
    // Qt stacks later siblings on top, so creating it after them would cover them.
    shpSfondo = new QFrame(this);
    shpSfondo->setGeometry(8, 8, 633, 57);
    shpSfondo->setFrameShape(QFrame::Box);
    setBack(shpSfondo, kNoLevelFill);

    for (int i = 0; i < 2; ++i) {
        Label4[i] = new PlainLabel(this);
        Label4[i]->setGeometry(12, i == 0 ? 16 : 37, 32, 17);
        Label4[i]->setFont(ArialFont(8.25));
        txtInput[i] = new QLineEdit(this);
        txtInput[i]->setGeometry(48, i == 0 ? 14 : 37, kLineBoxWidth, 21);
        txtInput[i]->setFrame(false);
        txtInput[i]->setCursor(Qt::ArrowCursor);
        setBack(txtInput[i], kLineBoxBack);
        txtInput[i]->installEventFilter(this);
        // The index is captured by value, so each box reports its own number after the loop has
        // ended.
        connect(txtInput[i], &QLineEdit::textChanged, this, [this, i] { txtInput_Change(i); });
    }

    imgAnimate = new PlainLabel(this);
    imgAnimate->setGeometry(8, 66, 32, 32);
}

// The save panel: level, sentence number, Save, and the automatic step to the next number.
void frmCreaFrasi::buildSavePanel()
{
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(8, 96, 210, 161);
    Frame1->setFont(ArialFont(8.25));
    const PanelControls save = buildPanel(Frame1);
    optLevel = save.options;
    Label5[0] = save.label;
    cboNumFrase = save.numbers;
    cmdSalva = save.command;
    // The automatic step and the per-level choice get a container of their own, below the dividing
    // line.
    auto* stepBox = new QWidget(Frame1);
    stepBox->setGeometry(8, 120, 198, 38);
    chkAutoStep = new QCheckBox(stepBox);
    chkAutoStep->setGeometry(0, 0, 198, 17);
    chkAutoStep->setChecked(true);
    lblNumFrasiLivello = new PlainLabel(stepBox);
    // A second group is needed because this choice is independent of the level: with one group,
    // choosing 10 sentences would uncheck the level.
    auto* perLevelGroup = new QButtonGroup(stepBox);
    for (std::size_t i = 0; i < optNumeroFrasi.size(); ++i) {
        optNumeroFrasi[i] = new QRadioButton(QString::number(PerLevelChoices[i]), stepBox);
        optNumeroFrasi[i]->setFont(ArialFont(9.75));
        perLevelGroup->addButton(optNumeroFrasi[i], int(i));
    }
    // The first choice is the most a level can hold, so the panel starts without a lower limit.
    optNumeroFrasi[0]->setChecked(true);
    // The options at the right end, each as wide as its circle and number, a gap apart; the
    // label takes the rest of the row, enough for its text in every language.
    int right = stepBox->width();
    // Walking from the last option to the first puts the last one flush with the right edge. If
    // each were 30 wide, they would start at 168, 132 and 96 in the 198-pixel row, and the label
    // would get the remaining 90.
    for (auto it = optNumeroFrasi.rbegin(); it != optNumeroFrasi.rend(); ++it) {
        const int w = optionWidth(*it);
        right -= w;
        (*it)->setGeometry(right, 20, w, 17);
        right -= kOptionGap;
    }
    // The last gap has already been taken off, so the label ends a gap short of the first option.
    lblNumFrasiLivello->setGeometry(0, 20, right, 17);
}

// The read panel: level, sentence number, Read, and whether saving follows the sentence read.
void frmCreaFrasi::buildReadPanel()
{
    Frame2 = new QGroupBox(this);
    Frame2->setGeometry(230, 96, 210, 161);
    Frame2->setFont(ArialFont(8.25));
    // The same builder gives this panel the layout of the save panel, so a change in buildPanel
    // shows in both.
    const PanelControls read = buildPanel(Frame2);
    optlevelReader = read.options;
    Label5[1] = read.label;
    cboNumFrasiReader = read.numbers;
    cmdLeggi = read.command;
    chkUpdateSalva = new QCheckBox(Frame2);
    chkUpdateSalva->setGeometry(8, 128, 198, 17);
    chkUpdateSalva->setChecked(true);
}

// The sentence counts of the open file, one a level.
void frmCreaFrasi::buildCountsPanel()
{
    Frame3 = new QGroupBox(this);
    Frame3->setGeometry(456, 96, 70, 161);
    Frame3->setFont(ArialFont(8.25));
    EditorPictureLabel(Frame3, QStringLiteral("count"), 24, 19);
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        // The rows come at 64, 88 and 112; the coloured bar and the count of a level share one.
        const int y = 64 + 24 * i;
        Label1[i] = new PlainLabel(Frame3);
        Label1[i]->setGeometry(8, y, 6, 20);
        setBack(Label1[i], kLevelMark[i]);
        lblFileLevel[i] = new PlainLabel(QStringLiteral("0"), Frame3);
        lblFileLevel[i]->setGeometry(24, y, 34, 20);
        lblFileLevel[i]->setAlignment(Qt::AlignCenter);
        lblFileLevel[i]->setFrameShape(QFrame::Box);
        lblFileLevel[i]->setFont(ArialFont(9.75, true));
        setBack(lblFileLevel[i], 0xFFFFFF);
    }
}

// The file commands, the open file's path, information and Close; the animation's timer.
void frmCreaFrasi::buildFileCommands()
{
    cmdOpen = button(this, {573, 104, 65, 41}, 8.25);
    cmdNew = button(this, {573, 152, 65, 41}, 8.25);
    cmdLanguage = button(this, {573, 200, 65, 41}, 8.25);
    EditorPictureLabel(this, QStringLiteral("folder"), 536, 110);
    EditorPictureLabel(this, QStringLiteral("newfile"), 536, 158);
    EditorPictureLabel(this, QStringLiteral("globe"), 536, 200);

    imgPath = EditorPictureLabel(this, QStringLiteral("path"), 8, 280);
    txtFileCorrente = new QLineEdit(this);
    txtFileCorrente->setGeometry(48, 288, 481, 24);
    txtFileCorrente->setFont(ArialFont(11.25));
    // The path can be selected and copied but not typed over. With click focus only, Tab passes it
    // by.
    txtFileCorrente->setReadOnly(true);
    txtFileCorrente->setFocusPolicy(Qt::ClickFocus);

    cmdInfo = button(this, {544, 288, 25, 25}, 9.75);
    // The ampersand makes the question mark a keyboard shortcut. This caption is the same in each
    // language, so applyControlTexts sets only its tip.
    cmdInfo->setText(QStringLiteral("&?"));
    cmdChiudi = button(this, {576, 288, 65, 25}, 8.25);

    Timer1 = new QTimer(this);
    // Only the interval is set here, in milliseconds; the timer is not started at this point.
    Timer1->setInterval(300);
}

// The tab order, the handlers of the controls, and F1 from every control.
void frmCreaFrasi::connectControls()
{
    // Tab order: the line boxes, then saving.
    setTabOrder(txtInput[0], txtInput[1]);
    setTabOrder(txtInput[1], cmdSalva);

    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        // A change of option emits toggled twice, once for the button going off and once for the
        // one coming on. Testing for on runs the handler once per change. Unlike clicked, this
        // signal also follows setChecked in code, which cmdOpen_Click uses.
        connect(optLevel[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optLevel_Click(i);
        });
        connect(optlevelReader[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optlevelReader_Click(i);
        });
    }
    for (int i = 0; i < int(optNumeroFrasi.size()); ++i) {
        connect(optNumeroFrasi[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optNumeroFrasi_Click(i);
        });
    }
    // Every choice of an entry, the one already shown included, and every selection by the program.
    connect(cboNumFrasiReader, &QComboBox::activated, this, [this] { cboNumFrasiReader_Click(); });
    // Clearing the list reports index -1, which is no choice. When the user picks a different
    // entry, both this signal and activated fire, so the handler runs twice and has to bear that.
    connect(cboNumFrasiReader, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboNumFrasiReader_Click();
    });
    connect(cmdSalva, &QPushButton::clicked, this, &frmCreaFrasi::cmdSalva_Click);
    connect(cmdLeggi, &QPushButton::clicked, this, &frmCreaFrasi::cmdLeggi_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmCreaFrasi::cmdOpen_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmCreaFrasi::cmdNew_Click);
    connect(cmdLanguage, &QPushButton::clicked, this, &frmCreaFrasi::cmdLanguage_Click);
    connect(cmdInfo, &QPushButton::clicked, this, &frmCreaFrasi::cmdInfo_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    connect(Timer1, &QTimer::timeout, this, &frmCreaFrasi::Timer1_Timer);

    // Key preview: F1 reaches the window from every control.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // findChildren does not return the window itself, so it gets the filter separately for the
    // times when it holds the focus. Controls created after this point would need their own
    // installation.
    installEventFilter(this);
}

// Can be run again at any time after the controls are built. It leaves the counts, the file path
// and the chosen positions alone, so a language change does not disturb the work in progress.
void frmCreaFrasi::applyControlTexts(const ControlTexts& t)
{
    Frame3->setTitle(t.frame3);
    for (int i = 0; i < sentencefile::LevelCount; ++i)
        lblFileLevel[i]->setToolTip(t.fileLevelTips[i]);
    cmdInfo->setToolTip(t.infoTip);
    cmdChiudi->setText(t.chiudiCaption);
    cmdChiudi->setToolTip(t.chiudiTip);
    cmdOpen->setText(t.openCaption);
    cmdOpen->setToolTip(t.openTip);
    cmdNew->setText(t.newCaption);
    cmdNew->setToolTip(t.newTip);
    Frame2->setTitle(t.frame2);
    cmdLeggi->setText(t.leggiCaption);
    // Both panels use the same level captions.
    for (int i = 0; i < sentencefile::LevelCount; ++i) {
        optlevelReader[i]->setText(t.levelCaptions[i]);
        optLevel[i]->setText(t.levelCaptions[i]);
    }
    Label5[0]->setText(t.fraseNumero);
    Label5[1]->setText(t.fraseNumero);
    chkUpdateSalva->setText(t.updateSalvaCaption);
    chkUpdateSalva->setToolTip(t.updateSalvaTip);
    Frame1->setTitle(t.frame1);
    cmdSalva->setText(t.salvaCaption);
    chkAutoStep->setText(t.autoStepCaption);
    chkAutoStep->setToolTip(t.autoStepTip);
    imgPath->setToolTip(t.pathTip);
    Label4[0]->setText(t.riga[0]);
    Label4[1]->setText(t.riga[1]);
    cmdLanguage->setText(t.languageCaption);
    cmdLanguage->setToolTip(t.languageTip);
    lblNumFrasiLivello->setText(t.numFrasiLivello);
}

void frmCreaFrasi::LoadLanguageTexts()
{
    // Testi supplies the messages and dialog titles by index, while the controls hold their own
    // copies of their captions. Both are replaced together, or messages and window would be in
    // different languages.
    Testi = LanguageTesti();
    applyControlTexts(LanguageControlTexts());
}

void frmCreaFrasi::LoadDefaultTexts()
{
    // The built-in texts fill the same two places, so the rest of the window need not know which
    // source was used.
    Testi = DefaultTesti();
    applyControlTexts(DefaultControlTexts());
}

// The icon comes as an int because the header does not bring in QMessageBox; callers pass a
// QMessageBox::Icon value.
void frmCreaFrasi::message(int icon, const QString& title, const QString& text)
{
    ShowMessage(this, QMessageBox::Icon(icon), title, text, QMessageBox::Ok);
}

// Takes a level counted from 1, not an option index: level 2 uses kLevelFill[1]. Values outside 1
// to LevelCount have no entry in the table.
void frmCreaFrasi::setLevelColour(int level)
{
    setBack(shpSfondo, kLevelFill[level - 1]);
}

// --- window ---

bool frmCreaFrasi::eventFilter(QObject* watched, QEvent* event)
{
    // Acting on the release and ignoring auto-repeat opens the help once for a key held down.
    // Returning true also ends the event here; otherwise an unhandled key would pass on to the
    // parent widgets, which have the same filter.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        ShowHelpTopic();
        return true;
    }
    if (watched == txtInput[0] || watched == txtInput[1]) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on, as Tab does.
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && watched == txtInput[1] && txtInput[0]->text().isEmpty()) {
            // The second line cannot be entered while the first is empty. Focus goes back only
            // after the current focus change has finished, since moving it inside the event would
            // interfere with that change. The box is also the timer's context, so nothing runs if
            // it is destroyed first.
            QTimer::singleShot(0, txtInput[0], [box = txtInput[0]] { box->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Esc arrives here only when the focused control has not used it, for instance to close an open
// list.
void frmCreaFrasi::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmCreaFrasi::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // Dark above light gives an engraved line, placed between the panels, which end at 257, and
    // the path row, which starts at 280.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(8, 272, 635, 272);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(8, 273, 635, 273);
}

void frmCreaFrasi::closeEvent(QCloseEvent* event)
{
    // Stopped first so that no animation step runs while the windows are going away.
    Timer1->stop();
    // The close is accepted without conditions, whether it comes from the Close button, Esc or the
    // title bar. The loop works on a list returned by value, so windows closing during it do not
    // upset the iteration, and hidden ones are passed over.
    event->accept();
    // The editor ends with its main window, the help window included.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}
