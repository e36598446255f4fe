// The forms tools/check_richtext.sh lists (each line that ends in "reads markup") and forms it
// leaves alone. Never compiled.
// clang-format off
#include <QLabel>
#include <QMessageBox>

class Own : public QLabel {  // reads markup
    QLabel member_;  // reads markup
    QLabel* shown_ = nullptr;
    QMessageBox* box_ = nullptr;
};
struct Box : QMessageBox {};  // reads markup

void Forms(QWidget* w, QListWidget* list, QListWidgetItem* item, const QString& t)
{
    QLabel lab;  // reads markup
    lab.setText(t);
    QLabel two(t, w);  // reads markup
    auto owned = std::make_unique<QLabel>(t);  // reads markup
    auto* made = new  // reads markup
        QLabel(t);
    auto* asked = new QMessageBox(w);  // reads markup
    QMessageBox box;  // reads markup
    box.setInformativeText(t);  // reads markup
    QMessageBox::warning(  // reads markup
        w, t, t);
    QToolTip::  // reads markup
        showText(QPoint(), t);
    w->findChild<QLabel*>()->setText(t);  // reads markup
    static_cast<QLabel*>(w)->setText(t);  // reads markup
    item->setToolTip(t);  // reads markup
    list->item(0)->setToolTip(t);  // reads markup
    list->setItemToolTip(0, t);  // reads markup
    edit->setHtml(  // reads markup
        t);
    label->setTextFormat(Qt::AutoText);  // reads markup

    // Shown as it stands.
    auto* plain = new PlainLabel(t, w);
    w->setToolTip(t);
    ShowMessage(w, QMessageBox::Warning, t, t);
    auto* seen = qobject_cast<QLabel*>(w);
    const QString s = QStringLiteral("new QLabel(t) and setHtml(t)");
    // new QLabel(t) in a comment
    /* QMessageBox box; */
}
// clang-format on
