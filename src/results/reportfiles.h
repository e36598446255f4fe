#pragma once
// Where the PDF reports go: one private folder (mode 0700) per run, made at the first report and
// removed at exit, and a file name made from the user's name that is safe as a path.

#include <QString>

// The report folder with a trailing '/', made on first use (and again when it was removed since);
// empty when it cannot be made (ReportTempDirFailure says why).
QString GetTempDir();

// A report file that could not be made: the path that failed and the system's text.
struct ReportFailure {
    QString path;
    QString error;
};

// Why the last GetTempDir gave no folder: the folder it was to be made in and the system's text.
ReportFailure ReportTempDirFailure();

// A window's failure text followed by the path and the system's text, one line each.
QString ReportFailureText(const QString& lead, const ReportFailure& failure);

// "name.pdf" for a user name: '/', '\' and control characters become '_', leading dots become
// '_' (so ".", ".." and hidden names cannot come out); an empty name gives "Tastivia.pdf".
QString SafePdfFileName(const QString& userName);

// GetTempDir followed by SafePdfFileName; empty when there is no report folder.
QString ReportPdfPath(const QString& userName);

// Tests: the next report folder is made inside `base` (an empty base means the user's temporary
// folder: TMPDIR, else /tmp); the folder made so far is removed.
void ResetReportTempDir(const QString& base = {});
