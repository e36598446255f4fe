#pragma once
// Where the PDF reports go: one private folder (mode 0700) per run, made at the first report and
// removed at exit, and a file name made from the user's name that is safe as a path.

#include <QString>

// The report folder with a trailing '/', made on first use; empty when it cannot be made.
QString GetTempDir();

// "name.pdf" for a user name: '/', '\' and control characters become '_', leading dots become
// '_' (so ".", ".." and hidden names cannot come out); an empty name gives "Tastivia.pdf".
QString SafePdfFileName(const QString& userName);

// GetTempDir followed by SafePdfFileName; empty when there is no report folder.
QString ReportPdfPath(const QString& userName);

// Tests: the next report folder is made inside `base` (an empty base means the system's
// temporary folder); the folder made so far is removed.
void ResetReportTempDir(const QString& base = {});
