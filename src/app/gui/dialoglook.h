#pragma once
// The look the tutor's small windows share: our pictures, the diagonal background gradient with
// the grey-white button bar, and the language chooser's tutor hooks.

#include <QPixmap>
#include <QSize>
#include <QString>

#include "common/gui/frmlanguage.h"

class QWidget;

// An embedded SVG picture (":/..." path) rendered at size; empty when it cannot be read.
QPixmap DialogPicture(const QString& resourcePath, QSize size);

// The window's background: pale at the top-left and bottom-right corners, blue at the others;
// the bar as the standard button bar. Both kept as the widgets' backgrounds.
void PaintDialogGradients(QWidget* window, QWidget* bar);

// The chooser as the tutor shows it: icon 442 in its bar and the gradients above.
LanguageChooserHooks TutorChooserHooks();
