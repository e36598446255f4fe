#include "common/profilefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/appfolder.h"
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

// Where the lines start: after a UTF-8 byte-order mark, which belongs to no line.
qsizetype firstLine(const QByteArray& d)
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
    const void* eq = std::memchr(d.constData() + t.b, '=', std::size_t(t.size()));
    if (!eq)
        return r;
    r.kind = Kind::Key;
    r.eq = static_cast<const char*>(eq) - d.constData();
    r.name = trim(d, t.b, r.eq);
    r.value = trim(d, r.eq + 1, t.e);
    return r;
}

bool startsHeader(const QByteArray& d, const Line& l)
{
    qsizetype i = l.begin;
    while (i < l.end && isBlank(d[i]))
        ++i;
    return i < l.end && d[i] == '[';
}

// Every Windows-1252 character case-folded, as names are compared.
const std::array<char16_t, 256>& foldTable()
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
bool sameBytes(const char* a, const char* b, qsizetype n)
{
    const auto& fold = foldTable();
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i] && fold[static_cast<unsigned char>(a[i])] != fold[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

// Compares a name in the file with a wanted name, without case.
bool sameName(const QByteArray& d, Span s, const QByteArray& wanted)
{
    return s.size() == wanted.size() && sameBytes(d.constData() + s.b, wanted.constData(), s.size());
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

// ---- The readers' index: one pass over the file, then each key found at once ----

quint64 mixBits(quint64 h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    return h ^ (h >> 33);
}

// A hash of a name that equal names without case share; seeded once per process, so that no file
// can be made of names that all meet in one place.
quint64 nameHash(const char* p, qsizetype n)
{
    static const quint64 seed = QRandomGenerator::system()->generate64();
    const auto& fold = foldTable();
    quint64 h = seed ^ quint64(n);
    for (qsizetype i = 0; i < n; ++i)
        h = (h ^ fold[static_cast<unsigned char>(p[i])]) * 0x100000001b3ULL;
    return mixBits(h);
}

// What a reader needs of a file, in little more room than the file: its bytes, the first section
// of each name, and two open-addressing tables of positions into the bytes, one of those sections
// and one of the first key of each name in each of them. Nothing is copied out of the bytes.
class ProfileIndex {
public:
    explicit ProfileIndex(QByteArray data) : data_(std::move(data)) { build(); }

    // The value of key in the first section of that name, enclosing quotes dropped and still
    // Windows-1252; nothing when the section or the key is missing.
    std::optional<QByteArrayView> find(const QByteArray& section, const QByteArray& key) const
    {
        const std::optional<quint32> s =
            findSection(section.constData(), section.size(), nameHash(section.constData(), section.size()));
        if (!s)
            return std::nullopt;
        const quint64 h = keyHash(*s, nameHash(key.constData(), key.size()));
        for (std::size_t i = slotOf(h, keySlots_.size());; i = nextSlot(i, keySlots_.size())) {
            const KeySlot& k = keySlots_[i];
            if (k.name == 0)
                return std::nullopt;
            if (k.nameSize == key.size() && within(k, sections_[*s]) &&
                sameBytes(data_.constData() + k.name - 1, key.constData(), key.size()))
                return valueAfter(k.name - 1 + k.nameSize);
        }
    }

    qsizetype bytes() const { return data_.size(); }

private:
    struct Section {
        quint32 name;      // offset of the name
        quint32 nameSize;  //
        quint32 end;       // offset of the next section's line; the largest value while reading it
    };
    struct KeySlot {
        quint32 name = 0;  // offset + 1 of the key's name; 0: a free slot
        quint32 nameSize = 0;
    };

    static bool within(const KeySlot& k, const Section& s) { return k.name - 1 > s.name && k.name - 1 < s.end; }

    // The section a key belongs to: the last one before it.
    quint32 sectionOf(const KeySlot& k) const
    {
        const auto after = std::upper_bound(sections_.begin(), sections_.end(), k.name - 1,
                                            [](quint32 at, const Section& s) { return at < s.name; });
        return quint32(after - sections_.begin() - 1);
    }

    static std::size_t slotOf(quint64 h, std::size_t size) { return std::size_t(h & (size - 1)); }
    static std::size_t nextSlot(std::size_t i, std::size_t size) { return (i + 1) & (size - 1); }
    static quint64 keyHash(quint32 section, quint64 nameHash)
    {
        return mixBits(nameHash ^ (quint64(section) * 0x9e3779b97f4a7c15ULL));
    }

    // Tables stay at most three quarters full.
    template <typename T>
    static bool full(const std::vector<T>& table, std::size_t used)
    {
        return (used + 1) * 4 > table.size() * 3;
    }

    std::optional<quint32> findSection(const char* name, qsizetype size, quint64 h) const
    {
        for (std::size_t i = slotOf(h, sectionSlots_.size());; i = nextSlot(i, sectionSlots_.size())) {
            const quint32 slot = sectionSlots_[i];
            if (slot == 0)
                return std::nullopt;
            const Section& s = sections_[slot - 1];
            if (s.nameSize == size && sameBytes(data_.constData() + s.name, name, size))
                return slot - 1;
        }
    }

    // The section of that name, added when it is the first; nothing when an earlier one has it.
    std::optional<quint32> addSection(Span name)
    {
        const char* p = data_.constData() + name.b;
        const quint64 h = nameHash(p, name.size());
        if (full(sectionSlots_, sections_.size()))
            growSections();
        std::size_t i = slotOf(h, sectionSlots_.size());
        for (; sectionSlots_[i] != 0; i = nextSlot(i, sectionSlots_.size())) {
            const Section& s = sections_[sectionSlots_[i] - 1];
            if (s.nameSize == name.size() && sameBytes(data_.constData() + s.name, p, name.size()))
                return std::nullopt;
        }
        sections_.push_back({quint32(name.b), quint32(name.size()), std::numeric_limits<quint32>::max()});
        sectionSlots_[i] = quint32(sections_.size());
        return quint32(sections_.size() - 1);
    }

    void growSections()
    {
        std::vector<quint32> grown(sectionSlots_.size() * 2, 0);
        for (quint32 slot : sectionSlots_) {
            if (slot == 0)
                continue;
            const Section& s = sections_[slot - 1];
            std::size_t i = slotOf(nameHash(data_.constData() + s.name, s.nameSize), grown.size());
            while (grown[i] != 0)
                i = nextSlot(i, grown.size());
            grown[i] = slot;
        }
        sectionSlots_.swap(grown);
    }

    // Adds the key unless its section has one of that name already.
    void addKey(quint32 section, Span name)
    {
        const char* p = data_.constData() + name.b;
        const quint64 h = keyHash(section, nameHash(p, name.size()));
        if (full(keySlots_, keys_))
            growKeys();
        std::size_t i = slotOf(h, keySlots_.size());
        for (;; i = nextSlot(i, keySlots_.size())) {
            const KeySlot& k = keySlots_[i];
            if (k.name == 0)
                break;
            if (k.nameSize == name.size() && within(k, sections_[section]) &&
                sameBytes(data_.constData() + k.name - 1, p, name.size()))
                return;
        }
        keySlots_[i] = {quint32(name.b + 1), quint32(name.size())};
        ++keys_;
    }

    void growKeys()
    {
        std::vector<KeySlot> grown(keySlots_.size() * 2);
        for (const KeySlot& k : keySlots_) {
            if (k.name == 0)
                continue;
            const quint64 h = keyHash(sectionOf(k), nameHash(data_.constData() + k.name - 1, k.nameSize));
            std::size_t i = slotOf(h, grown.size());
            while (grown[i].name != 0)
                i = nextSlot(i, grown.size());
            grown[i] = k;
        }
        keySlots_.swap(grown);
    }

    // Tables sized once for the sections and keys a first pass counts (at most half full, so that
    // a search ends soon), though never larger than the file: duplicates are not kept, and the
    // rare file that needs more makes them grow.
    void sizeTables()
    {
        std::size_t headers = 0;
        std::size_t keys = 0;
        forEachLine(data_, [&](const Line& l) {
            if (startsHeader(data_, l))
                ++headers;
            else if (headers > 0 && std::memchr(data_.constData() + l.begin, '=', std::size_t(l.end - l.begin)))
                ++keys;
            return true;
        });
        const std::size_t most = std::bit_floor(std::max<std::size_t>(16, std::size_t(data_.size()) / sizeof(KeySlot)));
        const auto tableSize = [&](std::size_t n) {
            return std::min(std::bit_ceil(std::max<std::size_t>(8, n) * 2), most);
        };
        sectionSlots_.assign(tableSize(headers), 0);
        keySlots_.resize(tableSize(keys));
        sections_.reserve(std::min(headers, std::size_t(data_.size()) / sizeof(Section)));
    }

    void build()
    {
        sizeTables();
        std::optional<quint32> section;  // nothing outside a section that counts
        bool inSection = false;          // in any section
        forEachLine(data_, [&](const Line& l) {
            if (!inSection && !startsHeader(data_, l))
                return true;  // cheap skip of the lines before the first section
            const Parsed p = parse(data_, l);
            if (p.kind == Kind::Header) {
                inSection = true;
                if (section)
                    sections_[*section].end = quint32(l.begin);
                section = addSection(p.name);  // only the first section of a name counts
            } else if (section && p.kind == Kind::Key) {
                addKey(*section, p.name);
            }
            return true;
        });
        if (section)
            sections_[*section].end = quint32(data_.size());
    }

    // The value of the key line whose name ends at nameEnd: blanks around it and one pair of
    // enclosing quotes dropped.
    QByteArrayView valueAfter(qsizetype nameEnd) const
    {
        const char* p = data_.constData();
        const qsizetype n = data_.size();
        qsizetype b = static_cast<const char*>(std::memchr(p + nameEnd, '=', std::size_t(n - nameEnd))) - p + 1;
        qsizetype e = b;
        while (e < n && p[e] != '\n' && p[e] != '\r')
            ++e;
        const Span v = trim(data_, b, e);
        b = v.b;
        e = v.e;
        if (e - b >= 2 && (p[b] == '"' || p[b] == '\'') && p[e - 1] == p[b]) {
            ++b;
            --e;
        }
        return QByteArrayView(p + b, e - b);
    }

    QByteArray data_;
    std::vector<Section> sections_;
    std::vector<quint32> sectionSlots_;  // index + 1 into sections_; 0: a free slot
    std::vector<KeySlot> keySlots_;
    std::size_t keys_ = 0;
};

static_assert(kFileLimit < std::numeric_limits<quint32>::max(), "positions are kept in 32 bits");

struct ParsedFile {
    FileStamp stamp;
    // False while the file is so recent that a write within the same clock step could keep its
    // stamp: such a file is read again by the next reader.
    bool settled = false;
    ProfileIndex index;
};

std::function<void(const QString&)>& readObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

class ParsedFiles {
public:
    // The parsed file at path: the cached one while its stamp is the same, else read again.
    // Nothing when path is no readable regular file or is larger than kFileLimit.
    std::shared_ptr<const ParsedFile> get(const QString& path)
    {
        const std::optional<FileStamp> now = StampOfRegularFile(path);
        if (!now || now->size > kFileLimit) {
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
        const qint64 seenAt = NowNs();
        std::optional<QByteArray> data = ReadRegularFile(path, kFileLimit, true, &stamp);
        if (!data)
            return nullptr;
        if (readObserver())
            readObserver()(path);
        auto parsed = std::make_shared<ParsedFile>(
            ParsedFile{stamp, StampSettled(stamp, seenAt), ProfileIndex(std::move(*data))});
        const std::lock_guard<std::mutex> hold(mutex_);
        std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
        entries_.insert(entries_.begin(), Entry{path, parsed});
        // The least recently used go first; the file just read stays.
        qsizetype bytes = 0;
        std::size_t keep = 0;
        while (keep < entries_.size() && keep < kMaxFiles &&
               (keep == 0 || bytes + entries_[keep].parsed->index.bytes() <= kMaxBytes))
            bytes += entries_[keep++].parsed->index.bytes();
        entries_.resize(keep);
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
    // Settings, language, sentence, bookmark and best-score files in use at once, in the room of
    // a few of the largest files.
    static constexpr std::size_t kMaxFiles = 8;
    static constexpr qsizetype kMaxBytes = 4 * kFileLimit;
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
    return d.size() == firstLine(d) || d.endsWith('\n') || d.endsWith('\r');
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
        QByteArray r;
        r.reserve(valueStart + value->size() + old.size() - l.end);  // built without growing
        r.append(old.constData(), valueStart);
        r.append(*value);
        r.append(old.constData() + l.end, old.size() - l.end);
        if (r == old)
            return false;
        *out = std::move(r);
        return true;
    }

    const QByteArray entry = key + '=' + *value + "\r\n";
    if (header) {
        const Line at = lastKey ? *lastKey : *header;
        QByteArray r;
        r.reserve(old.size() + entry.size() + 2);
        r.append(old.constData(), at.next);
        if (at.next == at.end)  // last line of the file, no line break yet
            r.append("\r\n");
        r.append(entry);
        r.append(old.constData() + at.next, old.size() - at.next);
        *out = std::move(r);
        return true;
    }

    QByteArray r;
    r.reserve(old.size() + sec.size() + entry.size() + 6);
    r.append(old);
    if (!endsWithLineBreak(r))
        r.append("\r\n");
    r.append('[' + sec + "]\r\n");
    r.append(entry);
    *out = std::move(r);
    return true;
}

// The content without every section of that name; returns false when there is none.
bool editDeleteSection(const QByteArray& old, const QByteArray& sec, QByteArray* out)
{
    QByteArray r = old.left(firstLine(old));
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
        *out = std::move(r);
    return changed;
}

std::function<void(const QString&)>& writeSeam()
{
    static std::function<void(const QString&)> seam;
    return seam;
}

// The file a write to path changes, in *target: path itself, or the file that symbolic links on
// the way lead to when it lies inside the program folder. False for links that lead out of it or
// nowhere: such a write is refused.
bool fileWrittenFor(const QString& path, QString* target)
{
    const QString real = RealPath(path);
    const QString root = ProgramFolderRealPath();
    if (real == path || (!real.isEmpty() && !root.isEmpty() && real.startsWith(root))) {
        *target = real;
        return true;
    }
    return false;
}

// An edit as the file holds it: key == nullopt deletes the section, value == nullopt the key.
struct EncodedEdit {
    QByteArray section;
    std::optional<QByteArray> key;
    std::optional<QByteArray> value;

    // The most bytes it can add to a file: a line break, a new section and the key's line.
    qint64 mostAdded() const { return key && value ? section.size() + key->size() + value->size() + 9 : 0; }
};

// The edit encoded; nothing when it is refused.
std::optional<EncodedEdit> encodeEdit(const Edit& edit)
{
    const QString sec = beforeNul(edit.section);
    if (holdsLineBreak(sec) || sec.trimmed().isEmpty())
        return std::nullopt;
    EncodedEdit e{encodedName(sec), std::nullopt, std::nullopt};
    if (!edit.key)
        return e;
    const QString k = beforeNul(*edit.key).trimmed();
    if (holdsLineBreak(k) || k.isEmpty() || k.contains(QChar('=')) || k.startsWith(QChar('[')) ||
        k.startsWith(QChar(';')))
        return std::nullopt;
    e.key = cp1252::encode(k);
    if (edit.value) {
        const QString v = beforeNul(*edit.value);
        if (holdsLineBreak(v))
            return std::nullopt;
        e.value = cp1252::encode(v);
        if (losesQuotesWhenRead(*e.value))
            e.value = '"' + *e.value + '"';
    }
    return e;
}

// Key writes (no deletions) applied in one pass over the file, with the result of applying them
// one after another: each section the edits name, its first header and last key line, and the
// first line of each key they name are found in one scan; the edits then decide what each of those
// lines gets, and the new content is copied once.
class KeyWrites {
public:
    explicit KeyWrites(const std::vector<EncodedEdit>& edits) : edits_(edits)
    {
        for (const EncodedEdit& e : edits)
            sectionNamed(e.section).keyNamed(*e.key);
    }

    // The new content; false when it is the same as old.
    bool apply(const QByteArray& old, QByteArray* out)
    {
        find(old);
        for (const EncodedEdit& e : edits_) {
            Section& s = sectionNamed(e.section);
            Key& k = s.keyNamed(*e.key);
            if (k.line) {
                k.value = *e.value;
            } else if (k.added) {
                s.added[*k.added].second = *e.value;
            } else {
                k.added = s.added.size();
                s.added.emplace_back(*e.key, *e.value);
            }
        }
        struct Change {
            qsizetype begin;
            qsizetype end;
            QByteArray bytes;
        };
        std::vector<Change> changes;
        QByteArray newSections;
        for (const Section& s : sections_) {
            if (!s.header) {
                newSections += '[' + s.name + "]\r\n" + lines(s.added);
                continue;
            }
            for (const Key& k : s.keys)
                if (k.line && k.value)
                    changes.push_back({k.line->second.eq + 1, k.line->first.end, *k.value});
            if (!s.added.empty()) {
                const Line at = s.lastKey ? *s.lastKey : *s.header;
                const QByteArray lineBreak = at.next == at.end ? "\r\n" : "";
                changes.push_back({at.next, at.next, lineBreak + lines(s.added)});
            }
        }
        // A value that ends the file comes before what is added after its line.
        std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
            return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
        });
        QByteArray r;
        qsizetype room = old.size() + newSections.size() + 2;
        for (const Change& c : changes)
            room += c.bytes.size();
        r.reserve(room);
        qsizetype from = 0;
        for (const Change& c : changes) {
            r.append(old.constData() + from, c.begin - from);
            r.append(c.bytes);
            from = c.end;
        }
        r.append(old.constData() + from, old.size() - from);
        if (!newSections.isEmpty() && !endsWithLineBreak(r))
            r.append("\r\n");
        r.append(newSections);
        if (r == old)
            return false;
        *out = std::move(r);
        return true;
    }

private:
    struct Key {
        QByteArray name;
        std::optional<std::pair<Line, Parsed>> line;  // its first line in the section
        std::optional<QByteArray> value;              // what replaces that line's value
        std::optional<std::size_t> added;             // else its line among those added
    };
    struct Section {
        QByteArray name;
        std::optional<Line> header;  // its first header in the file
        std::optional<Line> lastKey;
        std::vector<Key> keys;
        std::vector<std::pair<QByteArray, QByteArray>> added;  // lines added after the last key

        Key& keyNamed(const QByteArray& name)
        {
            for (Key& k : keys)
                if (k.name.size() == name.size() && sameBytes(k.name.constData(), name.constData(), name.size()))
                    return k;
            return keys.emplace_back(Key{name, std::nullopt, std::nullopt, std::nullopt});
        }
    };

    Section& sectionNamed(const QByteArray& name)
    {
        for (Section& s : sections_)
            if (s.name.size() == name.size() && sameBytes(s.name.constData(), name.constData(), name.size()))
                return s;
        return sections_.emplace_back(Section{name, std::nullopt, std::nullopt, {}, {}});
    }

    static QByteArray lines(const std::vector<std::pair<QByteArray, QByteArray>>& keys)
    {
        QByteArray r;
        for (const auto& [key, value] : keys)
            r += key + '=' + value + "\r\n";
        return r;
    }

    // The first header of each section, its last key line and the first line of each key, in one
    // scan that ends once every section's header is found and passed.
    void find(const QByteArray& d)
    {
        std::size_t missing = sections_.size();
        Section* in = nullptr;  // the section whose first header was the last one seen
        forEachLine(d, [&](const Line& l) {
            if (!in && missing == 0)
                return false;
            if (!in && !startsHeader(d, l))
                return true;
            const Parsed p = parse(d, l);
            if (p.kind == Kind::Header) {
                in = nullptr;
                for (Section& s : sections_) {
                    if (!s.header && sameName(d, p.name, s.name)) {
                        s.header = l;
                        --missing;
                        in = &s;
                        break;
                    }
                }
            } else if (in && p.kind == Kind::Key) {
                in->lastKey = l;
                for (Key& k : in->keys)
                    if (!k.line && sameName(d, p.name, k.name))
                        k.line = std::make_pair(l, p);
            }
            return true;
        });
    }

    const std::vector<EncodedEdit>& edits_;
    std::vector<Section> sections_;
};

// Applies the edits in order to content; returns false when none changed it.
bool applyEdits(QByteArray* content, const std::vector<EncodedEdit>& edits)
{
    if (std::all_of(edits.begin(), edits.end(), [](const EncodedEdit& e) { return e.key && e.value; }))
        return KeyWrites(edits).apply(*content, content);
    bool changed = false;
    for (const EncodedEdit& e : edits) {
        QByteArray next;
        if (e.key ? editKey(*content, e.section, *e.key, e.value, &next)
                  : editDeleteSection(*content, e.section, &next)) {
            *content = std::move(next);
            changed = true;
        }
    }
    return changed;
}

QString withPath(const QString& path, const QString& reason)
{
    return path + QStringLiteral(": ") + reason;
}

// Where a write goes: its folder, open, the file's name in it and the path that names it.
struct Target {
    UniqueFd folder;
    QByteArray name;
    QString path;
};

// The program's own files: through links that stay inside the program folder, which must still be
// the one found at the start; a path without links anywhere.
std::optional<Target> programFileTarget(const QString& file, QString* why)
{
    const QFileInfo info(file);
    if (!info.absoluteDir().exists()) {
        *why = withPath(info.absolutePath(), qt_error_string(ENOENT));
        return std::nullopt;
    }
    QString path;
    if (!fileWrittenFor(info.absoluteFilePath(), &path)) {
        *why = withPath(info.absoluteFilePath(), qt_error_string(ELOOP));
        return std::nullopt;
    }
    const QString folderPath = QFileInfo(path).absolutePath();
    const QString root = ProgramFolderRealPath();
    UniqueFd folder;
    if (!root.isEmpty() && (folderPath + QLatin1Char('/')).startsWith(root)) {
        const UniqueFd program(OpenProgramFolder(why));
        if (program.get() < 0)
            return std::nullopt;
        folder = UniqueFd(OpenFolderNoLinksAt(program.get(), QFile::encodeName(folderPath.mid(root.size()))));
    } else {
        folder = UniqueFd(OpenFolderNoLinks(folderPath));
    }
    if (folder.get() < 0) {
        *why = withPath(folderPath, qt_error_string(errno));
        return std::nullopt;
    }
    return Target{std::move(folder), QFile::encodeName(QFileInfo(path).fileName()), path};
}

std::optional<Target> targetOf(const QString& file, Links links, QString* why)
{
    if (links == Links::Program)
        return programFileTarget(file, why);
    std::optional<ChosenFile> chosen = OpenChosenFile(QFileInfo(file).absoluteFilePath(), why);
    if (!chosen)
        return std::nullopt;
    return Target{std::move(chosen->folder), chosen->name, chosen->path};
}

struct OldFile {
    QByteArray content;
    FileOwnership ownership;
    FileStamp stamp;
};

// The file to be replaced, looked at without following a link: nothing when there is none. Fails
// (*failed, *why set) when the name is a link or no regular file, or leaves no room for `adds`
// more bytes below the limit. *st gets what the name holds.
bool oldFileUsable(int folder, const Target& t, qint64 adds, struct stat* st, bool* failed, QString* why)
{
    const auto fail = [&](const QString& reason) {
        *failed = true;
        *why = withPath(t.path, reason);
        return false;
    };
    if (::fstatat(folder, t.name.constData(), st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? false : fail(qt_error_string(errno));
    if (S_ISLNK(st->st_mode))
        return fail(qt_error_string(ELOOP));
    if (S_ISDIR(st->st_mode))
        return fail(qt_error_string(EISDIR));
    if (!S_ISREG(st->st_mode))
        return fail(SharedText(SharedTextId::NotRegularFile));
    if (st->st_size + adds > kFileLimit)
        return fail(qt_error_string(EFBIG));
    return true;
}

FileOwnership ownershipOf(const struct stat& st)
{
    return FileOwnership{st.st_uid, st.st_gid, unsigned(st.st_mode & 07777)};
}

// The old content of the target, read without following a link; nothing when there is no such
// file. Fails as oldFileUsable does, and when it cannot be read; the size is judged before the
// file is read.
std::optional<OldFile> readOldFile(const Target& t, qint64 adds, bool* failed, QString* why)
{
    struct stat st {};
    if (!oldFileUsable(t.folder.get(), t, adds, &st, failed, why))
        return std::nullopt;
    const auto fail = [&](const QString& reason) -> std::optional<OldFile> {
        *failed = true;
        *why = reason;
        return std::nullopt;
    };
    // O_NONBLOCK: whatever took the name since must not hold the write up.
    const UniqueFd in(::openat(t.folder.get(), t.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0)
        return fail(errno == ELOOP ? withPath(t.path, qt_error_string(ELOOP)) : qt_error_string(errno));
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(withPath(t.path, SharedText(SharedTextId::NotRegularFile)));
    OldFile old;
    old.ownership = ownershipOf(st);
    std::optional<QByteArray> data = ReadOpenFile(in.get(), kFileLimit - adds, &old.stamp);
    if (!data)
        return fail(withPath(t.path, qt_error_string(EFBIG)));
    old.content = std::move(*data);
    if (readObserver())
        readObserver()(t.path);
    return old;
}

// Replaces the target with content, keeping the owner, group and mode of the file it replaces. A
// file that this process may not write is refused, although renaming a temporary file over it
// would replace it; judged by the effective rights, as opening it for writing would be.
bool replaceTarget(const Target& t, const QByteArray& content, const std::optional<FileOwnership>& keep, QString* why)
{
    if (keep && ::faccessat(t.folder.get(), t.name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        *why = qt_error_string(errno);
        return false;
    }
    return ReplaceFileAt(t.folder.get(), t.name, content, keep, why);
}

// The edits applied to the target under its lock. *was gets the stamp of the file replaced.
bool writeEdits(const Target& t, const std::vector<EncodedEdit>& edits, std::optional<FileStamp>* was, QString* why)
{
    qint64 adds = 0;
    for (const EncodedEdit& e : edits)
        adds += e.mostAdded();
    bool failed = false;
    std::optional<OldFile> old = readOldFile(t, adds, &failed, why);
    if (failed)
        return false;
    if (!old && adds > kFileLimit) {
        *why = withPath(t.path, qt_error_string(EFBIG));
        return false;
    }
    if (old)
        *was = old->stamp;
    QByteArray content = old ? std::move(old->content) : QByteArray();
    if (!applyEdits(&content, edits))
        return true;
    return replaceTarget(t, content, old ? std::optional<FileOwnership>(old->ownership) : std::nullopt, why);
}

// Finds and opens the folder of file, takes the file's lock there and runs write(target, &was,
// &why) under it, after removing what killed writes of the file left. Readers read the file
// again afterwards, under every name it has.
template <typename Write>
int writeUnderLock(const QString& file, Links links, QString* why, LockFailure* lockFailure, Write write)
{
    const auto failed = [why](const QString& reason) {
        if (why)
            *why = reason;
        return 0;
    };
    QString reason;
    const std::optional<Target> target = targetOf(file, links, &reason);
    if (!target)
        return failed(reason);
    // Beside the file through its open folder; goes before the folder is closed.
    const QString lockPath = LockPathAt(target->folder.get(), target->name);
    QLockFile lock(lockPath);
    LockFailure lockFailed;
    if (!TakeLock(lock, lockPath, kLockTimeoutMs, &lockFailed)) {
        if (lockFailure)
            *lockFailure = lockFailed;
        return failed(lockFailed.heldByOther ? SharedText(SharedTextId::FileInUse) + QLatin1Char(' ') + target->path
                                             : lockFailed.reason);
    }
    if (writeSeam())
        writeSeam()(target->path);
    RemoveTempFilesOf(target->folder.get(), target->name);

    std::optional<FileStamp> was;
    struct Forget {
        const QString& given;
        const QString& path;
        const std::optional<FileStamp>& was;
        ~Forget()
        {
            const FileStamp* stamp = was ? &*was : nullptr;
            parsedFiles().drop(given, stamp);
            parsedFiles().drop(QFileInfo(given).absoluteFilePath(), stamp);
            parsedFiles().drop(path, stamp);
        }
    } forget{file, target->path, was};
    return write(*target, &was, &reason) ? 1 : failed(reason);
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
    const std::optional<QByteArrayView> v = parsed->index.find(sec, k);
    if (!v)
        return finish(def);
    // Cut before decoding: one byte is one character.
    const qsizetype keep = size <= 0 ? 0 : std::min<qsizetype>(v->size(), size - 1);
    return finish(cp1252::decode(QByteArray::fromRawData(v->constData(), keep)));
}

void SetReadObserver(std::function<void(const QString& path)> observer)
{
    readObserver() = std::move(observer);
}

void SetWriteSeam(std::function<void(const QString& path)> seam)
{
    writeSeam() = std::move(seam);
}

int WritePrivateProfileString(const QString& section, const std::optional<QString>& key,
                              const std::optional<QString>& value, const QString& file, QString* why, Links links)
{
    return WritePrivateProfileStrings(file, {Edit{section, key, value}}, why, links);
}

int WritePrivateProfileStrings(const QString& file, const std::vector<Edit>& edits, QString* why, Links links)
{
    std::vector<EncodedEdit> encoded;
    encoded.reserve(edits.size());
    for (const Edit& edit : edits) {
        std::optional<EncodedEdit> e = encodeEdit(edit);
        if (!e) {
            if (why)
                *why = qt_error_string(EINVAL);
            return 0;
        }
        encoded.push_back(std::move(*e));
    }
    if (file.isEmpty()) {
        if (why)
            *why = qt_error_string(ENOENT);
        return 0;
    }
    return writeUnderLock(file, links, why, nullptr,
                          [&](const Target& t, std::optional<FileStamp>* was, QString* reason) {
                              return writeEdits(t, encoded, was, reason);
                          });
}

int WriteWholeFile(const QString& file, const QByteArray& content, Links links, QString* why, LockFailure* lockFailure)
{
    if (file.isEmpty()) {
        if (why)
            *why = qt_error_string(ENOENT);
        return 0;
    }
    return writeUnderLock(
        file, links, why, lockFailure, [&](const Target& t, std::optional<FileStamp>* was, QString* reason) {
            struct stat st {};
            bool failed = false;
            const bool old = oldFileUsable(t.folder.get(), t, 0, &st, &failed, reason);
            if (failed)
                return false;
            if (old)
                *was = FileStamp{quint64(st.st_dev), quint64(st.st_ino), 0, 0, 0};
            return replaceTarget(t, content, old ? std::optional<FileOwnership>(ownershipOf(st)) : std::nullopt,
                                 reason);
        });
}

}  // namespace profile
