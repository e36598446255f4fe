#pragma once
// Balloon tips with a title and an icon for a group of controls. The balloon is a tool-tip
// window of our own: a rounded box with a stem toward the control, shaped with a mask, showing
// DelayTime ms after the mouse enters a registered control and hiding after VisibleTime, when
// the mouse leaves or a button is pressed.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "app/tooltipmodel.h"

// The balloon window itself.
class BalloonTip : public QWidget {
    Q_OBJECT
public:
    BalloonTip();
    // Shows title, icon and text with the stem's point at `target` (global), on the screen.
    void showAt(const QPoint& target, const QRect& control, const QString& title, int icon, const QString& text,
                const QColor& back, const QColor& fore, int maxWidth);
    QString title() const { return title_; }
    QString text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPainterPath outline() const;

    QString title_;
    QString text_;
    int icon_ = 0;
    QColor back_;
    QColor fore_;
    QRect box_;         // the rounded box, in the window's coordinates
    QPoint stemPoint_;  // the stem's point, in the window's coordinates
    QRect titleRect_;
    QRect textRect_;
};

class cTooltip : public QObject {
    Q_OBJECT
public:
    cTooltip();
    // Removes every tool and the tip window.
    ~cTooltip() override;

    // Creates the tip window for the controls of frm; false when it could not be made.
    bool Create(QWidget* frm);
    // Registers a control with its text; false before Create and for a control already registered.
    bool AddTool(QWidget* ctrl, const QString& text);
    // Removes a control's tip, hiding its balloon; false before Create and for a control not registered.
    bool RemoveTool(QWidget* ctrl);

    QString Title() const { return model_.title(); }
    void setTitle(const QString& title);
    int Icon() const { return model_.icon(); }
    void setIcon(int icon);
    // Colours &H00BBGGRR; 0 before Create.
    std::uint32_t BackColor() const { return tip_ ? model_.backColor() : 0; }
    void setBackColor(std::uint32_t c);
    std::uint32_t ForeColor() const { return tip_ ? model_.foreColor() : 0; }
    void setForeColor(std::uint32_t c);
    int DelayTime() const { return model_.delayTime(); }
    void setDelayTime(int ms);
    int VisibleTime() const { return model_.visibleTime(); }
    void setVisibleTime(int ms);
    // The tip window, none before Create.
    QWidget* hwnd() const { return tip_; }
    short ToolCount() const { return tip_ ? short(model_.toolCount()) : 0; }
    // Widest tip in pixels, 0 for no limit; 1 or more sets a limit, anything else removes it.
    short MaxTipWidth() const { return tip_ ? short(model_.maxTipWidth()) : 0; }
    void setMaxTipWidth(short px);
    QString ToolText(QWidget* ctrl) const;
    void setToolText(QWidget* ctrl, const QString& text);

    // The balloon showing now, if any (tests).
    BalloonTip* visibleTip() const { return tip_ && tip_->isVisible() ? tip_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static TooltipModel::ToolId idOf(const QWidget* w) { return reinterpret_cast<TooltipModel::ToolId>(w); }
    QWidget* toolWidget(TooltipModel::ToolId id) const;
    void showTip();
    void hideTip();

    TooltipModel model_;
    bool TipCreated = false;
    QPointer<BalloonTip> tip_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> hovered_;
    QList<QPointer<QWidget>> tools_;
    QTimer delayTimer_;
    QTimer visibleTimer_;
};
