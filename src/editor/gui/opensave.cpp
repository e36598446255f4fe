#include "editor/gui/opensave.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "common/fileutil.h"
#include "common/gui/colours.h"
#include "common/gui/fonts.h"
#include "common/gui/messagebox.h"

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
    QFileDialog dialog(owner_, dialogTitle_, initDir_);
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
    if (DialogHook())
        DialogHook()(dialog);

    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QString name = chosen ? dialog.selectedFiles().constFirst() : QString();
    if (!name.isEmpty() && save && !defaultExt_.isEmpty() && QFileInfo(name).suffix().isEmpty()) {
        // Some platform dialogs leave the suffix to us, and then the question too.
        name += QLatin1Char('.') + defaultExt_;
        if (QFileInfo::exists(name)
            && ShowMessage(owner_, QMessageBox::Question, dialogTitle_,
                                 QFileInfo(name).fileName() + QStringLiteral(" esiste già.\nSostituirlo?"),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            name.clear();
    }
    if (!name.isEmpty() && !save && !FileExists(name))
        name.clear();
    if (!name.isEmpty() && save && !QFileInfo(name).absoluteDir().exists())
        name.clear();
    fileName_ = name;
    fileTitle_ = name.isEmpty() ? fileTitle_ : QFileInfo(name).fileName();
}
