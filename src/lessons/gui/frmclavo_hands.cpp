// The main window's side of the hands window: showing, hiding and unloading it.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>

#include "app/gui/frmshadow.h"
#include "app/modclavo.h"
#include "lessons/gui/frmclavo.h"
#include "lessons/gui/frmtransparency.h"
#include "lessons/gui/keyboardview.h"
#include "lessons/handsregion.h"
#include "lessons/keytable.h"

namespace {

// Hides the hands when the file list drops down or the window's own background is clicked.
class HandsHider : public QObject {
public:
    HandsHider(frmClavo& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched != &w_) {
            w_.HideHands();
        } else if (e->type() == QEvent::MouseButtonPress && watched == &w_) {
            const auto* me = static_cast<QMouseEvent*>(e);
            if (!w_.childAt(me->position().toPoint()))
                w_.HideHands();
        }
        return false;
    }

private:
    frmClavo& w_;
};

}  // namespace

void frmClavo::ShowHands()
{
    if (!handsHider_) {
        handsHider_ = new HandsHider(*this);
        installEventFilter(handsHider_);
        // The drop-down's popup window shows whichever way the list is opened.
        if (cboListFile->view() && cboListFile->view()->window())
            cboListFile->view()->window()->installEventFilter(handsHider_);
        // The veil hides them too.
        frmShadow::HideSkinWindow() = [self = QPointer<frmClavo>(this)] {
            if (self)
                self->HideHands();
        };
    }
    if (hands_ && !hands_->Fading()) {
        // Loaded already: shown again where it lies.
        hands_->show();
        hands_->raise();
        return;
    }
    const QRect keyA = keyboardView->model().keyRect(KeyA);
    const QPoint target = picNotebook->mapTo(this, hands::TargetPoint(keyA, picKeyword->pos()));
    hands_ = new frmTransparency(this);
    hands_->Form_Load(target);
}

void frmClavo::HideHands()
{
    if (hands_ && hands_->Sliding())
        hands_->FinishSlide();
    if (modClavo.SkinWindowShown && hands_)
        hands_->hide();
}

void frmClavo::UnloadHands()
{
    if (hands_ && hands_->Sliding())
        hands_->FinishSlide();
    if (modClavo.SkinWindowShown && hands_)
        hands_->Form_Unload();
}

void frmClavo::ShowHandsAgain()
{
    if (modClavo.SkinWindowShown && hands_ && !hands_->Fading()) {
        hands_->show();
        hands_->raise();
    }
}

void frmClavo::DiscardHands()
{
    modClavo.SkinWindowShown = false;
    delete hands_.data();
}

frmTransparency* frmClavo::HandsWindow() const
{
    return hands_.data();
}
