#include "common/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <vector>

#include "common/cp1252.h"
#include "common/filelock.h"
#include "common/fileutil.h"
#include "common/langtext.h"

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

bool readWhole(const QString& path, QByteArray* out)
{
    std::optional<QByteArray> data = ReadRegularFile(path);
    if (!data)
        return false;
    *out = std::move(*data);
    return true;
}

// ---- The readers' cache: each file parsed once while its stamp stays the same ----

// A name as it is compared: every Windows-1252 character case-folded, as sameName compares them.
QString foldedName(const char* p, qsizetype n)
{
    static const auto table = [] {
        std::array<QChar, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[std::size_t(c)] = cp1252::charOf(static_cast<unsigned char>(c)).toCaseFolded();
        return t;
    }();
    QString r(n, Qt::Uninitialized);
    QChar* out = r.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = table[static_cast<unsigned char>(p[i])];
    return r;
}

// What a reader needs of a file: the first section of each name with the first value of each of
// its keys (enclosing quotes dropped, still Windows-1252), names folded.
struct ParsedFile {
    FileStamp stamp;
    // False while the file is so recent that a write within the same clock step could keep its
    // stamp: such a file is read again by the next reader.
    bool settled = false;
    QHash<QString, QHash<QString, QByteArray>> sections;
};

std::shared_ptr<ParsedFile> parseFile(const QByteArray& data)
{
    auto parsed = std::make_shared<ParsedFile>();
    QHash<QString, QByteArray>* section = nullptr;  // null outside a section that counts
    forEachLine(data, [&](const Line& l) {
        if (!section && !startsHeader(data, l))
            return true;  // cheap skip of the lines that belong to no section read
        const Parsed p = parse(data, l);
        if (p.kind == Kind::Header) {
            const QString name = foldedName(data.constData() + p.name.b, p.name.size());
            // Only the first section of a name counts.
            section = parsed->sections.contains(name) ? nullptr : &parsed->sections[name];
        } else if (section && p.kind == Kind::Key) {
            const QString key = foldedName(data.constData() + p.name.b, p.name.size());
            if (!section->contains(key)) {
                Span v = p.value;
                if (v.size() >= 2 && (data[v.b] == '"' || data[v.b] == '\'') && data[v.e - 1] == data[v.b]) {
                    ++v.b;
                    --v.e;
                }
                section->insert(key, data.mid(v.b, v.size()));
            }
        }
        return true;
    });
    return parsed;
}

// A file whose content changed less than this before it was read may change again with the same
// stamp (the clock step of file times). A file system that keeps whole seconds only has a step of
// up to two seconds.
bool settledAt(const FileStamp& stamp, qint64 nowNs)
{
    constexpr qint64 second = 1'000'000'000;
    const qint64 step = stamp.modifiedNs % second == 0 ? 2 * second : second / 10;
    return stamp.modifiedNs < nowNs - step;
}

qint64 nowNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

std::function<void(const QString&)>& readObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

class ParsedFiles {
public:
    // The parsed file at path: the cached one while its stamp is the same, else read again.
    // Nothing when path is no readable regular file.
    std::shared_ptr<const ParsedFile> get(const QString& path)
    {
        const std::optional<FileStamp> now = StampOfRegularFile(path);
        if (!now) {
            drop(path);
            return nullptr;
        }
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->path != path)
                    continue;
                if (it->parsed->settled && it->parsed->stamp == *now) {
                    // Most recently used first.
                    std::rotate(entries_.begin(), it, it + 1);
                    return entries_.front().parsed;
                }
                entries_.erase(it);
                break;
            }
        }
        FileStamp stamp;
        const std::optional<QByteArray> data = ReadRegularFile(path, -1, true, &stamp);
        if (!data)
            return nullptr;
        if (readObserver())
            readObserver()(path);
        std::shared_ptr<ParsedFile> parsed = parseFile(*data);
        parsed->stamp = stamp;
        parsed->settled = settledAt(stamp, nowNs());
        const std::lock_guard<std::mutex> hold(mutex_);
        std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
        entries_.insert(entries_.begin(), Entry{path, parsed});
        if (entries_.size() > kMaxFiles)
            entries_.pop_back();
        return parsed;
    }

    // Forgets path, and every name of the file that had the stamp `was` (when given).
    void drop(const QString& path, const FileStamp* was = nullptr)
    {
        const quint64 device = was ? was->device : 0;
        const quint64 inode = was ? was->inode : 0;
        const std::lock_guard<std::mutex> hold(mutex_);
        std::erase_if(entries_, [&](const Entry& e) {
            return e.path == path || (was && e.parsed->stamp.device == device && e.parsed->stamp.inode == inode);
        });
    }

private:
    struct Entry {
        QString path;
        std::shared_ptr<const ParsedFile> parsed;
    };
    // Settings, language, sentence, bookmark and best-score files in use at once.
    static constexpr std::size_t kMaxFiles = 8;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

ParsedFiles& parsedFiles()
{
    static ParsedFiles files;
    return files;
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
    if (file.isEmpty())
        return finish(def);
    const std::shared_ptr<const ParsedFile> parsed = parsedFiles().get(file);
    if (!parsed)
        return finish(def);

    const QByteArray sec = encodedName(section);
    const QByteArray k = encodedName(key);
    const auto s = parsed->sections.constFind(foldedName(sec.constData(), sec.size()));
    if (s == parsed->sections.cend())
        return finish(def);
    const auto v = s->constFind(foldedName(k.constData(), k.size()));
    if (v == s->cend())
        return finish(def);
    // Cut before decoding: one byte is one character.
    const qsizetype keep = size <= 0 ? 0 : std::min<qsizetype>(v->size(), size - 1);
    return finish(cp1252::decode(QByteArray::fromRawData(v->constData(), keep)));
}

void SetReadObserver(std::function<void(const QString& path)> observer)
{
    readObserver() = std::move(observer);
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
        return failed(lockFailure.heldByOther ? SharedText(SharedTextId::FileInUse) + QLatin1Char(' ') + path
                                              : lockFailure.reason);

    // Readers read the file again after this write, under every name it has.
    const std::optional<FileStamp> was = StampOfRegularFile(path);
    struct Forget {
        const QString& given;
        const QString& path;
        const std::optional<FileStamp>& was;
        ~Forget()
        {
            const FileStamp* stamp = was ? &*was : nullptr;
            parsedFiles().drop(given, stamp);
            parsedFiles().drop(path, stamp);
        }
    } forget{file, path, was};

    QByteArray old;
    const QFileInfo now(path);
    const bool existed = now.exists() || now.isSymLink();
    if (existed && (!now.isFile() || !readWhole(path, &old)))
        return failed(now.isFile()  ? qt_error_string(EACCES)
                      : now.isDir() ? path + QStringLiteral(": ") + qt_error_string(EISDIR)
                                    : path + QStringLiteral(": ") + SharedText(SharedTextId::NotRegularFile));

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
