#include "common/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "common/cp1252.h"
#include "common/filelock.h"
#include "common/fileutil.h"

namespace profile {
namespace {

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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

Span trim(const QByteArray& d, qsizetype b, qsizetype e)
{
    while (b < e && isBlank(d[b]))
        ++b;
    while (e > b && isBlank(d[e - 1]))
        --e;
    return {b, e};
}

// Calls f(line) for each line; LF, CR LF and CR end a line. Stops when f returns false.
template <typename F>
void forEachLine(const QByteArray& d, F f)
{
    const qsizetype n = d.size();
    const char* p = d.constData();
    qsizetype i = 0;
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

Parsed parse(const QByteArray& d, const Line& l)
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
    const qsizetype eq = d.indexOf('=', t.b);
    if (eq < 0 || eq >= t.e)
        return r;
    r.kind = Kind::Key;
    r.eq = eq;
    r.name = trim(d, t.b, eq);
    r.value = trim(d, eq + 1, t.e);
    return r;
}

bool startsHeader(const QByteArray& d, const Line& l)
{
    qsizetype i = l.begin;
    while (i < l.end && isBlank(d[i]))
        ++i;
    return i < l.end && d[i] == '[';
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Compares a name in the file with a wanted name (both Windows-1252), without case.
bool sameName(const QByteArray& d, Span s, const QByteArray& wanted)
{
    if (s.size() != wanted.size())
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char a = d[s.b + i];
        const char b = wanted[i];
        if (a == b)
            continue;
        const auto ua = static_cast<unsigned char>(a);
        const auto ub = static_cast<unsigned char>(b);
        if (ua < 0x80 && ub < 0x80) {
            if (asciiLower(a) != asciiLower(b))
                return false;
        } else if (cp1252::charOf(ua).toCaseFolded() != cp1252::charOf(ub).toCaseFolded()) {
            return false;
        }
    }
    return true;
}

QString beforeNul(const QString& s)
{
    const qsizetype i = s.indexOf(QChar(0));
    return i < 0 ? s : s.left(i);
}

// A name as the file holds it: cut at NUL, blanks dropped, Windows-1252.
QByteArray encodedName(const QString& s)
{
    return cp1252::encode(beforeNul(s)).trimmed();
}

bool holdsLineBreak(const QString& s)
{
    return s.contains(QChar('\r')) || s.contains(QChar('\n'));
}

// Readers call this once per key, so it must stay cheap.
bool readWhole(const QString& path, QByteArray* out)
{
    std::optional<QByteArray> data = ReadRegularFile(path);
    if (!data)
        return false;
    *out = std::move(*data);
    return true;
}

// A value whose blank-trimmed text begins and ends with the same quote would lose that pair when
// read; one more pair of double quotes around the whole value keeps it (and its blanks).
bool losesQuotesWhenRead(const QByteArray& v)
{
    const Span t = trim(v, 0, v.size());
    if (t.size() < 2)
        return false;
    const char first = v[t.b];
    return (first == '"' || first == '\'') && v[t.e - 1] == first;
}

bool endsWithLineBreak(const QByteArray& d)
{
    return d.isEmpty() || d.endsWith('\n') || d.endsWith('\r');
}

// The new content for a write or a key deletion; returns false when nothing changes.
bool editKey(const QByteArray& old, const QByteArray& sec, const QByteArray& key,
             const std::optional<QByteArray>& value, QByteArray* out)
{
    std::optional<Line> header;
    std::optional<Line> lastKey;
    std::optional<std::pair<Line, Parsed>> match;
    std::vector<Line> matches;
    forEachLine(old, [&](const Line& l) {
        const Parsed p = parse(old, l);
        if (p.kind == Kind::Header) {
            if (header)
                return false;
            if (sameName(old, p.name, sec))
                header = l;
        } else if (header && p.kind == Kind::Key) {
            lastKey = l;
            if (sameName(old, p.name, key)) {
                if (!match)
                    match = std::make_pair(l, p);
                matches.push_back(l);
            }
        }
        return true;
    });

    if (!value) {
        if (matches.empty())
            return false;
        QByteArray r;
        r.reserve(old.size());
        qsizetype from = 0;
        for (const Line& l : matches) {
            r.append(old.constData() + from, l.begin - from);
            from = l.next;
        }
        r.append(old.constData() + from, old.size() - from);
        *out = r;
        return true;
    }

    if (match) {
        const Line& l = match->first;
        const qsizetype valueStart = match->second.eq + 1;
        QByteArray r = old.left(valueStart);
        r.append(*value);
        r.append(old.constData() + l.end, old.size() - l.end);
        *out = r;
        return r != old;
    }

    const QByteArray entry = key + '=' + *value + "\r\n";
    if (header) {
        const Line at = lastKey ? *lastKey : *header;
        QByteArray r = old.left(at.next);
        if (at.next == at.end)  // last line of the file, no line break yet
            r.append("\r\n");
        r.append(entry);
        r.append(old.constData() + at.next, old.size() - at.next);
        *out = r;
        return true;
    }

    QByteArray r = old;
    if (!endsWithLineBreak(r))
        r.append("\r\n");
    r.append('[' + sec + "]\r\n");
    r.append(entry);
    *out = r;
    return true;
}

// The content without every section of that name; returns false when there is none.
bool editDeleteSection(const QByteArray& old, const QByteArray& sec, QByteArray* out)
{
    QByteArray r;
    r.reserve(old.size());
    bool dropping = false;
    bool changed = false;
    forEachLine(old, [&](const Line& l) {
        const Parsed p = parse(old, l);
        if (p.kind == Kind::Header)
            dropping = sameName(old, p.name, sec);
        if (dropping)
            changed = true;
        else
            r.append(old.constData() + l.begin, l.next - l.begin);
        return true;
    });
    if (changed)
        *out = r;
    return changed;
}

}  // namespace

int GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue, QString* out,
                            int size, const QString& file)
{
    QString result;
    const auto finish = [&](QString text) {
        if (size <= 0)
            text.clear();
        else if (text.size() > size - 1)
            text.truncate(size - 1);
        const int n = static_cast<int>(text.size());
        if (out)
            *out = std::move(text);
        return n;
    };

    const QString def = beforeNul(defaultValue);
    QByteArray data;
    if (file.isEmpty() || !readWhole(file, &data))
        return finish(def);

    const QByteArray sec = encodedName(section);
    const QByteArray k = encodedName(key);
    bool inSection = false;
    std::optional<Span> found;
    forEachLine(data, [&](const Line& l) {
        if (!inSection && !startsHeader(data, l))
            return true;  // cheap skip of the lines of other sections
        const Parsed p = parse(data, l);
        if (p.kind == Kind::Header) {
            if (inSection)
                return false;  // only the first section of that name counts
            inSection = sameName(data, p.name, sec);
        } else if (inSection && p.kind == Kind::Key && sameName(data, p.name, k)) {
            found = p.value;
            return false;
        }
        return true;
    });
    if (!found)
        return finish(def);

    Span v = *found;
    if (v.size() >= 2 && (data[v.b] == '"' || data[v.b] == '\'') && data[v.e - 1] == data[v.b]) {
        ++v.b;
        --v.e;
    }
    // Cut before decoding: one byte is one character.
    const qsizetype keep = size <= 0 ? 0 : std::min<qsizetype>(v.size(), size - 1);
    return finish(cp1252::decode(QByteArray::fromRawData(data.constData() + v.b, keep)));
}

int WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                              const std::optional<QString>& value, const QString& file, QString* why)
{
    const auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return 0;
    };
    const QString sec = beforeNul(section);
    if (holdsLineBreak(sec) || sec.trimmed().isEmpty())
        return 0;
    QString k;
    if (key) {
        k = beforeNul(*key).trimmed();
        if (holdsLineBreak(k) || k.isEmpty() || k.contains(QChar('=')) || k.startsWith(QChar('[')) ||
            k.startsWith(QChar(';')))
            return 0;
    }
    std::optional<QByteArray> val;
    if (key && value) {
        const QString v = beforeNul(*value);
        if (holdsLineBreak(v))
            return 0;
        val = cp1252::encode(v);
        if (losesQuotesWhenRead(*val))
            val = '"' + *val + '"';
    }
    if (file.isEmpty())
        return 0;

    const QFileInfo info(file);
    if (!info.absoluteDir().exists())
        return failed(info.absolutePath() + QStringLiteral(": ") + qt_error_string(ENOENT));
    const QString path = info.absoluteFilePath();

    const QString lockPath = path + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    LockFailure lockFailure;
    if (!TakeLock(lock, lockPath, kLockTimeoutMs, &lockFailure))
        return failed(lockFailure.heldByOther ? QStringLiteral("File in uso: ") + path : lockFailure.reason);

    QByteArray old;
    const QFileInfo now(path);
    const bool existed = now.exists() || now.isSymLink();
    if (existed && (!now.isFile() || !readWhole(path, &old)))
        return failed(now.isFile()  ? qt_error_string(EACCES)
                      : now.isDir() ? path + QStringLiteral(": ") + qt_error_string(EISDIR)
                                    : path + QStringLiteral(": non è un file regolare"));

    QByteArray fresh;
    const QByteArray secName = encodedName(sec);
    const bool changed =
        key ? editKey(old, secName, cp1252::encode(k), val, &fresh) : editDeleteSection(old, secName, &fresh);
    if (!changed && (existed || !val))
        return 1;

    // A file that this process may not write is refused, although renaming a temporary file over
    // it would replace it; judged by the effective rights, as opening it for writing would be.
    if (existed && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0)
        return failed(qt_error_string(errno));

    // Unbuffered, so that a short write (a full disk) shows in write()'s result: commit() alone
    // does not notice a failed flush.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(out.errorString());
    if (!WriteAll(out, fresh) || !out.flush()) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return failed(reason);
    }
    return out.commit() ? 1 : failed(out.errorString());
}

}  // namespace profile
