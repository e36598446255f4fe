#pragma once
// Windows of both programs in a language whose every text is markup: each label keeps its text as
// it stands, each tool tip shows its text as it stands, and no text makes a window open a file.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "common/gui/messagebox.h"
#include "support/langfiles.h"
#include "support/plaintextwatch.h"
#include "support/testutil.h"

namespace markuptexts {

// A picture that writes down every time it is opened (inotify), placed outside the program folder.
class OpenRecorder {
public:
    explicit OpenRecorder(const QString& path) : path_(path)
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(path);
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0)
            inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~OpenRecorder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenRecorder(const OpenRecorder&) = delete;
    OpenRecorder& operator=(const OpenRecorder&) = delete;

    bool watching() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    // How often the picture was opened since the last call.
    int opens()
    {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t i = 0; i < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + i);
                n += (e->mask & IN_OPEN) != 0;
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return n;
    }

private:
    QString path_;
    int fd_ = -1;
};

// The value every key of the language gets: bold markup, a picture and an entity, with the key
// so that each text stays its own.
inline QByteArray valueFor(const QString& key, const QString& picture)
{
    return "<b>" + key.toLatin1() + "</b><img src=\"" + QFile::encodeName(picture) + "\">&lt;";
}

// Writes <folder>/Lang/<name>.lng with every key of the shipped English file set to valueFor.
inline void writeLanguage(const QString& folder, const QString& name, const QString& picture)
{
    const langfiles::LangFile english = langfiles::read(QStringLiteral("English"));
    QByteArray file = "[Strings]\r\n";
    for (auto it = english.values.cbegin(); it != english.values.cend(); ++it)
        file += it.key().toLatin1() + '=' + valueFor(it.key(), picture) + "\r\n";
    testutil::writeFile(folder + QStringLiteral("Lang/") + name + QStringLiteral(".lng"), file);
}

// The text the tool tip of w shows when the mouse rests on it at pos (empty: no tip); *picture
// tells whether the tip read a picture from its text.
inline QString shownToolTip(QWidget* w, QPoint pos = QPoint(1, 1), bool* picture = nullptr)
{
    QHelpEvent e(QEvent::ToolTip, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &e);
    QString shown;
    if (picture)
        *picture = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->inherits("QTipLabel") || !top->isVisible())
            continue;
        const auto* tip = static_cast<QLabel*>(top);
        const bool markup = tip->textFormat() == Qt::RichText ||
                            (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
        shown = markup ? QTextDocumentFragment::fromHtml(tip->text()).toPlainText() : tip->text();
        if (picture)
            *picture = markup && tip->text().contains(QLatin1String("<img"), Qt::CaseInsensitive);
        // Gone at once, so that the next rest shows only its own tip.
        top->hide();
    }
    QToolTip::hideText();
    return shown;
}

// Labels, buttons and message boxes of window that would read their text as markup
// (plaintextwatch.h), tool tips that do not show their text as it stands (the mouse rests on every
// control); and how many of its texts came from the language (hold its markup).
struct Findings {
    QStringList faults;
    int languageTexts = 0;
};

inline Findings check(QWidget* window)
{
    Findings f;
    window->grab();  // everything laid out and painted once
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    const auto fromLanguage = [](const QString& text) { return text.contains(QLatin1String("<img src=")); };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (const QString fault = plaintextwatch::fault(w); !fault.isEmpty())
            f.faults << fault;
        if (const auto* l = qobject_cast<QLabel*>(w))
            f.languageTexts += fromLanguage(l->text());
        if (const auto* b = qobject_cast<QAbstractButton*>(w))
            f.languageTexts += fromLanguage(b->text());
        // The mouse rests on every control: its own tip, or any other tip it shows, as it stands.
        bool picture = false;
        const QString shown = shownToolTip(w, w->rect().center(), &picture);
        if (const QString tip = w->toolTip(); !tip.isEmpty()) {
            f.languageTexts += fromLanguage(tip);
            if (shown != tip)
                f.faults << QStringLiteral("tool tip of %1 shows \"%2\" for \"%3\"").arg(name(w), shown, tip);
        } else if (picture) {
            f.faults << QStringLiteral("resting on %1 shows a picture of \"%2\"").arg(name(w), shown);
        }
    }
    f.languageTexts += fromLanguage(window->windowTitle());
    return f;
}

// Fails the test for every fault check finds in window, and when none of its texts came from the
// language; each failure led by `what`.
inline void expectPlain(QWidget* window, const char* what)
{
    const Findings f = check(window);
    EXPECT_GT(f.languageTexts, 0) << what;
    for (const QString& fault : f.faults)
        ADD_FAILURE() << what << ": " << fault.toStdString();
}

// Runs show, which opens a modal window (a message box: no stand-in answers it), and checks that
// window as expectPlain does before it is closed.
inline void expectPlainModal(const std::function<void()>& show, const char* what)
{
    const MessageHook saved = MessageBoxStandIn();
    MessageBoxStandIn() = {};
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible())
            return;
        seen = true;
        poll.stop();
        expectPlain(modal, what);
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !box->buttons().isEmpty())
            box->buttons().constFirst()->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    poll.start(10);
    show();
    poll.stop();
    MessageBoxStandIn() = saved;
    EXPECT_TRUE(seen) << what << ": no window opened";
}

}  // namespace markuptexts
