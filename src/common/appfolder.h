#pragma once
// The program folder: one writable folder that holds Tastivia.ini, Lang/, Lezionaria/,
// Esercizi/, the best-score file and the help file.

#include <QString>

struct AppFolderInputs {
    QString home;         // TASTIVIA_HOME; used when not empty
    QString exeFolder;    // the executable's folder; used when it holds Lang/ and is writable
    QString xdgDataHome;  // XDG_DATA_HOME; ignored unless absolute
    QString userHome;     // the user's home folder, for ~/.local/share
    QString dataFolder;   // the installed data that seeds the per-user folder
};

// The inputs of the running program: its environment, its executable's folder and the
// installed data folder.
AppFolderInputs CurrentAppFolderInputs();

// 1. home; 2. exeFolder when it holds Lang/ and is writable; 3. <XDG data>/Tastivia/, seeded
// from dataFolder by SeedUserFolder. Always absolute and ending in '/'.
// The folder found becomes this process's ProgramFolder.
QString ResolveAppFolder(const AppFolderInputs& in);
QString ResolveAppFolder();

// The program folder this process works in: the last folder ResolveAppFolder gave; empty before.
// No write through a symbolic link leads out of it (profilefile.h).
QString ProgramFolder();

// The real path (every link followed) that the program folder had when ResolveAppFolder found it,
// ending in '/'; empty before. It stays for the run, whatever is renamed or linked later.
QString ProgramFolderRealPath();

// Opens the program folder at its real path without following a link (OpenFolderNoLinks) and
// checks that it is the folder found at the start, not one put in its place since. The
// descriptor, or -1 with the folder and the cause in *why.
int OpenProgramFolder(QString* why);

// The list, inside a seeded folder, of every shipped file and folder it was ever given.
inline constexpr char SeededListName[] = ".seeded";

// Seeds a per-user folder once: the first time (no list yet) every shipped file it lacks; later
// only shipped files and folders that are not on the list, so that what the user deleted stays
// deleted. A user's file is never overwritten. Returns false when a copy or the list failed.
bool SeedUserFolder(const QString& from, const QString& to);
