#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testutil {

// A fresh temporary folder for one test, removed when it goes out of scope.
struct TempFolder {
    QTemporaryDir dir;
    QString path(const QString& name = {}) const { return name.isEmpty() ? dir.path() + '/' : dir.filePath(name); }
};

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace testutil
