#pragma once
// The help window: the program folder's HTML help file in a browser of our own.

#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the file at its start (empty anchor) or at the anchor.
    void showTopic(const QString& path, const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The help window while it is open, else nullptr.
HelpWindow* currentHelpWindow();

// Opens the help file of the program folder at topic (0 or less: its start topic, else the
// anchor of that context number) over owner; tells the user when the file is missing.
void ShowHelp(QWidget* owner, int topic);
