#pragma once
// Read-only sentence files. A file counts as read-only when the user cannot rewrite it: the file
// or its folder (a write replaces the file through a temporary file there) is not writable.

#include <QString>
#include <functional>

// Why a file cannot be rewritten: Folder only when the file itself is writable.
enum class ReadOnlyReason { None, File, Folder };

ReadOnlyReason ReadOnlyReasonOf(const QString& path);
bool IsReadOnly(const QString& path);

// After a failed write into path: File when the file exists and cannot be written, else Folder
// when its folder cannot be written, else None (the cause lies elsewhere: a full disk, ...).
ReadOnlyReason WriteRefusedBy(const QString& path);

// Gives the owner write permission on a read-only file, through its descriptor and following only
// the links a chosen file may pass (OpenChosenFile in fileutil.h); returns whether it is still
// read-only. A missing file counts as read-only.
bool ClearReadOnly(const QString& path);

// Tests: replaces the check whether a file or folder is writable (root may write everything);
// empty restores it.
void SetWritableProbe(std::function<bool(const QString& path)> probe);
