/*
 * Checks the key table from several sides: lookups through the shared arrays in modClavo, the
 * rules the entries of both layouts obey, the split of the keys between the hands, and the legends
 * on the key caps. BuildKeyTable fills KeyIndex, CharCode and Modifier for one layout, and
 * FindKeyEntry then searches that result, so a build has to come before a lookup. The tests of the
 * rules go through entry and findEntry instead, which take the layout as an argument and need no
 * build. Layout 0 is Swiss German and 1 is Swiss French.
 */
#include <gtest/gtest.h>
#include <set>

#include "common/cp1252.h"
#include "lessons/keytable.h"
#include "platform/keynumbers.h"
#include "support/keytablecheck.h"

namespace {

using namespace keytable;

// One lookup and its expected result. For a character not in the table, key and modifier are
// written as 0 and not compared.
struct LookupCase {
    int layout;
    char16_t ch;
    int entry;  // -1: not in the table
    int key;
    int modifier;
};

class KeyTableLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(KeyTableLookup, FirstEntryByWindows1252Code)
{
    const LookupCase c = GetParam();
    // modClavo outlives a single case, so it is cleared first; otherwise a table built for the
    // previous case could answer this lookup.
    modClavo.reset();
    BuildKeyTable(c.layout);
    const int i = FindKeyEntry(QChar(c.ch));
    // ASSERT rather than EXPECT, because the index is used on the arrays below and a wrong one
    // would make those comparisons meaningless.
    ASSERT_EQ(i, c.entry);
    // A correct -1 ends the case here, before it could be used as an array index.
    if (i < 0)
        return;
    EXPECT_EQ(modClavo.KeyIndex[i], c.key);
    EXPECT_EQ(modClavo.Modifier[i], c.modifier);
    // The table holds Windows-1252 codes, not Unicode values: € is U+20AC but is stored as 128.
    EXPECT_EQ(modClavo.CharCode[i], cp1252::codeOf(QChar(c.ch)));
}

// The accented keys come in pairs to show the swap between the layouts: on KeyOUmlaut, entry 92 is
// the plain character and 91 the shifted one, so ö is found at 92 for layout 0 and at 91 for
// layout 1, and é the other way round. Modifiers 4, 5 and 6 belong to characters composed with a
// circumflex, diaeresis or grave accent, such as ê on KeyE. The accents typed alone, the tab and
// capitals such as Ä have no entry and give -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTableLookup,
    ::testing::Values(LookupCase{0, u'ö', 92, KeyOUmlaut, 0}, LookupCase{1, u'ö', 91, KeyOUmlaut, 1},
                      LookupCase{0, u'é', 91, KeyOUmlaut, 1}, LookupCase{1, u'é', 92, KeyOUmlaut, 0},
                      LookupCase{0, u'ü', 99, KeyUUmlaut, 0}, LookupCase{1, u'ü', 100, KeyUUmlaut, 1},
                      LookupCase{1, u'à', 94, KeyAUmlaut, 0}, LookupCase{0, u'{', 95, KeyAUmlaut, 3},
                      LookupCase{1, u'[', 101, KeyUUmlaut, 3}, LookupCase{0, u'A', 1, KeyA, 2},
                      LookupCase{0, u'H', 15, KeyH, 1}, LookupCase{0, u'§', 59, KeySection, 0},
                      LookupCase{0, u'°', 58, KeySection, 2}, LookupCase{0, u'!', 102, KeyDiaeresis, 1},
                      LookupCase{1, u'ê', 108, KeyE, 4}, LookupCase{0, u'ù', 116, KeyU, 6},
                      LookupCase{0, u'ë', 112, KeyE, 5}, LookupCase{0, u'\r', 106, KeyEnterLower, 0},
                      LookupCase{1, u' ', 105, KeySpace, 0}, LookupCase{0, u'€', 104, KeyE, 3},
                      LookupCase{1, u'@', 65, Key2, 3}, LookupCase{0, u'Ä', -1, 0, 0}, LookupCase{1, u'Ä', -1, 0, 0},
                      LookupCase{0, u'É', -1, 0, 0}, LookupCase{1, u'ñ', -1, 0, 0}, LookupCase{0, u'\t', -1, 0, 0},
                      LookupCase{0, u'^', -1, 0, 0}, LookupCase{1, u'`', -1, 0, 0}, LookupCase{0, u'~', -1, 0, 0},
                      LookupCase{0, u'´', -1, 0, 0}, LookupCase{1, u'¨', -1, 0, 0},
                      LookupCase{0, u'\u0100', -1, 0, 0}));  // no Windows-1252 code at all

TEST(KeyTable, RebuildLeavesNothingOfTheEarlierTable)
{
    modClavo.reset();
    // An unbuilt slot holds code 0, so a search for character 0 must not report the first empty
    // slot as a match.
    EXPECT_EQ(FindKeyEntry(QChar(u'\0')), -1);  // table not built yet: all zeros
    // 999 lies above the one-byte codes and -5 is no key number, so a slot that the builds leave
    // unwritten fails the comparison below.
    modClavo.CharCode.fill(999);
    modClavo.KeyIndex.fill(-5);
    // Two builds in a row without a reset between them: the second has to overwrite the German
    // codes, for instance 246 (ö) at entry 92 with 233 (é).
    BuildKeyTable(SwissGerman);
    BuildKeyTable(SwissFrench);
    for (int i = 0; i < EntryCount; ++i) {
        const KeyEntry e = entry(SwissFrench, i);
        EXPECT_EQ(modClavo.KeyIndex[i], e.KeyIndex) << i;
        EXPECT_EQ(modClavo.CharCode[i], e.CharCode) << i;
        EXPECT_EQ(modClavo.Modifier[i], e.Modifier) << i;
    }
    EXPECT_EQ(FindKeyEntry(999), -1);
}

TEST(KeyTable, Invariants)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        // Declared inside the layout loop, since codes must be unique within one layout but
        // naturally recur in the other.
        std::set<int> codes;
        for (int i = 0; i < EntryCount; ++i) {
            const KeyEntry e = entry(layout, i);
            // insert reports false in second when the code was already there. A duplicate would
            // leave a lookup by code with two possible entries.
            EXPECT_TRUE(codes.insert(e.CharCode).second) << "duplicate code " << e.CharCode;
            EXPECT_GE(e.KeyIndex, 0);
            EXPECT_LT(e.KeyIndex, KeyCount);
            EXPECT_GE(e.Modifier, ModNone);
            EXPECT_LE(e.Modifier, ModGrave);
            // Code 0 marks an unfilled slot, so no real entry may use it.
            EXPECT_NE(e.CharCode, 0) << i;
            // The code is the character's own Windows-1252 code.
            EXPECT_EQ(cp1252::codeOf(entryChar(layout, i)), e.CharCode) << i;
            // Shift of the other hand, capitals and every other shifted character alike.
            if (e.Modifier == ModLeftShift || e.Modifier == ModRightShift) {
                // A is typed by the left hand and so needs the right Shift, H by the right hand
                // and so needs the left one.
                EXPECT_EQ(e.Modifier, isRightHandKey(e.KeyIndex) ? ModLeftShift : ModRightShift) << i;
            }
            // Below 0x80 the upper-case characters are just A to Z, and a capital without a
            // modifier would be typed as a small letter.
            if (entryChar(layout, i).isUpper() && entryChar(layout, i).unicode() < 0x80) {
                EXPECT_NE(e.Modifier, ModNone) << i;
            }
        }
        // 13 is the carriage return. It belongs to the lower part of the Enter key, the part that
        // shows no legend.
        EXPECT_EQ(findEntry(layout, 13), EnterEntry);
        EXPECT_EQ(entry(layout, EnterEntry).KeyIndex, KeyEnterLower);
    }
    // The layouts differ only in the codes of the accented-letter keys.
    const std::set<int> differing{91, 92, 93, 94, 99, 100};
    for (int i = 0; i < EntryCount; ++i) {
        // Entries are compared index by index: key and modifier agree in both layouts, so a change
        // of layout moves characters between fixed positions.
        const KeyEntry g = entry(SwissGerman, i), f = entry(SwissFrench, i);
        EXPECT_EQ(g.KeyIndex, f.KeyIndex) << i;
        EXPECT_EQ(g.Modifier, f.Modifier) << i;
        // Tests both directions at once: a listed entry must differ and an unlisted one must be
        // equal, so an unintended change fails as surely as a missing one.
        EXPECT_EQ(g.CharCode != f.CharCode, differing.count(i) == 1) << i;
    }
    // All 26 capitals are there.
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        EXPECT_GE(findEntry(SwissGerman, c), 0) << char(c);
}

TEST(KeyTable, HandsOfTheTouchTypingRule)
{
    int right = 0;
    for (int k = 0; k < KeyCount; ++k)
        right += isRightHandKey(k) ? 1 : 0;
    // The total guards the keys not named below: one of them changing hands shifts the sum even
    // though the samples still pass.
    EXPECT_EQ(right, 25);
    // The samples sit on the border between the hands: 6, T, G and B are left, 7, Z, H and N
    // right. Y is on the left because Swiss keyboards have Y and Z swapped compared with the US
    // layout.
    for (int k : {KeySection, Key1, Key4, Key6, KeyQ, KeyT, KeyA, KeyG, KeyLess, KeyY, KeyB})
        EXPECT_FALSE(isRightHandKey(k)) << k;
    for (int k : {Key7, Key0, KeyApostrophe, KeyCircumflex, KeyZ, KeyP, KeyUUmlaut, KeyDiaeresis, KeyH, KeyOUmlaut,
                  KeyAUmlaut, KeyDollar, KeyN, KeyComma, KeyHyphen})
        EXPECT_TRUE(isRightHandKey(k)) << k;
}

TEST(KeyTable, Legends)
{
    struct Case {
        int key, layout;
        const char16_t* text;
        LegendFont font;
    };
    // In a two-line legend the shifted character stands on the first line, and the plain one
    // followed by the AltGr one on the second: KeyUUmlaut in layout 0 has è above, then ü and [.
    // The spaces are part of the expected text, as they place the characters on the key.
    const Case cases[] = {
        {KeyUUmlaut, 0, u" è\r\n  ü   [", LegendFont::Small},
        {KeyUUmlaut, 1, u" ü\r\n  è   [", LegendFont::Small},
        {KeyOUmlaut, 1, u" ö\r\n  é", LegendFont::Small},
        {KeyAUmlaut, 0, u" à\r\n  ä   {", LegendFont::Small},
        {KeyDiaeresis, 0, u" !\r\n  ..   ]", LegendFont::Small},
        {KeyLess, 0, u" >\r\n  <   \\", LegendFont::Small},
        {Key6, 0, u" &\r\n  6  ¬", LegendFont::Small},
        {Key7, 1, u" /\r\n  7   |", LegendFont::Small},
        {Key2, 0, u" \"\r\n  2  @", LegendFont::Small},
        {KeyE, 0, u" E\r\n      €", LegendFont::Large},
        {KeyCapsLock, 0, u" Caps\r\n  Lock", LegendFont::Small},
        {KeyQ, 0, u"Q", LegendFont::Large},
        {KeyL, 1, u"L", LegendFont::Large},
        {KeyY, 0, u"Y", LegendFont::Large},
        {KeyM, 0, u"M", LegendFont::Large},
        {KeyAltGr, 0, u" Alt Gr", LegendFont::Small},
        {KeyEnterUpper, 0, u"   Enter", LegendFont::Small},
        {KeySpace, 0, u"", LegendFont::Large},
    };
    for (const Case& c : cases) {
        const KeyLegend l = legend(c.key, c.layout);
        EXPECT_EQ(l.text, QString::fromUtf16(c.text)) << c.key;
        EXPECT_EQ(l.font, c.font) << c.key;
    }
    // A pictogram key needs both a text to draw and a point size above 0.
    for (int k : {KeyLeftShift, KeyRightShift, KeyRightWindows, KeyTab, KeyLeftWindows, KeyBackspace, KeyMenu}) {
        EXPECT_EQ(legend(k, 0).font, LegendFont::Pictogram) << k;
        EXPECT_FALSE(legend(k, 0).text.isEmpty()) << k;
        EXPECT_GT(legend(k, 0).pictogramPoints, 0) << k;
    }
    // Every key but the space bar and the lower Enter part shows something.
    for (int k = 0; k < KeyCount; ++k) {
        if (k != KeySpace && k != KeyEnterLower) {
            EXPECT_FALSE(legend(k, 0).text.isEmpty()) << k;
        }
    }
}

}  // namespace
