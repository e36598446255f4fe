/*
 * Converts design sizes and colours to Qt values, shows message boxes and opens links. The
 * functions are independent of each other, except that ShowMessage first looks for a hook in
 * MessageBoxStandIn.
 */
#pragma once
// TEMPORARY: stands for the shared GUI pieces until they are in their shared place.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMessageBox>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace shim {
// At 96 pixels and 72 points to the inch, 9 points give 12 pixels and 10 points give 13.33,
// rounded to 13.
inline int pointsToPixels(double points) { return qRound(points * 96.0 / 72.0); }
inline QFont designFont(const QString& family, double points, bool bold = false)
{
    QFont f(family);
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    return f;
}
// The lowest byte is red and the third is blue: 0x0000FF gives red, 0xFF0000 blue.
inline QColor bgr(std::uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
using MessageHook = std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString&, const QString&)>;
// One hook for the whole program, empty until it is set.
inline MessageHook& MessageBoxStandIn() { static MessageHook h; return h; }
inline QMessageBox::StandardButton ShowMessage(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QMessageBox::StandardButtons buttons)
{
    // A set hook answers in place of the box and sees neither the owner nor the buttons offered.
    if (MessageBoxStandIn())
        return MessageBoxStandIn()(icon, title, text);
    QMessageBox box(icon, title, text, buttons, owner);
    return QMessageBox::StandardButton(box.exec());
}
}  // namespace shim
#include <QUrl>
#include <QUrlQuery>
#include <QDesktopServices>
namespace shim {
inline const QString kMail = QStringLiteral("autore@tastivia.example");
inline const QString kNotice = QStringLiteral("(c) Tastivia");
inline QUrl MailLink(const QString& address, const QString& subject)
{
    QUrl u(QStringLiteral("mailto:") + address);
    // Encoding keeps a subject with '&' in one piece: "a & b" becomes "a%20%26%20b".
    u.setQuery(QStringLiteral("Subject=") + QString::fromUtf8(QUrl::toPercentEncoding(subject)), QUrl::StrictMode);
    return u;
}
inline void OpenLink(const QUrl& url) { QDesktopServices::openUrl(url); }
inline void ShowHelpAt(QWidget* owner, const QString& folder, int topic, const QString& missing, const QString& title)
{
    (void)owner; (void)folder; (void)topic; (void)missing; (void)title;
}
}
