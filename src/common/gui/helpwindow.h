#pragma once
// The help window: the program folder's HTML help file in a browser of our own.

#include <QString>
#include <QWidget>

#include "common/help.h"
#include "common/programinfo.h"

class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the file at its start (empty anchor) or at the anchor. The file and whatever it
    // shows come only from folder (see ReadHelpFile).
    void showTopic(const QString& folder, const QString& path, const QString& anchor);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// The help window while it is open, else nullptr.
HelpWindow* currentHelpWindow();

// Where a program's help comes from and how it speaks of it.
struct HelpSource {
    QString folder;       // the program folder, ending with '/'
    QString missingText;  // message when the file is missing (a blank and the file name follow)
    QString title;        // title of that message
    QString windowTitle = QStringLiteral("Guida di ") + ProductName;
    HelpFaultTexts faultTexts = DefaultHelpFaultTexts();  // messages when it cannot be shown
};

// Opens the help file of source.folder at topic (0 or less: its start topic, else the anchor of
// that context number) over owner; tells the user when the file is missing or what keeps it from
// being shown. One help window
// serves every request.
void ShowHelpFile(QWidget* owner, const HelpSource& source, int topic);
