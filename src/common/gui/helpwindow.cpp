#include "common/gui/helpwindow.h"

#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "common/gui/messagebox.h"
#include "common/help.h"

namespace {
QPointer<HelpWindow> helpWindow;

// A browser that reads only what ReadHelpFile gives from its folder.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QString folder;

protected:
    // A link to a page that cannot be shown (outside the folder, too large, not a file) leaves the
    // page as it was; an anchor of this page always goes.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        const bool samePage =
            !source().isEmpty() && url.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment);
        if (!samePage && (!url.isLocalFile() || CheckHelpFile(folder, url.toLocalFile()) != HelpFault::None))
            return;
        QTextBrowser::doSetSource(name, type);
    }

public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = name.isRelative() ? source().resolved(name) : name;
        std::optional<QByteArray> bytes;
        if (url.isLocalFile())
            bytes = ReadHelpFile(folder, url.toLocalFile());
        if (type != QTextDocument::ImageResource)
            return bytes ? QVariant(*bytes) : QVariant();
        QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
        if (picture.isNull()) {
            // Never an empty answer: the toolkit would then read the named file itself.
            picture = QImage(1, 1, QImage::Format_ARGB32);
            picture.fill(Qt::transparent);
        }
        return picture;
    }
};
}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this))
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

void HelpWindow::showTopic(const QString& folder, const QString& path, const QString& anchor)
{
    static_cast<HelpBrowser*>(browser_)->folder = folder;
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
    const HelpRequest r = ResolveHelp(source.folder, topic, source.missingText, source.faultTexts);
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
    helpWindow->showTopic(source.folder, r.path, r.anchor);
    helpWindow->raise();
    helpWindow->activateWindow();
}
