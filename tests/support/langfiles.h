#pragma once
// The shipped language files (data/Lang/*.lng) read strictly, byte by byte, for the tests that
// hold them against the keys the programs read.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "common/cp1252.h"
#include "common/langtext.h"
#include "common/languagechooser.h"

namespace langfiles {

inline QString shippedFolder()
{
    return QStringLiteral(TASTIVIA_SOURCE_DIR "/data/Lang/");
}

// Base names of the shipped files ("English", "French", ...).
inline QStringList shippedLanguages()
{
    QStringList names;
    for (const QString& f : QDir(shippedFolder()).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        names << f.chopped(4);
    return names;
}

// The chooser's entries: the built-in texts (no file) first, then every shipped file.
inline QStringList chooserLanguages()
{
    QStringList names = shippedLanguages();
    names.prepend(kDefaultLanguageEntry);
    return names;
}

struct LangFile {
    QMap<QString, QByteArray> values;  // key -> raw value bytes of section [Strings]
    QStringList problems;              // format faults: line ends, duplicates, stray lines
};

// Bytes that Windows-1252 leaves undefined.
inline bool isCp1252(const QByteArray& bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D || b < 0x20)
            return false;
    }
    return true;
}

inline LangFile read(const QString& language)
{
    LangFile out;
    QFile f(shippedFolder() + language + QStringLiteral(".lng"));
    if (!f.open(QIODevice::ReadOnly)) {
        out.problems << QStringLiteral("cannot open");
        return out;
    }
    const QByteArray bytes = f.readAll();
    if (!bytes.endsWith("\r\n"))
        out.problems << QStringLiteral("does not end with CR LF");
    const QList<QByteArray> lines = bytes.split('\n');
    bool inStrings = false;
    int sections = 0;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (!line.endsWith('\r') || line.count('\r') != 1) {
            out.problems << QStringLiteral("line %1 does not end with CR LF").arg(i + 1);
            continue;
        }
        line.chop(1);
        if (line.startsWith(';') || line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            ++sections;
            inStrings = line == "[Strings]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inStrings || eq <= 0) {
            out.problems << QStringLiteral("stray line %1").arg(i + 1);
            continue;
        }
        const QString key = QString::fromLatin1(line.left(eq));
        if (out.values.contains(key))
            out.problems << QStringLiteral("key %1 twice").arg(key);
        out.values.insert(key, line.mid(eq + 1));
    }
    if (sections != 1)
        out.problems << QStringLiteral("%1 sections instead of [Strings] alone").arg(sections);
    return out;
}

// What is wrong with one value as the files must hold it; empty when nothing.
inline QStringList valueProblems(const QByteArray& raw)
{
    QStringList p;
    if (raw.isEmpty())
        p << QStringLiteral("empty");
    if (raw.size() > 511)
        p << QStringLiteral("%1 characters").arg(raw.size());
    if (raw.startsWith(' ') || raw.endsWith(' ') || raw.startsWith('\xA0') || raw.endsWith('\xA0'))
        p << QStringLiteral("blank at an end");
    if (!isCp1252(raw))
        p << QStringLiteral("not Windows-1252");
    return p;
}

// Keys a program reads by number: the tutor's are below 2000, the editor's from 2000 to 2999;
// from 3000 the texts of the code both programs share (SharedText), read when a file fails.
inline bool isEditorKey(const QString& key)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    return digits.match(key).hasMatch() && key >= QLatin1String("2000") && key < QLatin1String("3000");
}
inline bool isSharedKey(const QString& key)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    return digits.match(key).hasMatch() && key >= QLatin1String("3000");
}

// The keys asked for through GetLangText while `load` runs. The observer stays in place until the
// seam guard takes it away; what it sees after `load` is not counted.
template <typename Load>
QSet<QString> keysReadWhile(Load load)
{
    auto read = std::make_shared<QSet<QString>>();
    SetLangTextObserver([read](const QString& key) { read->insert(key); });
    load();
    return *read;
}

// For every shipped language: the file is well formed; it holds every key in `read` with a sound
// value, which GetLangText, reading from the program folder `folder`, gives back as it stands
// (no quotes dropped, nothing cut); and every key of the program's own (the editor's when
// `editorKeys`, else the tutor's; the shared keys are neither) is one that a window reads.
inline void expectFilesMatchKeysRead(const QSet<QString>& read, const QString& folder, bool editorKeys)
{
    for (const QString& language : shippedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        const LangFile file = langfiles::read(language);
        EXPECT_TRUE(file.problems.isEmpty()) << file.problems.join(QStringLiteral("; ")).toStdString();
        for (const QString& key : read) {
            const auto it = file.values.constFind(key);
            if (it == file.values.cend()) {
                ADD_FAILURE() << "missing key " << key.toStdString();
                continue;
            }
            const QStringList p = valueProblems(*it);
            EXPECT_TRUE(p.isEmpty()) << key.toStdString() << ": " << p.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(GetLangText(folder, language, key), cp1252::decode(*it)) << key.toStdString();
        }
        for (auto it = file.values.cbegin(); it != file.values.cend(); ++it) {
            if (!isSharedKey(it.key()) && isEditorKey(it.key()) == editorKeys) {
                EXPECT_TRUE(read.contains(it.key())) << "no window reads " << it.key().toStdString();
            }
        }
    }
}

}  // namespace langfiles
