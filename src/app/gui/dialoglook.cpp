/*
 * Renders embedded SVG pictures and lays the gradients of the tutor's small windows, and hands
 * both to the language chooser as hooks so that it matches them.
 */
#include "app/gui/dialoglook.h"

#include <QWidget>

#include "app/gui/paintgradient.h"
#include "app/gui/resources.h"

QPixmap DialogPicture(const QString& resourcePath, QSize size)
{
    return QPixmap::fromImage(SvgImage(resourcePath, size));
}

void PaintDialogGradients(QWidget* window, QWidget* bar)
{
    // A window without a bar passes null and gets the background alone.
    if (bar)
        PaintPanelGradient(bar);
    SetGradientBackground(window, 0xF9EFE1, 0xDEB686, 0xDEB686, 0xF9EFE1);
}

LanguageChooserHooks TutorChooserHooks()
{
    LanguageChooserHooks hooks;
    hooks.barIcon = [](QSize size) { return DialogPicture(QStringLiteral(":/results/judgement/return442.svg"), size); };
    hooks.paintGradients = [](QWidget* window, QWidget* bar) { PaintDialogGradients(window, bar); };
    return hooks;
}
