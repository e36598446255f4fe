/*
 * Darkens the main window or its screen while a modal dialog is open, and blocks input to what
 * lies beneath. Form_Load runs the whole sequence in one call: darken, pause, open the dialog
 * through the opener, fade out. It handles events while it waits, so the veil may be deleted
 * midway and is checked after each such step. An application-wide event filter swallows the input
 * from construction to destruction.
 */
#include "app/gui/frmshadow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "app/modclavo.h"
#include "app/shadow.h"
#include "common/gui/fading.h"
#include "common/waits.h"

namespace {
// The first veil registers here and its destructor clears it; a further veil made meanwhile does
// not replace it.
frmShadow* currentVeil = nullptr;

bool isInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}
}  // namespace

frmShadow::frmShadow(QWidget* covered, DialogOpener opener, bool layered)
    : QWidget(covered, layered ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint : Qt::Widget),
      covered_(covered),
      opener_(std::move(opener)),
      layered_(layered)
{
    setObjectName(QStringLiteral("frmShadow"));
    setFocusPolicy(Qt::StrongFocus);
    if (layered_) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::black);
        setPalette(p);
    }
    if (!currentVeil)
        currentVeil = this;
    // Installed after the main window's own filter, so it sees every key first.
    qApp->installEventFilter(this);
}

frmShadow::~frmShadow()
{
    // The application object may already be gone when the veil is destroyed at program end.
    if (qApp)
        qApp->removeEventFilter(this);
    if (currentVeil == this)
        currentVeil = nullptr;
}

frmShadow* frmShadow::current()
{
    return currentVeil;
}

std::function<void()>& frmShadow::HideSkinWindow()
{
    static std::function<void()> hide;
    return hide;
}

void frmShadow::Traspa(QWidget* window, int percent)
{
    // A veil keeps its own alpha, which paintEvent needs when it is a child widget; other windows
    // get plain window opacity.
    if (auto* veil = qobject_cast<frmShadow*>(window))
        veil->setAlpha(AlphaOfPercent(percent));
    else
        SetWindowOpacityPercent(window, percent);
}

void frmShadow::setAlpha(int alpha)
{
    alpha_ = alpha;
    if (layered_)
        SetWindowAlpha(this, alpha);
    else
        update();
}

void frmShadow::Form_Load()
{
    // Becomes null if the veil is deleted during a wait or by the dialog, after which no member
    // may be touched.
    QPointer<frmShadow> self(this);
    if (modClavo.SkinWindowShown && HideSkinWindow())
        HideSkinWindow()();
    // The alpha is set before show(), so a layered veil does not flash up opaque black.
    Traspa(this, ShadowPercent);
    if (layered_) {
        QScreen* screen = covered_ && covered_->screen() ? covered_->screen() : QGuiApplication::primaryScreen();
        if (screen)
            setGeometry(screen->geometry());
        show();
        activateWindow();
    } else {
        setGeometry(covered_ ? covered_->rect() : QRect());
        show();
    }
    raise();
    setFocus();
    QCoreApplication::processEvents();
    WaitWithMessages(ShadowPauseMs);
    if (!self)
        return;
    QCoreApplication::processEvents();
    if (!self)
        return;
    // The pause handles events, so the program may have begun to close by now; no dialog is opened
    // then.
    if (opener_ && !ProgramClosing())
        opener_(modClavo.ShadowDialogChoice, this);
    if (!self)
        return;
    setFocus();
    FadeOut();
}

void frmShadow::FadeOut()
{
    QPointer<frmShadow> self(this);
    // Each step shows one alpha, waits, and then checks that the veil still exists.
    for (const int alpha : FadeOutSchedule()) {
        setAlpha(alpha);
        WaitWithMessages(FadeStepMs);
        if (!self)
            return;
        QCoreApplication::processEvents();
        if (!self)
            return;
    }
}

void frmShadow::paintEvent(QPaintEvent*)
{
    // A layered veil is filled black from its palette and made translucent as a window, so
    // painting here would darken it twice.
    if (layered_)
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, alpha_));
}

// No key or click reaches the main window or the veil while the veil is up; the dialog, a window
// of its own, gets its input as usual.
bool frmShadow::eventFilter(QObject* watched, QEvent* e)
{
    if (isInput(e->type()) && watched->isWidgetType()) {
        // Compares top-level windows, which covers all child widgets. A child veil shares the main
        // window's, while the dialog has its own and passes.
        const QWidget* w = static_cast<QWidget*>(watched)->window();
        if (w == window() || (covered_ && w == covered_->window())) {
            // An accepted override keeps shortcuts from taking the key.
            if (e->type() == QEvent::ShortcutOverride)
                e->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
