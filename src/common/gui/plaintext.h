#pragma once
// Texts from language files, sentence and text files and the user are shown as they stand, never
// read as markup: markup would hide or restyle the text, and a picture in it (<img src=...>)
// would make the program read any file it names.

#include <QLabel>

class QApplication;

// A label that shows its text as it stands: every label of both programs is one.
class PlainLabel : public QLabel {
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(const QString& text, QWidget* parent = nullptr);
};

// For the whole program, once after the application is made: a tool tip shows its text as it
// stands also where the toolkit would take it for markup.
void KeepTextsPlain(QApplication& app);
