#include "common/gui/messagebox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "common/gui/fixeddialog.h"

namespace {

// The box grows to its longest line, as far as the screen lets it, so that the text breaks where
// its own line breaks are; only a line wider than that wraps, between words.
void keepLinesWhole(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics fm(label->font());
    int longest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n')))
        longest = std::max(longest, fm.horizontalAdvance(line));
    // A selectable text is laid out as a document, inside its margins.
    const QMargins m = label->contentsMargins();
    longest += m.left() + m.right() + 2 * label->margin() + 2 * int(std::ceil(QTextDocument().documentMargin()));
    // The toolkit never makes a box wider than this and wraps anywhere beyond it.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 800;
    const int widest = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    // What the box needs besides its text: margins, icon and spacing.
    const int around = std::max(0, box.sizeHint().width() - label->sizeHint().width());
    label->setMinimumWidth(std::max(0, std::min(longest, widest - around - 4)));
}

}  // namespace

MessageHook& MessageBoxStandIn()
{
    static MessageHook hook;
    return hook;
}

QMessageBox::StandardButton ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons)
{
    if (MessageBoxStandIn())
        return MessageBoxStandIn()(icon, title, text);
    QMessageBox box(icon, title, {}, buttons, owner, FixedDialogFlags(FixedFrame::Dialog));
    // The format before the text: a text taken for markup is parsed as soon as it is set.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    keepLinesWhole(box);
    // The first line starts at the label's top edge, where accents over capitals (Ü, É, À, Ñ)
    // rise above the font's ascent and would be cut: the label gets that room above its text.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics fm(label->font());
        const int rise = -fm.boundingRect(QString::fromUtf8("ÀÂÄÉÈÊÎÏÔÖÙÛÜÑÅ")).top() - fm.ascent();
        const QMargins m = label->contentsMargins();
        label->setContentsMargins(m.left(), m.top() + std::max(0, rise) + 1, m.right(), m.bottom());
    }
    return QMessageBox::StandardButton(box.exec());
}
