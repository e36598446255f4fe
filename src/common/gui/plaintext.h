#pragma once
// Texts from language files, sentence and text files and the user are shown as they stand, never
// read as markup: markup would hide or restyle the text, and a picture in it (<img src=...>)
// would make the program read any file it names.

#include <QLabel>
#include <QRect>

class QApplication;
class QPoint;

// A label that shows its text as it stands: every label of both programs is one.
class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(const QString& text, QWidget* parent = nullptr);
};

// Shows text as a tool tip for w at the global point pos, as it stands. Every tool tip of both
// programs goes through here, the ones a widget shows by hand too.
void ShowPlainToolTip(const QPoint& pos, const QString& text, QWidget* w, const QRect& rect = {},
                      int msecShowTime = -1);

// For the whole program, once after the application is made: a widget's tool tip (toolTip()) and an
// item's tool tip in an item view go through ShowPlainToolTip, and the labels of the toolkit's own
// boxes and file dialogs show their texts as they stand.
void KeepTextsPlain(QApplication& app);
