/*
 * Shows the HTML help in a single reusable window, or a message box when the help file is not
 * found. ShowHelp resolves the topic to a path and an anchor, creates the window if none is open
 * and has it scroll to the place.
 */
#include "app/gui/helpwindow.h"

#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/help.h"
#include "app/modclavo.h"

namespace {
// Closing deletes the window, which resets this pointer to null, so the next request creates a new
// one.
QPointer<HelpWindow> helpWindow;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle(QStringLiteral("Guida di Tastivia"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The help never keeps the program alive on its own.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

void HelpWindow::showTopic(const QString& path, const QString& anchor)
{
    QUrl url = QUrl::fromLocalFile(path);
    // A file already loaded is not read again; the fragment is removed because a followed link may
    // have added one, which would make the same file look different.
    if (browser_->source().adjusted(QUrl::RemoveFragment) != url) {
        browser_->setSource(url);
    }
    if (anchor.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(anchor);
}

HelpWindow* currentHelpWindow()
{
    return helpWindow.data();
}

void ShowHelp(QWidget* owner, int topic)
{
    const HelpRequest r = ResolveHelp(modClavo.AppFolder, topic, modClavo.HelpMissingText);
    if (!r.found) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tastivia"), r.message, QMessageBox::Ok,
                        owner);
        box.exec();
        return;
    }
    const bool fresh = !helpWindow;
    if (fresh)
        helpWindow = new HelpWindow;
    // Only a new window is centred on the owner; an open one stays where the user put it.
    if (fresh && owner) {
        const QRect area = owner->window()->frameGeometry();
        helpWindow->move(area.center() - helpWindow->rect().center());
    }
    helpWindow->show();
    helpWindow->showTopic(r.path, r.anchor);
    helpWindow->raise();
    helpWindow->activateWindow();
}
