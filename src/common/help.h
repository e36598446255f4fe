#pragma once
// Where ShowHelp finds its file and what it shows.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <functional>
#include <optional>

// The help file in the program folder.
inline constexpr char HelpFileName[] = "Tastivia.html";

// What keeps the help file from being shown.
enum class HelpFault { None, Missing, TooLarge, NotRegular, OutsideFolder, Unreadable };

// The messages of a help file that is there but cannot be shown; each is followed by the file
// name, as the missing-file message is.
struct HelpFaultTexts {
    QString tooLarge;       // larger than HelpFileLimit
    QString notRegular;     // a folder, a FIFO, a device
    QString outsideFolder;  // a link that leads out of the program folder
    QString unreadable;     // cannot be opened (no permission)
};

// The Italian texts.
HelpFaultTexts DefaultHelpFaultTexts();
// The texts of the tutor's keys through lookup (the editor has its own keys, in its Testi).
HelpFaultTexts LookedUpHelpFaultTexts(const std::function<QString(const QString& key)>& lookup);

struct HelpRequest {
    bool found = false;  // the help file can be shown (ReadHelpFile): open it
    HelpFault fault = HelpFault::Missing;
    QString path;     // full path of the help file
    QString anchor;   // anchor to open ("1001"); empty for the start topic
    QString message;  // text of the message when it cannot be shown
};

// Help for context `topic` (0 or less: the start topic) from the program folder appFolder
// (ending with '/'). The message names what is wrong: helpMissingText, or the text of faultTexts
// for the fault; then `separator` and the file name.
HelpRequest ResolveHelp(const QString& appFolder, int topic, const QString& helpMissingText,
                        const HelpFaultTexts& faultTexts = DefaultHelpFaultTexts(), QChar separator = QLatin1Char(' '));

// The largest file the help window reads: the help file or one of its pictures.
inline constexpr qint64 HelpFileLimit = 16 * 1024 * 1024;

// What keeps ReadHelpFile from reading path out of folder (HelpFault::None: nothing). Reads
// nothing.
HelpFault CheckHelpFile(const QString& folder, const QString& path);

// The bytes of path when it is a regular file of at most HelpFileLimit bytes inside folder (its
// links followed); nothing for anything else: a file outside the folder or led out of it by a
// link, a FIFO, a device, a folder, a missing or larger file. Never blocks.
std::optional<QByteArray> ReadHelpFile(const QString& folder, const QString& path);
