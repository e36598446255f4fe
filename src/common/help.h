#pragma once
// Where ShowHelp finds its file and what it shows.

#include <QString>

// The help file in the program folder.
inline constexpr char HelpFileName[] = "Tastivia.html";

struct HelpRequest {
    bool found = false;  // the help file exists: open it
    QString path;        // full path of the help file
    QString anchor;      // anchor to open ("1001"); empty for the start topic
    QString message;     // text of the message when the file is missing
};

// Help for context `topic` (0 or less: the start topic) from the program folder appFolder
// (ending with '/'); the missing-file message is helpMissingText, a blank and the file name.
HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText);
