/*
 * Shows a balloon with title, icon and text beside a control on which the mouse rests. cTooltip
 * watches its tools through an event filter: Enter starts the delay timer, whose timeout calls
 * showTip, and the second timer or a control that is left, clicked, scrolled or hidden leads to
 * hideTip. Texts and colours sit in model_ and are read when a tip is shown, so a change appears
 * with the next tip. BalloonTip works out its size, side and shape in showAt and paints from what
 * it stored there. Create must succeed before AddTool.
 */
#include "app/gui/ctooltip.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QSvgRenderer>

#include "app/gui/resources.h"
#include "common/gui/colours.h"

namespace {

constexpr int Radius = 8;
constexpr int Pad = 8;
constexpr int StemHeight = 14;
constexpr int StemWidth = 14;
constexpr int IconSize = 16;

QFont titleFont()
{
    QFont f = QGuiApplication::font();
    f.setBold(true);
    return f;
}

QPixmap iconPixmap(int icon)
{
    if (icon == TooltipModel::IconInfo) {
        // The picture is read from the embedded resources, so these are set up first.
        InitResources();
        QPixmap pm(IconSize, IconSize);
        pm.fill(Qt::transparent);
        QSvgRenderer svg(QStringLiteral(":/mainwindow/mainwindow/infoicon.svg"));
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(pm.rect()));
        return pm;
    }
    if (icon == TooltipModel::IconWarning || icon == TooltipModel::IconError) {
        QStyle* style = QApplication::style();
        return style
            ->standardIcon(icon == TooltipModel::IconWarning ? QStyle::SP_MessageBoxWarning
                                                             : QStyle::SP_MessageBoxCritical)
            .pixmap(IconSize, IconSize);
    }
    // Another icon number gives a null pixmap, which draws nothing, though showAt keeps room for
    // an icon whenever the number is above 0.
    return {};
}

}  // namespace

BalloonTip::BalloonTip() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    // The tip takes neither focus nor mouse. If it caught the mouse, the control beneath would get
    // a Leave event, which hides the tip.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("BalloonTip"));
}

void BalloonTip::showAt(const QPoint& target, const QRect& control, const QString& title, int icon, const QString& text,
                        const QColor& back, const QColor& fore, int maxWidth)
{
    title_ = title;
    text_ = text;
    icon_ = icon;
    back_ = back;
    fore_ = fore;

    // Size of the box from its title line and its text.
    const QFontMetrics tfm(titleFont());
    const QFontMetrics fm(font());
    const int iconW = icon > 0 ? IconSize + 6 : 0;
    // Without a positive maxWidth the limit is so wide that in practice only the text's own line
    // breaks split it.
    const int textLimit = maxWidth > 0 ? maxWidth : 10000;
    const QRect textBounds = fm.boundingRect(QRect(0, 0, textLimit, 10000), Qt::TextWordWrap, text);
    const int titleW = iconW + tfm.horizontalAdvance(title.trimmed());
    const int titleH = std::max(icon > 0 ? IconSize : 0, tfm.height());
    // maxWidth limits the text alone; a long title can still make the box wider.
    const int innerW = std::max(titleW, textBounds.width());
    // An inner width of 100, a title 16 high and a text 30 high give a box of 116 by 66: padding
    // of 8 on each side and 4 between title and text.
    const QSize boxSize(innerW + 2 * Pad, titleH + 4 + textBounds.height() + 2 * Pad);

    // Below the control with the stem up, or above it when there is no room below.
    const QScreen* screen = QGuiApplication::screenAt(target);
    // screenAt gives null for a point outside all screens.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // With a bottom row of 767, a target at 700 and a box 66 high, 780 is too low, so the balloon
    // goes above if the control's top leaves it 80 pixels. With too little room on both sides it
    // goes below.
    const bool below = target.y() + StemHeight + boxSize.height() <= avail.bottom() ||
                       control.top() - StemHeight - boxSize.height() < avail.top();
    QPoint point = below ? QPoint(target.x(), control.bottom() - 2) : QPoint(target.x(), control.top() + 2);
    // Keeps the point 22 pixels from the screen's sides, room for a rounded corner and the stem.
    point.setX(std::clamp(point.x(), avail.left() + Radius + StemWidth, avail.right() - Radius - StemWidth));
    int boxLeft = point.x() - Radius - StemWidth / 2;
    // Moves the box left where it would pass the right edge. The inner max keeps the upper limit
    // from falling under the lower one, which std::clamp requires, when the box is wider than the
    // screen.
    boxLeft = std::clamp(boxLeft, avail.left(), std::max(avail.left(), avail.right() - boxSize.width()));
    const int windowTop = below ? point.y() : point.y() - StemHeight - boxSize.height();
    const QRect window(boxLeft, windowTop, boxSize.width() + 1, boxSize.height() + StemHeight + 1);

    box_ = QRect(QPoint(0, below ? StemHeight : 0), boxSize);
    // From here on positions are relative to the window. The stem point makes up for a moved box:
    // with the point at 1000, a box 116 wide and a right edge at 1023, the box starts at 907 and
    // the stem point lies at 93.
    stemPoint_ = QPoint(point.x() - boxLeft, below ? 0 : window.height() - 1);
    titleRect_ = QRect(box_.left() + Pad + iconW, box_.top() + Pad, innerW - iconW, titleH);
    textRect_ = QRect(box_.left() + Pad, titleRect_.bottom() + 5, innerW, textBounds.height());

    setGeometry(window);
    // The mask cuts the window down to the balloon's outline, so the corners and the area beside
    // the stem show what is behind. outline() reads box_ and stemPoint_, which must therefore be
    // set by now.
    QBitmap mask(window.size());
    mask.fill(Qt::color0);
    {
        QPainter p(&mask);
        p.setPen(QPen(Qt::color1, 1));
        p.setBrush(Qt::color1);
        p.drawPath(outline());
    }
    setMask(mask);
    show();
    raise();
    update();
}

// Joins box and stem into one path, used for both the mask and the painting so that the two agree.
// The stem points up when its point lies above the box, else down.
QPainterPath BalloonTip::outline() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(box_).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);
    QPainterPath stem;
    const bool up = stemPoint_.y() < box_.top();
    // The base lies half a pixel inside the box's edge, so the two shapes overlap and unite
    // without a line between them.
    const qreal baseY = up ? box_.top() + 1.0 : box_.bottom();
    // Keeps the base clear of the rounded corners; the stem slants when its point lies further
    // out.
    const qreal baseX = std::clamp<qreal>(stemPoint_.x(), box_.left() + Radius, box_.right() - Radius - StemWidth);
    stem.moveTo(baseX, baseY);
    stem.lineTo(stemPoint_.x() + 0.5, stemPoint_.y() + 0.5);
    stem.lineTo(baseX + StemWidth, baseY);
    stem.closeSubpath();
    return path.united(stem);
}

void BalloonTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(back_);
    p.drawPath(outline());
    if (icon_ > 0)
        p.drawPixmap(box_.left() + Pad, titleRect_.top() + (titleRect_.height() - IconSize) / 2, iconPixmap(icon_));
    p.setPen(fore_);
    // Title and text need the same fonts and word wrap as in the measuring in showAt, or they
    // would not fit their rectangles.
    p.setFont(titleFont());
    p.drawText(titleRect_, Qt::AlignLeft | Qt::AlignVCenter, title_.trimmed());
    p.setFont(font());
    p.drawText(textRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}

cTooltip::cTooltip()
{
    // Both timers fire once per start: delayTimer_ leads to showTip, which starts visibleTimer_,
    // which leads to hideTip.
    delayTimer_.setSingleShot(true);
    visibleTimer_.setSingleShot(true);
    connect(&delayTimer_, &QTimer::timeout, this, &cTooltip::showTip);
    connect(&visibleTimer_, &QTimer::timeout, this, &cTooltip::hideTip);
}

cTooltip::~cTooltip()
{
    delayTimer_.stop();
    visibleTimer_.stop();
    // Takes the first tool until none is left. A tool whose widget is already destroyed has no
    // filter to remove and only leaves the model.
    while (model_.toolCount() > 0) {
        QWidget* w = toolWidget(model_.toolAt(0));
        if (w)
            w->removeEventFilter(this);
        model_.removeTool(model_.toolAt(0));
    }
    tools_.clear();
    // The balloon is a window without a parent, so no other object deletes it.
    delete tip_.data();
}

bool cTooltip::Create(QWidget* frm)
{
    if (!frm) {
        TipCreated = false;
        return false;
    }
    owner_ = frm;
    // A further call keeps the balloon already made and only changes the owner.
    if (!tip_)
        tip_ = new BalloonTip;
    TipCreated = tip_ != nullptr;
    return TipCreated;
}

bool cTooltip::AddTool(QWidget* ctrl, const QString& text)
{
    if (!TipCreated || !tip_ || !ctrl)
        return false;
    // The model is asked first; if it refuses the tool, neither tools_ nor the event filter is
    // touched.
    if (!model_.addTool(idOf(ctrl), text))
        return false;
    tools_.append(ctrl);
    ctrl->installEventFilter(this);
    return true;
}

bool cTooltip::RemoveTool(QWidget* ctrl)
{
    if (!tip_ || !ctrl || !model_.removeTool(idOf(ctrl)))
        return false;
    ctrl->removeEventFilter(this);
    tools_.removeAll(ctrl);
    // Removing the tool under the mouse also cancels a tip still waiting and hides one already on
    // show.
    if (hovered_ == ctrl) {
        delayTimer_.stop();
        hideTip();
        hovered_ = nullptr;
    }
    return true;
}

QWidget* cTooltip::toolWidget(TooltipModel::ToolId id) const
{
    // A linear search that passes over widgets destroyed since they were added.
    for (const QPointer<QWidget>& w : tools_)
        if (w && idOf(w) == id)
            return w;
    return nullptr;
}

void cTooltip::setTitle(const QString& title)
{
    model_.setTitle(title);
}

void cTooltip::setIcon(int icon)
{
    model_.setIcon(icon);
}

void cTooltip::setBackColor(std::uint32_t c)
{
    // Without a balloon the colour is dropped, so it has to be set after Create; title, icon and
    // times are taken at any moment.
    if (tip_)
        model_.setBackColor(c);
}

void cTooltip::setForeColor(std::uint32_t c)
{
    if (tip_)
        model_.setForeColor(c);
}

void cTooltip::setDelayTime(int ms)
{
    model_.setDelayTime(ms);
}

void cTooltip::setVisibleTime(int ms)
{
    model_.setVisibleTime(ms);
    // A tip on show gets the whole new time, counted from now.
    if (visibleTimer_.isActive())
        visibleTimer_.start(std::max(0, ms));
}

void cTooltip::setMaxTipWidth(short px)
{
    if (tip_)
        model_.setMaxTipWidth(px);
}

QString cTooltip::ToolText(QWidget* ctrl) const
{
    return tip_ && ctrl ? model_.toolText(idOf(ctrl)) : QString();
}

void cTooltip::setToolText(QWidget* ctrl, const QString& text)
{
    if (tip_ && ctrl)
        model_.setToolText(idOf(ctrl), text);
}

bool cTooltip::eventFilter(QObject* watched, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Only widgets known to the model are handled; events of others go straight on.
    if (!w || !model_.hasTool(idOf(w)))
        return QObject::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::Enter:
        hideTip();
        hovered_ = w;
        // Starting a running timer restarts it, so moving to another control begins the full delay
        // again.
        delayTimer_.start(std::max(0, model_.delayTime()));
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
    case QEvent::Wheel:
        if (hovered_ == w) {
            delayTimer_.stop();
            hideTip();
            // After a click the mouse is still over the control, so hovered_ stays set, but the
            // stopped delay is not started again: the tip returns only with the next Enter.
            if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
                hovered_ = nullptr;
        }
        break;
    case QEvent::ToolTip:
        return true;  // the balloon stands for the plain tip
    default:
        break;
    }
    // The filter only watches: apart from ToolTip, the events still reach the control.
    return QObject::eventFilter(watched, e);
}

void cTooltip::showTip()
{
    // Checked again because the control may have been hidden or its tool removed during the delay.
    if (!tip_ || !hovered_ || !hovered_->isVisible() || !model_.hasTool(idOf(hovered_)))
        return;
    const QRect control(hovered_->mapToGlobal(QPoint(0, 0)), hovered_->size());
    // The balloon points at the mouse, or at the control's centre if the mouse is outside its
    // rectangle by now.
    QPoint target = QCursor::pos();
    if (!control.contains(target))
        target = control.center();
    tip_->showAt(target, control, model_.title(), model_.icon(), model_.toolText(idOf(hovered_)),
                 ColourToQColor(model_.backColor()), ColourToQColor(model_.foreColor()), model_.maxTipWidth());
    visibleTimer_.start(std::max(0, model_.visibleTime()));
}

void cTooltip::hideTip()
{
    // Stops only the visible time; a caller that must also cancel a waiting tip stops delayTimer_
    // itself.
    visibleTimer_.stop();
    if (tip_)
        tip_->hide();
}
