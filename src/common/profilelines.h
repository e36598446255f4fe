#pragma once
// What the reader and the writer of profile files share: the lines of a file as both see them and
// names compared as both compare them, the readers' cache that a write clears, and the edits a
// write applies. Used only by profileread.cpp, profileedit.cpp, profilewrite.cpp and their tests.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "common/cp1252.h"
#include "common/fileutil.h"
#include "common/profilefile.h"

namespace profile::lines {

struct Span {
    qsizetype b = 0;
    qsizetype e = 0;
    qsizetype size() const { return e - b; }
};

struct Line {
    qsizetype begin;  // first byte
    qsizetype end;    // line break (or end of data)
    qsizetype next;   // first byte after the line break
};

enum class Kind { Other, Header, Key };

struct Parsed {
    Kind kind = Kind::Other;
    Span name;
    Span value;
    qsizetype eq = -1;
};

inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

inline Span trim(const QByteArray& d, qsizetype b, qsizetype e)
{
    while (b < e && isBlank(d[b]))
        ++b;
    while (e > b && isBlank(d[e - 1]))
        --e;
    return {b, e};
}

// Where the lines start: after a UTF-8 byte-order mark, which belongs to no line.
inline qsizetype firstLine(const QByteArray& d)
{
    return d.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// Calls f(line) for each line after the byte-order mark; LF, CR LF and CR end a line. Stops when
// f returns false.
template <typename F>
void forEachLine(const QByteArray& d, F f)
{
    const qsizetype n = d.size();
    const char* p = d.constData();
    qsizetype i = firstLine(d);
    while (i < n) {
        qsizetype j = i;
        while (j < n && p[j] != '\n' && p[j] != '\r')
            ++j;
        qsizetype next = j;
        if (next < n) {
            if (p[next] == '\r' && next + 1 < n && p[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        if (!f(Line{i, j, next}))
            return;
        i = next;
    }
}

// What the line is; looks at its own bytes only.
inline Parsed parse(const QByteArray& d, const Line& l)
{
    Parsed r;
    const Span t = trim(d, l.begin, l.end);
    if (t.size() == 0)
        return r;
    const char first = d[t.b];
    if (first == '[') {
        for (qsizetype i = t.e - 1; i > t.b; --i) {
            if (d[i] == ']') {
                r.kind = Kind::Header;
                r.name = trim(d, t.b + 1, i);
                return r;
            }
        }
        return r;
    }
    if (first == ';')
        return r;
    const void* eq = std::memchr(d.constData() + t.b, '=', std::size_t(t.size()));
    if (!eq)
        return r;
    r.kind = Kind::Key;
    r.eq = static_cast<const char*>(eq) - d.constData();
    r.name = trim(d, t.b, r.eq);
    r.value = trim(d, r.eq + 1, t.e);
    return r;
}

inline bool startsHeader(const QByteArray& d, const Line& l)
{
    qsizetype i = l.begin;
    while (i < l.end && isBlank(d[i]))
        ++i;
    return i < l.end && d[i] == '[';
}

// Every Windows-1252 character case-folded, as names are compared.
inline const std::array<char16_t, 256>& foldTable()
{
    static const auto table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[std::size_t(c)] = cp1252::charOf(static_cast<unsigned char>(c)).toCaseFolded().unicode();
        return t;
    }();
    return table;
}

// Compares n bytes of two names (both Windows-1252), without case.
inline bool sameBytes(const char* a, const char* b, qsizetype n)
{
    const auto& fold = foldTable();
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i] && fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

// Compares a name in the file with a wanted name, without case.
inline bool sameName(const QByteArray& d, Span s, const QByteArray& wanted)
{
    return s.size() == wanted.size() && sameBytes(d.constData() + s.b, wanted.constData(), s.size());
}

inline QString beforeNul(const QString& s)
{
    const qsizetype i = s.indexOf(QChar(0));
    return i < 0 ? s : s.left(i);
}

// A name as the file holds it: cut at NUL, blanks dropped, Windows-1252.
inline QByteArray encodedName(const QString& s)
{
    return cp1252::encode(beforeNul(s)).trimmed();
}

inline bool holdsLineBreak(const QString& s)
{
    return s.contains(QChar('\r')) || s.contains(QChar('\n'));
}

inline bool endsWithLineBreak(const QByteArray& d)
{
    return d.size() == firstLine(d) || d.endsWith('\n') || d.endsWith('\r');
}

// Calls the read observer, when one is set, for a file read from disk at path.
void ReportRead(const QString& path);

// Makes readers read path again, and every other name of the file that had the stamp `was` (when
// given).
void ForgetFile(const QString& path, const FileStamp* was = nullptr);

// An edit as the file holds it: key == nullopt deletes the section, value == nullopt the key.
struct EncodedEdit {
    QByteArray section;
    std::optional<QByteArray> key;
    std::optional<QByteArray> value;

    // The most bytes it can add to a file: a line break, a new section and the key's line.
    qint64 mostAdded() const { return key && value ? section.size() + key->size() + value->size() + 9 : 0; }
};

// The edit encoded; nothing when it is refused.
std::optional<EncodedEdit> EncodeEdit(const Edit& edit);

// Applies the edits to content in one pass, with the result of applying them one after another;
// returns false when the content stays the same.
bool ApplyEdits(QByteArray* content, const std::vector<EncodedEdit>& edits);

}  // namespace profile::lines
