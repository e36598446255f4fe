// Reading profile files: one parse of each file into an index, kept while the file stays the same.
#include <QByteArrayView>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

#include "common/profilefile.h"
#include "common/profilelines.h"

namespace profile {
using namespace lines;

namespace {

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

}  // namespace

namespace lines {

void ReportRead(const QString& path)
{
    if (readObserver())
        readObserver()(path);
}

void ForgetFile(const QString& path, const FileStamp* was)
{
    parsedFiles().drop(path, was);
}

}  // namespace lines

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

}  // namespace profile
