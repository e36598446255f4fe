#pragma once
// The user's name and layout as the user-name dialog takes and remembers them: the rules of the
// name box, the name kept in modClavo.UserName and the keys of section AccessName.

#include <QString>

constexpr int MaxUserNameLength = 30;

// A character the name box takes: no control character, and one that the Windows-1252 settings
// file can hold, so that a remembered name comes back as typed.
bool NameCharAllowed(QChar c);

// The text without the characters the box does not take, cut at MaxUserNameLength.
QString CleanNameText(const QString& text);

// A key typed into the box that is refused: a blank while the box is empty.
bool NameKeyRefused(const QString& boxText, const QString& typed);

// The name the box leaves: each character in upper case where its capital is one character that
// Windows-1252 holds (ß and µ stay), blanks before and after removed.
QString UserNameFromBox(const QString& text);

// What section AccessName holds for the dialog.
struct AccessSettings {
    QString Name;
    bool Remember = false;
};

// Reads Name and Remember (empty or "0": not remembered) from <AppFolder>Tastivia.ini and sets
// modClavo.KeyboardLayoutIndex from Options/KeyboardLayout (exactly "1": Swiss French, else
// Swiss German). A missing file gives the defaults.
AccessSettings LoadAccessSettings();

// Writes Remember ("1" or "0"), Name (modClavo.UserName when remembered, else empty) and
// Options/KeyboardLayout (modClavo.KeyboardLayoutIndex) in one write: all of them or, on a
// failure, none. False when the write failed.
bool SaveAccessSettings(bool remember);
