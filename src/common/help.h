#pragma once
// Where ShowHelp finds its file and what it shows.

#include <QByteArray>
#include <QString>
#include <optional>

// The help file in the program folder.
inline constexpr char HelpFileName[] = "Tastivia.html";

struct HelpRequest {
    bool found = false;  // the help file can be shown (ReadHelpFile): open it
    QString path;        // full path of the help file
    QString anchor;      // anchor to open ("1001"); empty for the start topic
    QString message;     // text of the message when the file is missing
};

// Help for context `topic` (0 or less: the start topic) from the program folder appFolder
// (ending with '/'); the missing-file message is helpMissingText, a blank and the file name.
HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText);

// The largest file the help window reads: the help file or one of its pictures.
inline constexpr qint64 HelpFileLimit = 16 * 1024 * 1024;

// The bytes of path when it is a regular file of at most HelpFileLimit bytes inside folder (its
// links followed); nothing for anything else: a file outside the folder or led out of it by a
// link, a FIFO, a device, a folder, a missing or larger file. Never blocks.
std::optional<QByteArray> ReadHelpFile(const QString& folder, const QString& path);
