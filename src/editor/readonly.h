#pragma once
// Read-only sentence files. A file counts as read-only when the user cannot rewrite it: the file
// or its folder (a write replaces the file through a temporary file there) is not writable.

#include <functional>

#include <QString>

bool IsReadOnly(const QString& path);

// Gives the owner write permission on a read-only file; returns whether it is still read-only.
// A missing file counts as read-only.
bool ClearReadOnly(const QString& path);

// Tests: replaces the writability check (root may write everything); empty restores it.
void SetReadOnlyProbe(std::function<bool(const QString& path)> probe);
