#pragma once
// Web pages, mail addresses and files opened with the user's own program for them.

#include <QString>
#include <QUrl>
#include <functional>

// Opens url with the program the desktop associates with it; false when none could be started.
// While a stand-in is set, the stand-in gets the link instead.
bool OpenLink(const QUrl& url);

using LinkHook = std::function<bool(const QUrl&)>;
LinkHook& LinkOpenerStandIn();

// "mailto:" address "?Subject=" subject, with the subject percent-encoded so that blanks,
// '&', '#' and the like reach the mail program as part of it.
QUrl MailLink(const QString& address, const QString& subject);
