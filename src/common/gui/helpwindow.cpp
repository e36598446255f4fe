#include "common/gui/helpwindow.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/gui/messagebox.h"
#include "common/help.h"

namespace {
QPointer<HelpWindow> helpWindow;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setWindowTitle(HelpSource{}.windowTitle);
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

void ShowHelpFile(QWidget* owner, const HelpSource& source, int topic)
{
    const HelpRequest r = ResolveHelp(source.folder, topic, source.missingText);
    if (!r.found) {
        ShowMessage(owner, QMessageBox::Information, source.title, r.message);
        return;
    }
    const bool fresh = !helpWindow;
    if (fresh)
        helpWindow = new HelpWindow;
    if (fresh && owner) {
        const QRect area = owner->window()->frameGeometry();
        helpWindow->move(area.center() - helpWindow->rect().center());
    }
    helpWindow->setWindowTitle(source.windowTitle);
    helpWindow->show();
    helpWindow->showTopic(r.path, r.anchor);
    helpWindow->raise();
    helpWindow->activateWindow();
}
