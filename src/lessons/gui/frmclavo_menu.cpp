// The main window's menu bar, its keyboard and mouse commands outside the typing, the clock's
// start and stop, the balloon tips of the options and the notebook's side caps.

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTimer>

#include "app/gui/clsresize.h"
#include "app/gui/ctooltip.h"
#include "app/gui/resources.h"
#include "app/gui/tutorhelp.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "app/tutortext.h"
#include "common/gui/colours.h"
#include "common/gui/messagebox.h"
#include "common/gui/plaintext.h"
#include "common/programinfo.h"
#include "lessons/balloontexts.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/gui/sourcepanel.h"
#include "lessons/gui/typingbox.h"
#include "lessons/keytable.h"
#include "lessons/menucommands.h"
#include "platform/capslock.h"

namespace {

constexpr std::uint32_t MenuSquareColour = 0xFFFF80;  // light cyan
constexpr std::uint32_t TypeForMeColour = 0x00FFFF;   // yellow
constexpr int MenuIconSize = 21;
constexpr int SideCapSize = 12;

// The frame over a hovered menu icon: 2 px, drawn as not(pen and screen), inverted while the
// left button is held.
class HoverFrame : public QWidget {
public:
    explicit HoverFrame(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("shpEV"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setPressed(bool pressed)
    {
        if (pressed_ != pressed) {
            pressed_ = pressed;
            update();
        }
    }
    bool pressed() const { return pressed_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setCompositionMode(pressed_ ? QPainter::RasterOp_NotDestination
                                      : QPainter::RasterOp_NotSourceOrNotDestination);
        const QColor pen(0xFF, 0x80, 0x00);
        const QRect r = rect();
        p.fillRect(QRect(r.left(), r.top(), r.width(), 2), pen);
        p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), pen);
        p.fillRect(QRect(r.left(), r.top() + 2, 2, r.height() - 4), pen);
        p.fillRect(QRect(r.right() - 1, r.top() + 2, 2, r.height() - 4), pen);
    }

private:
    bool pressed_ = false;
};

HoverFrame* hoverFrame(QWidget* w)
{
    return static_cast<HoverFrame*>(w);
}

// The red cross over the keyboard.
QPixmap crossPicture(QSize size)
{
    InitResources();
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    pm.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/mainwindow/mainwindow/crossx.svg"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(size.width(), size.height());
    svg.render(&p, QRectF((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side));
    return pm;
}

}  // namespace

// ---- Building and placing ----------------------------------------------------------------------

void frmClavo::buildMenuBar()
{
    // Squares first, so that the icons lie on them.
    for (int i = 0; i < MenuIconCount; ++i) {
        auto* sq = new QFrame(picBottomBar);
        sq->setObjectName(QStringLiteral("shpMenu%1").arg(i));
        sq->setAttribute(Qt::WA_TransparentForMouseEvents);
        shpMenu[std::size_t(i)] = sq;
        setMenuSquareFilled(i, i == MenuIconTypeForMe);
    }
    static const char16_t* glyphs[MenuIconCount] = {u"\u2716", u"\u21BB", u"?",      u"\u266B",
                                                    u"\u2328", u"\u25A3", u"\u25D1", u"\u261B"};
    for (int i = 0; i < MenuIconCount; ++i) {
        auto* l = new PlainLabel(QString::fromUtf16(glyphs[i]), picBottomBar);
        l->setObjectName(QStringLiteral("lblMenu%1").arg(i));
        l->setAlignment(Qt::AlignCenter);
        QFont f(i == MenuIconInfo ? QStringLiteral("Liberation Sans") : QStringLiteral("DejaVu Sans"));
        f.setPixelSize(i == MenuIconInfo ? 16 : 13);
        f.setBold(i == MenuIconInfo);
        l->setFont(f);
        // Coloured only while the icon takes clicks; a dead one is grey like the others.
        if (i == MenuIconExit || i == MenuIconTypeForMe) {
            QPalette p = l->palette();
            const QColor ink = i == MenuIconExit ? QColor(0xD0, 0, 0) : QColor(0, 0, 0xD0);
            p.setColor(QPalette::Active, QPalette::WindowText, ink);
            p.setColor(QPalette::Inactive, QPalette::WindowText, ink);
            l->setPalette(p);
        }
        l->setToolTip(texts.Controls.lblMenuToolTip[std::size_t(i)]);
        l->setEnabled(false);
        l->setMouseTracking(true);
        lblMenu[std::size_t(i)] = l;
    }
    showTypeForMe(false);
    shpEV = new HoverFrame(picBottomBar);
    shpEV->hide();
}

// What the window adds once every panel exists: the side caps, the cross over the keyboard, the
// mouse tracking of the panels and the typing box's Pause key and right button.
void frmClavo::buildCommandControls()
{
    // The side caps of the notebook, on the window over its left and right edges.
    for (int i = 0; i < 2; ++i) {
        auto* cap = new QWidget(this);
        cap->setObjectName(QStringLiteral("shpSmussLat%1").arg(i));
        cap->setAttribute(Qt::WA_TransparentForMouseEvents);
        cap->setAutoFillBackground(true);  // in the colours beside the notebook
        shpSmussLat[std::size_t(i)] = cap;
    }

    imgX = new ImageControl(picNotebook);
    imgX->setObjectName(QStringLiteral("imgX"));
    imgX->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgX->setAlignment(Qt::AlignCenter);
    imgX->hide();

    // The clock's label is opaque while the clock runs.
    QPalette timePalette = lblTime->palette();
    timePalette.setColor(QPalette::Window, Qt::white);
    lblTime->setPalette(timePalette);

    // The panels where the hover frame goes away.
    for (QWidget* w : {static_cast<QWidget*>(this), picNotebook, picKeyword, picDisplay, picBottomBar})
        w->setMouseTracking(true);
    connect(txtInput, &TypingBox::pauseKeyPressed, this, [this] {
        if (Timer1->isActive())
            PauseExercise();
    });
    connect(txtInput, &TypingBox::rightButtonPressed, this, &frmClavo::txtInput_RightButton);
}

void frmClavo::placeMenuBar()
{
    const int top = (picBottomBar->height() - MenuIconSize) / 2;
    for (int i = 0; i < MenuIconCount; ++i) {
        const QRect r(4 + i * 23, top, MenuIconSize, MenuIconSize);
        shpMenu[std::size_t(i)]->setGeometry(r);
        lblMenu[std::size_t(i)]->setGeometry(r);
    }
    shpEV->setGeometry(shpMenu[0]->x() + 1, shpMenu[0]->y() + 1, MenuIconSize - 2, MenuIconSize - 2);
}

void frmClavo::setMenuSquareFilled(int index, bool filled)
{
    QFrame* sq = shpMenu[std::size_t(index)];
    const QColor fill = ColourToQColor(index == MenuIconTypeForMe ? TypeForMeColour : MenuSquareColour);
    sq->setProperty("filled", filled);
    sq->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #5a7a8a; background-color: %1; }")
                          .arg(filled ? fill.name() : QStringLiteral("transparent")));
}

void frmClavo::showTypeForMe(bool visible)
{
    lblMenu[MenuIconTypeForMe]->setVisible(visible);
    shpMenu[MenuIconTypeForMe]->setVisible(visible);
}

// The side caps take the background's colours beside the notebook's middle.
void frmClavo::placeSideCaps()
{
    const QRect nb = picNotebook->geometry();
    const int d = modClavo.LargeScreen ? SideCapSize * 4 / 3 : SideCapSize;
    const int midY = (nb.top() + nb.bottom()) / 2;
    shpSmussLat[0]->setGeometry(nb.left() - d / 2, midY - d, d, 2 * d);
    shpSmussLat[1]->setGeometry(nb.left() + nb.width() - d / 2, midY - d, d, 2 * d);
    for (QWidget* cap : shpSmussLat) {
        cap->setMask(QRegion(cap->rect(), QRegion::Ellipse));
        cap->show();
        cap->raise();
    }
}

// ---- Menu commands -----------------------------------------------------------------------------

void frmClavo::EnableMenuIcons(bool on)
{
    for (QLabel* l : lblMenu)
        l->setEnabled(on);
    // Experts cannot switch the finger map on.
    if (on && modClavo.LevelCategory == LevelExpert)
        lblMenu[MenuIconFingerMap]->setEnabled(false);
}

QMessageBox::StandardButton frmClavo::message(QMessageBox::Icon icon, const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons)
{
    return ShowMessage(this, icon, title, text, buttons);
}

void frmClavo::lblMenu_Click(int index)
{
    QPointer<frmClavo> self(this);
    shpEV->hide();
    switch (index) {
    case MenuIconExit:
        close();
        return;
    case MenuIconRestart:
        // No restart inside the end of a sentence: it would start in the middle of it.
        if (!judge.EndingSentence)
            RestartCommand(false);
        return;
    case MenuIconInfo:
        ShowInformation();
        return;
    case MenuIconSound:
        modClavo.SoundOn = !modClavo.SoundOn;
        setMenuSquareFilled(MenuIconSound, modClavo.SoundOn);
        PlaySoundResource(SoundClick);
        break;
    case MenuIconFingerMap:
        SwitchFingerMap();
        break;
    case MenuIconHighlight: {
        KeyboardModel& kb = keyboardView->model();
        kb.HighlightKeys = !kb.HighlightKeys;
        setMenuSquareFilled(MenuIconHighlight, kb.HighlightKeys);
        if (!kb.HighlightKeys)
            kb.HideKeyHighlights();
        else if (!judge.ExpectedChar.isEmpty())
            ShowNextKey(judge.ExpectedChar, 0);
        keyboardView->refresh();
        if (modClavo.SoundOn)
            PlaySoundResource(SoundClick);
        break;
    }
    case MenuIconTheme:
        modClavo.ColorTheme = menucommands::NextColorTheme(modClavo.ColorTheme);
        DrawGuideLines();
        if (modClavo.SoundOn)
            PlaySoundResource(SoundClick);
        break;
    case MenuIconTypeForMe:
        showTypeForMe(false);
        if (!judge.ExpectedChar.isEmpty())
            txtInput_KeyPress(judge.ExpectedChar.front());
        return;
    default:
        return;
    }
    // The click gave the keys to the notebook; while the typing box takes keys (before the first
    // key of a sentence too) they go back to it, so that the next key is judged.
    if (!txtInput->isReadOnly())
        txtInput->setFocus();
}

// Start again from the beginning. At the end of a text file No ends the program; otherwise No
// goes on where the user stood.
void frmClavo::RestartCommand(bool endOfText)
{
    QPointer<frmClavo> self(this);
    if (!CommandLine.isEmpty()) {
        message(QMessageBox::Information, ProductName, texts.MessageTable[MessageButtonUnavailable], QMessageBox::Ok);
        // As after No, the keys go back to the typing box (the click on the icon gave them to the
        // notebook).
        if (self && alive())
            txtInput->setFocus();
        return;
    }
    if (Timer1->isActive()) {
        SetClockRunning(false);
        restartStoppedClock_ = true;
    }
    const auto answer = message(QMessageBox::Question, ProductName, texts.MessageTable[MessageRestartQuestion],
                                QMessageBox::Yes | QMessageBox::No);
    if (!self || !alive())
        return;
    if (answer != QMessageBox::Yes) {
        if (endOfText) {
            close();
            return;
        }
        // The time spent on the question counts in the sentence time.
        if (restartStoppedClock_)
            SetClockRunning(true);
        restartStoppedClock_ = false;
        txtInput->setFocus();
        return;
    }
    restartStoppedClock_ = false;
    lblMenu[MenuIconInfo]->setEnabled(true);
    SetClockRunning(false);
    optMenu[sources::SourceBuiltIn]->setChecked(true);
    CourseMode = false;
    ReturnToWelcome = true;
    picDisplay->setFocus();
    const int layoutBefore = modClavo.KeyboardLayoutIndex;
    ShowDialog(DialogUserName);
    if (!self || !alive())
        return;
    if (modClavo.KeyboardLayoutIndex != layoutBefore)
        layoutSwitch_->ApplyKeyboardLayout(modClavo.KeyboardLayoutIndex);
    if (!self || !alive())
        return;
    cmdstart->setEnabled(false);
    cmdstart_Click();
}

void frmClavo::SwitchFingerMap()
{
    KeyboardModel& kb = keyboardView->model();
    kb.FingerMapOn = !kb.FingerMapOn;
    if (!kb.FingerMapOn) {
        kb.ClearFingerColours();
        for (int key = 0; key < KeyCount; ++key)
            kb.DrawKey(key, 1);
        keyboardView->setKeyToolTip(KeyB, QString());
    } else {
        kb.ColorTasti();
        keyboardView->setKeyToolTip(KeyB, texts.MessageTable[MessageSplitToolTip]);
    }
    setMenuSquareFilled(MenuIconFingerMap, kb.FingerMapOn);
    imgMappaTastiEsterna->setVisible(kb.keyMapStripVisible());
    if (!judge.ExpectedChar.isEmpty())
        ShowNextKey(judge.ExpectedChar, 0);
    if (!TypingActive) {
        kb.DrawKey(KeyEnterLower, 0);
        kb.DrawKey(KeyEnterUpper, 0);
    }
    keyboardView->refresh();
}

void frmClavo::CreateBalloonTips(bool useLanguageFile)
{
    const BalloonTexts t = LoadBalloonTexts(useLanguageFile, [](const QString& key) { return GetLangText(key); });
    // The new groups replace the old ones, whose tips go with them.
    SourceTips = std::make_unique<cTooltip>();
    LevelTips = std::make_unique<cTooltip>();
    for (cTooltip* tips : {SourceTips.get(), LevelTips.get()}) {
        tips->setDelayTime(100);
        tips->setVisibleTime(15000);
    }
    if (SourceTips->Create(this)) {
        SourceTips->setIcon(TooltipModel::IconInfo);
        SourceTips->setTitle(t.sourceTitle);
        for (int i = 0; i < sources::SourceOptionCount; ++i)
            SourceTips->AddTool(optMenu[std::size_t(i)], t.source[std::size_t(i)]);
    }
    if (LevelTips->Create(this)) {
        LevelTips->setIcon(TooltipModel::IconInfo);
        LevelTips->setTitle(t.levelTitle);
        for (int i = 0; i < 2; ++i)
            LevelTips->AddTool(optLevel[std::size_t(i)], t.level[std::size_t(i)]);
    }
}

// ---- Clock -------------------------------------------------------------------------------------

void frmClavo::SetClockRunning(bool run)
{
    if (run)
        Timer1->start();
    else
        Timer1->stop();
    clock.setRunning(run);
    lblTime->setAutoFillBackground(run);
}

void frmClavo::PauseExercise()
{
    QPointer<frmClavo> self(this);
    if (!Timer1->isActive())
        return;
    const qint64 t0 = clock.now();
    SetClockRunning(false);
    const QString text =
        menucommands::PauseMessage(modClavo.TextFileExercise, modClavo.PracticeText, modClavo.TotalKeystrokes,
                                   texts.MessageTable[MessageEstimatedTime], texts.MessageTable[MessageMinutes],
                                   texts.MessageTable[MessagePressOk]);
    message(QMessageBox::Information, ProductName, text, QMessageBox::Ok);
    if (!self || !alive())
        return;
    clock.shiftStart(clock.now() - t0);
    SetClockRunning(true);
    txtInput->setFocus();
}

// ---- Keys and mouse ----------------------------------------------------------------------------

void frmClavo::Form_KeyUp(int key)
{
    QPointer<frmClavo> self(this);
    if (key == Qt::Key_Escape) {
        const auto answer =
            message(QMessageBox::Question, ProductName,
                    texts.MessageTable[MessageCloseQuestion] + QLatin1Char('\n') + texts.MessageTable[MessageCloseNote],
                    QMessageBox::Yes | QMessageBox::No);
        if (!self || !alive())
            return;
        if (answer == QMessageBox::Yes) {
            close();
            return;
        }
    }
    if (key == Qt::Key_CapsLock && IsKeyStateOn(VK_CAPITAL)) {
        imgX->setGeometry(picKeyword->geometry());
        imgX->setPixmap(crossPicture(QSize(picKeyword->height(), picKeyword->height())));
        imgX->show();
        imgX->raise();
        message(QMessageBox::Warning, texts.WarningTitle, texts.MessageTable[MessageCapsLockOn], QMessageBox::Ok);
        if (!self || !alive())
            return;
        ToggleCapsLock();
        imgX->hide();
    }
    if (key == Qt::Key_F1) {
        ShowHelp(this, 0);
        if (!self || !alive())
            return;
    }
    HideHands();
    txtInput->setFocus();
    txtInput->setCursorPosition(txtInput->text().size());
}

void frmClavo::txtInput_RightButton()
{
    QPointer<frmClavo> self(this);
    txtInput->setEnabled(false);
    txtInput->setEnabled(true);
    txtInput->setFocus();
    message(QMessageBox::Warning, texts.WarningTitle, texts.MessageTable[MessageRightButton], QMessageBox::Ok);
    if (!self || !alive())
        return;
    txtInput->setFocus();
    txtInput->setCursorPosition(txtInput->text().size());
}

void frmClavo::menuMouseEvent(int index, QEvent* e)
{
    auto* frame = hoverFrame(shpEV);
    switch (e->type()) {
    case QEvent::MouseMove: {
        const QFrame* sq = shpMenu[std::size_t(index)];
        shpEV->setGeometry(sq->x() + 1, sq->y() + 1, sq->width() - 2, sq->height() - 2);
        shpEV->show();
        shpEV->raise();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            frame->setPressed(true);
        break;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton)
            break;
        frame->setPressed(false);
        QLabel* l = lblMenu[std::size_t(index)];
        if (l->isEnabled() && l->rect().contains(me->position().toPoint()))
            lblMenu_Click(index);
        break;
    }
    default:
        break;
    }
}

// Mouse on the menu icons and the panels, and the window's key releases. True when handled.
bool frmClavo::menuEvent(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < MenuIconCount; ++i) {
            if (watched == lblMenu[std::size_t(i)]) {
                if (lblMenu[std::size_t(i)]->isEnabled())
                    menuMouseEvent(i, e);
                // Taken here: a label would pass it on to the bar, which hides the frame.
                return true;
            }
        }
        if (type == QEvent::MouseMove && (watched == this || watched == picNotebook || watched == picKeyword ||
                                          watched == picDisplay || watched == picBottomBar))
            shpEV->hide();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isVisible())
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->isAutoRepeat())
        return false;
    // Only a release whose press reached this window: the Esc that closes a box elsewhere asks
    // nothing here. A key event passes here once per widget it propagates to; it counts once.
    if (type == QEvent::KeyPress) {
        if (!keysDown_.contains(ke->key()))
            keysDown_.append(ke->key());
        return false;
    }
    if (!keysDown_.removeOne(ke->key()))
        return false;
    if (loaded_ && alive())
        Form_KeyUp(ke->key());
    return false;
}
