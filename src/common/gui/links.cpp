/*
 * Opens links through the desktop or a replaceable hook, and builds mail links.
 */
#include "common/gui/links.h"

#include <QDesktopServices>

LinkHook& LinkOpenerStandIn()
{
    // One hook for the whole program, empty at first; callers set or clear it through the returned
    // reference.
    static LinkHook hook;
    return hook;
}

bool OpenLink(const QUrl& url)
{
    if (LinkOpenerStandIn())
        return LinkOpenerStandIn()(url);
    return url.isValid() && QDesktopServices::openUrl(url);
}

QUrl MailLink(const QString& address, const QString& subject)
{
    // The @ stays as it is in the address; a subject "A & B" becomes A%20%26%20B.
    const QByteArray encoded =
        "mailto:" + QUrl::toPercentEncoding(address, "@") + "?Subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
