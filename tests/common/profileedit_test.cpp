/*
 * Compares profile::lines::ApplyEdits, which applies a batch of ini edits in one call, with a
 * simple model that applies them one by one. LineModel keeps the file as lines with their breaks
 * attached, so joining them gives back the exact bytes. The test makes random small files and
 * random edits, runs both ways and demands equal bytes. The model therefore fixes the rules for
 * repeated sections and keys, comments and missing line breaks; a change to those rules has to be
 * made in both places.
 */
#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

#include "common/profilefile.h"
#include "common/profilelines.h"

namespace {

// A plain model of the writer: the file as a list of lines, each edit applied to it in turn.
class LineModel {
public:
    explicit LineModel(const QByteArray& content)
    {
        // The byte-order mark is held apart, so that a header on the first line is still seen as
        // starting with '['.
        qsizetype i = content.startsWith("\xEF\xBB\xBF") ? 3 : 0;
        bom_ = content.left(i);
        while (i < content.size()) {
            qsizetype j = i;
            while (j < content.size() && content[j] != '\r' && content[j] != '\n')
                ++j;
            // "\r\n" is one break of two bytes, while a lone '\r' or '\n' is one byte. Counting
            // "\r\n" as two breaks would add an empty line.
            if (j < content.size())
                j += content.mid(j, 2) == "\r\n" ? 2 : 1;
            lines_.push_back(content.mid(i, j - i));
            i = j;
        }
    }

    QByteArray content() const
    {
        QByteArray r = bom_;
        for (const QByteArray& l : lines_)
            r += l;
        return r;
    }

    void apply(const profile::Edit& e)
    {
        const QByteArray sec = e.section.toLatin1();
        if (!e.key) {
            // Deleting a section removes every block of that name. After the erase, *h is the
            // index of the line that followed the block, so the search goes on from there and not
            // one further; otherwise a second [S] directly behind the first would be missed.
            for (std::optional<std::size_t> h = header(sec, 0); h; h = header(sec, *h))
                lines_.erase(lines_.begin() + qsizetype(*h), lines_.begin() + qsizetype(blockEnd(*h)));
            return;
        }
        const QByteArray key = e.key->toLatin1();
        const std::optional<std::size_t> h = header(sec, 0);
        // Deleting from a section that is not there changes nothing, not even a missing last line
        // break. A write adds header and key at the end of the file.
        if (!h) {
            if (!e.value)
                return;
            breakLast();
            lines_.push_back('[' + sec + "]\r\n");
            lines_.push_back(key + '=' + e.value->toLatin1() + "\r\n");
            return;
        }
        // A new key goes behind the last key line of the first matching block, or behind the
        // header if it has none. With "[S]", "a=1", ";a=x", a new n lands between a=1 and the
        // comment.
        std::size_t last = *h;
        for (std::size_t i = *h + 1; i < blockEnd(*h);) {
            if (!isKey(lines_[i])) {
                ++i;
                continue;
            }
            if (same(keyName(lines_[i]), key)) {
                // A deletion takes out every line with this key in the block; i stays put because
                // the next line has moved into its place. A write replaces only the first match
                // and stops there.
                if (!e.value) {
                    lines_.erase(lines_.begin() + qsizetype(i));
                    continue;
                }
                const QByteArray& l = lines_[i];
                // Everything up to and including '=' stays, as does the line's own break: " A = 2
                // \r\n" written with 1 becomes " A =1\r\n".
                lines_[i] = l.left(l.indexOf('=') + 1) + e.value->toLatin1() + l.mid(body(l).size());
                return;
            }
            last = i++;
        }
        if (!e.value)
            return;
        // Only the last line of a file can lack a break, and without one the new key would be
        // glued to it.
        if (last + 1 == lines_.size())
            breakLast();
        lines_.insert(lines_.begin() + qsizetype(last + 1), key + '=' + e.value->toLatin1() + "\r\n");
    }

private:
    static QByteArray body(const QByteArray& l)
    {
        QByteArray b = l;
        while (b.endsWith('\n') || b.endsWith('\r'))
            b.chop(1);
        return b;
    }
    static bool same(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
    static bool isHeader(const QByteArray& l) { return body(l).trimmed().startsWith('['); }
    static bool isKey(const QByteArray& l)
    {
        const QByteArray b = body(l).trimmed();
        // Comments are ruled out before the search for '=', so ";a=x" is no key, and neither is a
        // bare "x".
        return !b.startsWith('[') && !b.startsWith(';') && b.contains('=');
    }
    static QByteArray keyName(const QByteArray& l) { return body(l).left(body(l).indexOf('=')).trimmed(); }
    static QByteArray headerName(const QByteArray& l)
    {
        const QByteArray b = body(l).trimmed();
        // The closing bracket is searched from the right: " [ s ] " is trimmed to "[ s ]", the
        // bracket is at 4, and the 3 characters from index 1 give "s".
        return b.mid(1, b.lastIndexOf(']') - 1).trimmed();
    }

    // The first header named sec from line `from` on.
    std::optional<std::size_t> header(const QByteArray& sec, std::size_t from) const
    {
        for (std::size_t i = from; i < lines_.size(); ++i)
            if (isHeader(lines_[i]) && same(headerName(lines_[i]), sec))
                return i;
        return std::nullopt;
    }
    // Index of the next header of any name, or the line count at the end of the file, so blank
    // lines and comments belong to the section above them.
    std::size_t blockEnd(std::size_t h) const
    {
        std::size_t i = h + 1;
        while (i < lines_.size() && !isHeader(lines_[i]))
            ++i;
        return i;
    }
    void breakLast()
    {
        if (!lines_.empty() && !lines_.back().endsWith('\n') && !lines_.back().endsWith('\r'))
            lines_.back() += "\r\n";
    }

    QByteArray bom_;
    std::vector<QByteArray> lines_;
};

QByteArray edited(QByteArray content, const std::vector<profile::Edit>& edits, bool* changed)
{
    std::vector<profile::lines::EncodedEdit> encoded;
    // The result is dereferenced unchecked, so callers may only pass edits that can be encoded;
    // the names and digits used below can.
    for (const profile::Edit& e : edits)
        encoded.push_back(*profile::lines::EncodeEdit(e));
    *changed = profile::lines::ApplyEdits(&content, encoded);
    return content;
}

// Key writes, key deletions and section deletions mixed in one batch give what they give one after
// another, over files with repeated sections and keys, comments, every line break, a byte-order
// mark and no line break at the end.
TEST(ProfileEdits, ABatchGivesWhatItsEditsGiveOneAfterAnother)
{
    const char* const lines[] = {"[S]", " [ s ] ", "[T]", "[U]", "a=1", " A = 2 ", "b=3", "k=", ";a=x", "", "x"};
    const char* const breaks[] = {"\r\n", "\n", "\r"};
    const char* const sections[] = {"S", "T", "u"};
    const char* const keys[] = {"a", "B", "k", "n"};
    // The seed is fixed, so a failing round comes back on the next run.
    std::mt19937 random(20261218);
    const auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    for (int round = 0; round < 4000; ++round) {
        QByteArray before = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const int count = int(random() % 9);
        // A break follows each line but the last, which gets one in about half of the files.
        for (int i = 0; i < count; ++i)
            before += QByteArray(pick(lines)) + (i + 1 < count || random() % 2 ? pick(breaks) : "");
        std::vector<profile::Edit> edits;
        for (int i = int(random() % 6) + 1; i > 0; --i) {
            // Of six outcomes, 0 has neither key nor value and deletes a section, 1 and 2 have
            // only a key and delete it, and 3 to 5 write a value.
            const int what = int(random() % 6);
            // So few values make some writes repeat what is there, such as 1 over "a=1", which
            // must count as no change.
            const QString value = QString::number(random() % 3);
            edits.push_back({pick(sections), what == 0 ? std::nullopt : std::optional<QString>(pick(keys)),
                             what < 3 ? std::nullopt : std::optional<QString>(value)});
        }
        LineModel model(before);
        for (const profile::Edit& e : edits)
            model.apply(e);

        bool changed = false;
        const QByteArray after = edited(before, edits, &changed);
        QByteArray said;
        for (const profile::Edit& e : edits)
            said += (e.section + '/' + e.key.value_or("-") + '/' + e.value.value_or("-") + ' ').toLatin1();
        ASSERT_EQ(after, model.content())
            << "edits " << said.constData() << "file " << before.toPercentEncoding().constData();
        // The flag compares the file before and after the whole batch: a key added and then
        // deleted again may leave the same bytes, and then it must be false.
        EXPECT_EQ(changed, after != before);
    }
}

}  // namespace
