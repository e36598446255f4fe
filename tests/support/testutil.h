#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

// A fresh temporary folder for one test, removed when it goes out of scope.
struct TempFolder {
    QTemporaryDir dir;
    QString path(const QString& name = {}) const { return name.isEmpty() ? dir.path() + '/' : dir.filePath(name); }
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// An outside tool run to its end with LC_ALL set to `locale` (when given).
struct ToolResult {
    int exitCode = -1;  // -1 when it did not start, crashed or took over a minute
    QString out;
    QString err;
};
ToolResult runTool(const QString& program, const QStringList& args, const QString& locale = {});

}  // namespace testutil
