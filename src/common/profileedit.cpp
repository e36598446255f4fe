// The edits of a batch applied to a profile file's content in one scan and one copy, with the
// result of applying them one after another.
#include <QByteArray>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "common/profilelines.h"

namespace profile::lines {
namespace {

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

bool sameKey(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && sameBytes(a.constData(), b.constData(), a.size());
}

// A key line that the edits add; it stays in the result while `alive`.
struct Added {
    QByteArray key;
    QByteArray value;
    bool alive = true;
};

QByteArray linesOf(const std::vector<Added>& keys)
{
    QByteArray r;
    for (const Added& a : keys)
        if (a.alive)
            r += a.key + '=' + a.value + "\r\n";
    return r;
}

// The scan finds, for each section the edits name, its first header, the lines of the keys they
// name in that section and its last other key line (and, when a section is deleted, where every
// section of each named name lies). The edits are then applied in order to that picture, as they
// would be to the content: a written key replaces its first line's value or is added after the
// section's last key line still there, a section that is missing or deleted is added at the end,
// and the new content is copied once.
class EditPass {
public:
    EditPass(const QByteArray& old, const std::vector<EncodedEdit>& edits) : old_(old)
    {
        for (const EncodedEdit& e : edits) {
            Section& s = sectionNamed(e.section);
            if (e.key)
                s.keyNamed(*e.key);
            else
                wholeFile_ = true;
        }
        find();
        for (const EncodedEdit& e : edits)
            apply(e);
    }

    // The new content; false when it is the same as the old.
    bool result(QByteArray* out) const
    {
        std::vector<Change> changes;
        bool breakWritten = false;
        for (const Section& s : sections_)
            changesOf(s, &changes, &breakWritten);
        // At one place, what is added after a line comes before the next line's removal, and a
        // value that ends the file before what is added after its line.
        std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
            return std::tie(a.begin, a.end, a.addsAfter) < std::tie(b.begin, b.end, b.addsAfter);
        });
        QByteArray fresh;
        for (const Fresh& f : fresh_)
            if (f.alive)
                fresh += '[' + f.name + "]\r\n" + linesOf(f.keys);
        QByteArray r;
        qsizetype room = old_.size() + fresh.size() + 2;
        for (const Change& c : changes)
            room += c.bytes.size();
        r.reserve(room);
        qsizetype from = 0;
        for (const Change& c : changes) {
            r.append(old_.constData() + from, c.begin - from);
            r.append(c.bytes);
            from = c.end;
        }
        r.append(old_.constData() + from, old_.size() - from);
        if (breakAfterLast_ && !breakWritten && !lastLineGone())
            r.append("\r\n");
        r.append(fresh);
        if (r == old_)
            return false;
        *out = std::move(r);
        return true;
    }

private:
    struct KeyLines {
        QByteArray name;
        std::vector<std::pair<Line, Parsed>> lines;              // in the section's first header's part
        bool deleted = false;                                    // those lines are gone
        std::optional<QByteArray> value;                         // replaces the first line's value
        std::optional<std::pair<qsizetype, std::size_t>> added;  // its added line: anchor, index
    };
    // Lines added after a line of the file.
    struct Anchor {
        Line line;
        std::vector<Added> added;
    };
    struct Section {
        QByteArray name;
        std::optional<Line> header;        // its first header in the file
        std::optional<Line> lastOtherKey;  // there, the last key line that no edit names
        std::vector<KeyLines> keys;
        std::map<qsizetype, Anchor> anchors;  // by the first byte of the line
        std::vector<Span> parts;              // every header of the name to the next header
        bool deleted = false;                 // every part of the file is gone
        std::optional<std::size_t> fresh;     // the section added at the end, while alive

        KeyLines& keyNamed(const QByteArray& name)
        {
            for (KeyLines& k : keys)
                if (sameKey(k.name, name))
                    return k;
            return keys.emplace_back(KeyLines{name, {}, false, std::nullopt, std::nullopt});
        }
    };
    // A section added at the end of the file.
    struct Fresh {
        QByteArray name;
        std::vector<Added> keys;
        bool alive = true;
    };
    struct Change {
        qsizetype begin;
        qsizetype end;
        bool addsAfter;
        QByteArray bytes;
    };

    Section& sectionNamed(const QByteArray& name)
    {
        for (Section& s : sections_)
            if (sameKey(s.name, name))
                return s;
        return sections_.emplace_back(Section{name, {}, {}, {}, {}, {}, false, {}});
    }

    // One scan; without a section deletion it ends once every named section's first header is
    // found and passed.
    void find()
    {
        std::size_t missing = sections_.size();
        Section* in = nullptr;    // the section whose first header was the last header seen
        Section* open = nullptr;  // the section whose part was the last header seen
        forEachLine(old_, [&](const Line& l) {
            if (!wholeFile_ && !in && missing == 0)
                return false;
            if (!in && !startsHeader(old_, l))
                return true;
            const Parsed p = parse(old_, l);
            if (p.kind == Kind::Header) {
                in = nullptr;
                if (open)
                    open->parts.back().e = l.begin;
                open = nullptr;
                for (Section& s : sections_) {
                    if (!sameName(old_, p.name, s.name))
                        continue;
                    if (!s.header) {
                        s.header = l;
                        --missing;
                        in = &s;
                    }
                    if (wholeFile_) {
                        s.parts.push_back(Span{l.begin, old_.size()});
                        open = &s;
                    }
                    break;
                }
            } else if (in && p.kind == Kind::Key) {
                const auto k = std::find_if(in->keys.begin(), in->keys.end(),
                                            [&](const KeyLines& k) { return sameName(old_, p.name, k.name); });
                if (k != in->keys.end())
                    k->lines.emplace_back(l, p);
                else
                    in->lastOtherKey = l;
            }
            return true;
        });
    }

    void apply(const EncodedEdit& e)
    {
        Section& s = sectionNamed(e.section);
        if (!e.key) {
            s.deleted = true;
            if (s.fresh)
                fresh_[*s.fresh].alive = false;
            s.fresh.reset();
            return;
        }
        if (s.header && !s.deleted) {
            applyToFile(s, s.keyNamed(*e.key), *e.key, e.value);
            return;
        }
        if (!s.fresh) {
            if (!e.value)
                return;
            if (!endsWithLineBreak(old_) && !lastLineGone())
                breakAfterLast_ = true;
            s.fresh = fresh_.size();
            fresh_.push_back(Fresh{s.name, {}, true});
        }
        std::vector<Added>& keys = fresh_[*s.fresh].keys;
        const auto it =
            std::find_if(keys.begin(), keys.end(), [&](const Added& a) { return a.alive && sameKey(a.key, *e.key); });
        if (!e.value) {
            if (it != keys.end())
                it->alive = false;
        } else if (it != keys.end()) {
            it->value = *e.value;
        } else {
            keys.push_back(Added{*e.key, *e.value, true});
        }
    }

    void applyToFile(Section& s, KeyLines& k, const QByteArray& key, const std::optional<QByteArray>& value)
    {
        if (!value) {
            k.deleted = true;
            if (k.added)
                s.anchors.at(k.added->first).added[k.added->second].alive = false;
            k.added.reset();
        } else if (!k.deleted && !k.lines.empty()) {
            k.value = *value;
        } else if (k.added) {
            s.anchors.at(k.added->first).added[k.added->second].value = *value;
        } else {
            const Line at = lastKeyLine(s);
            if (at.next == at.end)
                breakAfterLast_ = true;
            Anchor& a = s.anchors.try_emplace(at.begin, Anchor{at, {}}).first->second;
            k.added = std::make_pair(at.begin, a.added.size());
            a.added.push_back(Added{key, *value, true});
        }
    }

    // The section's last key line still there, in the file or added, else its header: a new key
    // goes after it (after what was added there before).
    Line lastKeyLine(const Section& s) const
    {
        std::pair<qsizetype, std::size_t> last{s.header->begin, 0};
        Line line = *s.header;
        const auto consider = [&](const Line& l, std::size_t added) {
            if (std::make_pair(l.begin, added) > last) {
                last = {l.begin, added};
                line = l;
            }
        };
        if (s.lastOtherKey)
            consider(*s.lastOtherKey, 0);
        for (const KeyLines& k : s.keys)
            if (!k.deleted && !k.lines.empty())
                consider(k.lines.back().first, 0);
        for (const auto& [begin, a] : s.anchors)
            for (std::size_t i = a.added.size(); i > 0; --i)
                if (a.added[i - 1].alive) {
                    consider(a.line, i);
                    break;
                }
        return line;
    }

    static bool deletedLine(const Section& s, qsizetype begin)
    {
        for (const KeyLines& k : s.keys)
            if (k.deleted)
                for (const auto& [l, p] : k.lines)
                    if (l.begin == begin)
                        return true;
        return false;
    }

    // Whether the last line of the file is gone, with its section or as a deleted key.
    bool lastLineGone() const
    {
        for (const Section& s : sections_) {
            if (s.deleted) {
                if (std::any_of(s.parts.begin(), s.parts.end(), [&](const Span& p) { return p.e == old_.size(); }))
                    return true;
            } else {
                for (const KeyLines& k : s.keys)
                    if (k.deleted && !k.lines.empty() && k.lines.back().first.next == old_.size())
                        return true;
            }
        }
        return false;
    }

    void changesOf(const Section& s, std::vector<Change>* changes, bool* breakWritten) const
    {
        if (s.deleted) {
            for (const Span& p : s.parts)
                changes->push_back({p.b, p.e, false, {}});
            return;
        }
        for (const KeyLines& k : s.keys) {
            if (k.deleted) {
                for (const auto& [l, p] : k.lines)
                    changes->push_back({l.begin, l.next, false, {}});
            } else if (k.value) {
                const auto& [l, p] = k.lines.front();
                changes->push_back({p.eq + 1, l.end, false, *k.value});
            }
        }
        for (const auto& [begin, a] : s.anchors) {
            QByteArray bytes = linesOf(a.added);
            if (a.line.next == a.line.end && breakAfterLast_ && !deletedLine(s, begin)) {
                bytes.prepend("\r\n");
                *breakWritten = true;
            }
            if (!bytes.isEmpty())
                changes->push_back({a.line.next, a.line.next, true, std::move(bytes)});
        }
    }

    const QByteArray& old_;
    bool wholeFile_ = false;       // a section deletion needs every part of its name
    bool breakAfterLast_ = false;  // the file's last line, which has no line break, gets one
    std::vector<Section> sections_;
    std::vector<Fresh> fresh_;
};

}  // namespace

std::optional<EncodedEdit> EncodeEdit(const Edit& edit)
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

bool ApplyEdits(QByteArray* content, const std::vector<EncodedEdit>& edits)
{
    return EditPass(*content, edits).result(content);
}

}  // namespace profile::lines
