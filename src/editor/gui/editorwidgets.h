#pragma once
// Small pieces the editor's windows share.

#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// Hand cursor on the check boxes, option buttons, combo boxes and buttons of form.
void SetHandCursors(QWidget* form);

// path shortened to the width of control in its font.
QString CompactPath(const QWidget* control, const QString& path);

// A picture of the editor's own, e.g. "frasilab" or "animate400", size pixels square.
QPixmap EditorPicture(const QString& name, int size = 32);
// A label at (x, y) that shows the editor's picture name, 32 pixels square.
QLabel* EditorPictureLabel(QWidget* parent, const QString& name, int x, int y);

// The editor's help: the shared help file, its messages in the editor's words.
struct HelpSource;
struct HelpFaultTexts;
HelpSource EditorHelpSource(const QString& missingText, const QString& title, const HelpFaultTexts& faultTexts);

// Registers the editor's embedded pictures once.
void InitEditorResources();
