/*
 * Helpers that set cursors, fit paths to a control, load embedded pictures and describe the help
 * file for the editor's windows. Pictures depend on the resources being registered, which
 * EditorPicture ensures itself.
 */
#include "editor/gui/editorwidgets.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QWidget>

#include "common/gui/controls.h"
#include "common/gui/cursors.h"
#include "common/gui/helpwindow.h"
#include "editor/genericbas.h"

// Kept outside any namespace, because Q_INIT_RESOURCE does not work inside one.
static void registerEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

void InitEditorResources()
{
    // A local static is initialised on the first call only, so repeated calls do not register
    // again.
    static const bool done = (registerEditorResources(), true);
    (void)done;
}

void SetHandCursors(QWidget* form)
{
    // Finds children at every depth, but only those that exist now, so call it once the form is
    // built.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
            w->setCursor(HandCursor());
    }
}

QString CompactPath(const QWidget* control, const QString& path)
{
    const QFontMetrics fm(control->font());
    // The text area of a line box: its width less the frame and text margins.
    const int width = control->contentsRect().width() - 8;
    // Calls the overload that takes a measuring function. The result fits the present font and
    // size only, so a resized control needs a new call.
    return CompactPath(
        path, [fm](const QString& s) { return fm.horizontalAdvance(s); }, width);
}

QPixmap EditorPicture(const QString& name, int size)
{
    InitEditorResources();
    return QIcon(QStringLiteral(":/editor/") + name + QStringLiteral(".svg")).pixmap(size, size);
}

QLabel* EditorPictureLabel(QWidget* parent, const QString& name, int x, int y)
{
    return PictureLabel(parent, QRect(x, y, 32, 32), EditorPicture(name));
}

HelpSource EditorHelpSource(const QString& missingText, const QString& title, const HelpFaultTexts& faultTexts)
{
    HelpSource source;
    source.folder = GetAppFolder();
    source.missingText = missingText;
    source.faultTexts = faultTexts;
    source.title = title;
    source.windowTitle = QStringLiteral("Guida di Frasilab");
    return source;
}
