#include "editor/gui/opensave.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "common/fileutil.h"
#include "common/gui/colours.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"

namespace {

// The columns of the dialog's own file list as wide as their texts, and the dialog as wide as
// the columns need, up to its screen's width. A native dialog has no such list and sizes itself.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            prepare();
        return false;
    }

private:
    void prepare()
    {
        auto* tree = dialog_.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!tree || tree_)
            return;
        tree_ = tree;
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::widen, Qt::QueuedConnection);
        widen();
    }
    void widen()
    {
        if (!tree_)
            return;
        const int scrollBar = tree_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree_);
        const int missing = tree_->header()->length() + scrollBar + 2 * tree_->frameWidth() - tree_->width();
        if (missing <= 0)
            return;
        int width = dialog_.width() + missing;
        if (const QScreen* screen = dialog_.screen())
            width = std::min(width, screen->availableGeometry().width());
        if (width > dialog_.width())
            dialog_.resize(width, dialog_.height());
    }

    QFileDialog& dialog_;
    QPointer<QTreeView> tree_;
};

// Qt's own text for a file dialog's question, in the language of Qt's translation in use.
QString dialogText(const char* text)
{
    return QCoreApplication::translate("QFileDialog", text);
}

// Asks before path is replaced, through our box: the name shows as it stands.
bool confirmReplace(QWidget* owner, const QString& title, const QString& path)
{
    const QString text = dialogText("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    return ShowMessage(owner, QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

// A file dialog that asks its questions through our box: the toolkit's own boxes would read a file
// name as markup. It stays open after a refusal, as before its own questions.
//
// A name typed with a double quote is taken whole: the toolkit's name box reads the parts between
// double quotes as a list of names in the dialog's folder, and its button follows that list.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* owner, const QString& title, const QString& folder) : QFileDialog(owner, title, folder)
    {
        setOption(DontConfirmOverwrite);
    }

    // The files chosen: a name typed with a double quote as it stands, else the dialog's choice.
    QStringList chosenFiles() const { return typedChoice_.isEmpty() ? selectedFiles() : QStringList{typedChoice_}; }

protected:
    void showEvent(QShowEvent* event) override
    {
        watchNameBox();
        QFileDialog::showEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == acceptButton_ && event->type() == QEvent::EnabledChange)
            enableForQuotedName();
        return QFileDialog::eventFilter(watched, event);
    }

    void accept() override
    {
        const QString typed = typedQuotedName();
        const QStringList files = typed.isEmpty() ? selectedFiles() : QStringList{typed};
        // A folder is entered and an empty choice refused by the dialog itself, without a box.
        const QFileInfo info(files.isEmpty() ? QString() : files.constFirst());
        if (!typed.isEmpty() && info.isDir()) {
            setDirectory(info.absoluteFilePath());
            nameBox_->clear();
            return;
        }
        if (!files.isEmpty() && !info.isDir()) {
            if (acceptMode() == AcceptOpen && !info.exists()) {
                warn(dialogText("%1\nFile not found.\nPlease verify the correct file name was given."),
                     info.fileName());
                return;
            }
            if (acceptMode() == AcceptSave && !info.absoluteDir().exists()) {
                warn(dialogText("%1\nDirectory not found.\nPlease verify the correct directory name was given."),
                     QDir::toNativeSeparators(info.absolutePath()));
                return;
            }
            if (acceptMode() == AcceptSave && info.exists() && !confirmReplace(this, windowTitle(), info.filePath()))
                return;
        }
        if (typed.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        typedChoice_ = typed;
        QDialog::accept();
    }

private:
    void warn(const QString& text, const QString& name)
    {
        ShowMessage(this, QMessageBox::Warning, windowTitle(), text.arg(name));
    }

    // The dialog's own name box and button; a native dialog has neither.
    void watchNameBox()
    {
        if (nameBox_)
            return;
        nameBox_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!nameBox_ || !buttons)
            return;
        acceptButton_ = buttons->button(acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        if (!acceptButton_)
            return;
        acceptButton_->installEventFilter(this);
        // Runs after the dialog's own update of the button, which was connected first.
        connect(nameBox_, &QLineEdit::textChanged, this, [this] { enableForQuotedName(); });
        enableForQuotedName();
    }

    // The button stays enabled for a name with a double quote: accept() judges that name.
    void enableForQuotedName()
    {
        if (acceptButton_ && !acceptButton_->isEnabled() && !typedQuotedName().isEmpty())
            acceptButton_->setEnabled(true);
    }

    // The name in the name box when it holds a double quote, as a path from the dialog's folder
    // (the default suffix added as the dialog adds it); else "".
    QString typedQuotedName() const
    {
        if (!nameBox_ || !nameBox_->text().contains(QLatin1Char('"')))
            return {};
        QString text = nameBox_->text();
        if (text.startsWith(QLatin1String("~/")))
            text = QDir::homePath() + text.mid(1);
        QString path = QDir::cleanPath(directory().absoluteFilePath(text));
        const QFileInfo info(path);
        if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(QLatin1Char('.')))
            path += QLatin1Char('.') + defaultSuffix();
        return path;
    }

    QPointer<QLineEdit> nameBox_;
    QPointer<QPushButton> acceptButton_;
    QString typedChoice_;
};

}  // namespace

std::function<void(QFileDialog&)>& OpenSave::DialogHook()
{
    static std::function<void(QFileDialog&)> hook;
    return hook;
}

QStringList OpenSave::NameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // A description that shows its patterns already: Qt adds them again.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\)$"));
        description.remove(shownPatterns);
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            patterns << pattern;
            if (pattern.toUpper() != pattern)
                patterns << pattern.toUpper();
        }
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

void OpenSave::ShowOpen()
{
    show(false);
}

void OpenSave::ShowSave()
{
    show(true);
}

void OpenSave::show(bool save)
{
    FileDialog dialog(owner_, dialogTitle_, initDir_);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(filter_);
    dialog.setNameFilters(filters);
    if (filterIndex_ >= 1 && filterIndex_ <= filters.size())
        dialog.selectNameFilter(filters[filterIndex_ - 1]);
    if (!defaultExt_.isEmpty())
        dialog.setDefaultSuffix(defaultExt_);
    if (!fileName_.isEmpty())
        dialog.selectFile(fileName_);
    new ColumnFitter(dialog);
    if (DialogHook())
        DialogHook()(dialog);

    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.chosenFiles().isEmpty();
    QString name = chosen ? dialog.chosenFiles().constFirst() : QString();
    if (!name.isEmpty() && save && !defaultExt_.isEmpty() && QFileInfo(name).suffix().isEmpty()) {
        // Some platform dialogs leave the suffix to us, and then the question too.
        name += QLatin1Char('.') + defaultExt_;
        if (QFileInfo::exists(name) && !confirmReplace(owner_, dialogTitle_, name))
            name.clear();
    }
    if (!name.isEmpty() && !save && !FileExists(name))
        name.clear();
    if (!name.isEmpty() && save && !QFileInfo(name).absoluteDir().exists())
        name.clear();
    fileName_ = name;
    fileTitle_ = name.isEmpty() ? fileTitle_ : QFileInfo(name).fileName();
}
