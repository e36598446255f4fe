/*
 * Checks the editor's plain rules without a window: how wide a line may be, which characters
 * survive input, when two lines may be saved, and which position follows another. The width rules
 * take the measuring function as an argument, so made-up widths go in and the pixel limits come
 * out the same whatever fonts a machine has. The table tests stream a row's label or input into
 * the failure message, which tells a failing row from the others.
 */
#include <gtest/gtest.h>

#include "editor/editorrules.h"

namespace {

// Every character 5 pixels wide, 'W' 20: widths that are easy to reason about.
int fakeWidth(const QString& s)
{
    int w = 0;
    for (QChar c : s)
        w += c == QChar('W') ? 20 : 5;
    return w;
}

TEST(LineBox, WidthRuleAtTheLimit)
{
    // 115 characters are 575 pixels: 575 + 10 = 585 fits, one pixel more does not.
    EXPECT_TRUE(FitsLineBox(QString(115, 'a'), fakeWidth));
    EXPECT_FALSE(FitsLineBox(QString(115, 'a') + "a", fakeWidth));
    // fakeWidth moves in steps of 5 and cannot land one pixel past the limit, so this one returns
    // the two widths directly: 575 + 10 = 585 passes, 576 + 10 = 586 does not.
    const TextWidth exact = [](const QString& s) { return s == "x" ? 576 : 575; };
    EXPECT_TRUE(FitsLineBox("y", exact));
    EXPECT_FALSE(FitsLineBox("x", exact));
}

TEST(LineBox, FitToBoxCutsFromTheEnd)
{
    struct Case {
        QString in;
        QString out;
    };
    // With "bcd" added the line is 590 + 10 = 600 pixels, so characters go from the end until 115
    // remain. Of the 40 W, 28 give 560 + 10 = 570; a 29th would make it 590.
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {QString(115, 'a'), QString(115, 'a')},
        {QString(115, 'a') + "bcd", QString(115, 'a')},
        {QString(28, 'W') + "abcd", QString(28, 'W') + "abc"},  // 560 + 15 + 10 = 585
        {QString(40, 'W'), QString(28, 'W')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitToBox(c.in, fakeWidth), c.out) << c.in.toStdString();
}

TEST(LineBox, InputCleaning)
{
    struct Case {
        const char* what;
        QString in;
        QString out;
    };
    // CR LF counts as one break and gives one blank, not two. The emoji takes two QChars, and both
    // halves have to go.
    const Case cases[] = {
        {"plain text and accents kept", QString::fromUtf8("Perché il caffè costa 2 €?"),
         QString::fromUtf8("Perché il caffè costa 2 €?")},
        {"broken bar and quotes kept", QString::fromUtf8("\"a\" ¦¦ 'b' = [c];"),
         QString::fromUtf8("\"a\" ¦¦ 'b' = [c];")},
        {"line breaks and tabs become one blank each", "a\r\nb\nc\rd\te", "a b c d e"},
        {"other controls dropped", QString("a") + QChar(0) + QChar(7) + QChar(0x7F) + QChar(0x81) + "b", "ab"},
        {"characters outside Windows-1252 dropped", QString::fromUtf8("łé中😀x"), QString::fromUtf8("éx")},
        {"Windows-1252 extras kept", QString::fromUtf8("„œ…™"), QString::fromUtf8("„œ…™")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanInput(c.in), c.out) << c.what;
        // Ties the two functions together: NeedsCleaning is true exactly when CleanInput changes
        // the text.
        EXPECT_EQ(NeedsCleaning(c.in), c.in != c.out) << c.what;
    }
}

TEST(SaveChecks, Table)
{
    const QString bar = QString::fromUtf8("¦");
    struct Case {
        const char* what;
        QString line1;
        QString line2;
        SaveCheck expected;
    };
    const Case cases[] = {
        {"one line", "abc", "", SaveCheck::Ok},
        {"two lines", "abc", "def", SaveCheck::Ok},
        {"blanks-only line 2", "abc", "   ", SaveCheck::Ok},
        {"three blanks", "   ", "", SaveCheck::EmptyFirstLine},
        {"blanks with a line 2", "  ", "def", SaveCheck::EmptyFirstLine},
        {"separator in line 1", "a" + bar + bar + "b", "", SaveCheck::BadSeparator},
        {"separator at line 1's end, one line", "ab" + bar + bar, "", SaveCheck::BadSeparator},
        {"trailing bar with line 2", "ab" + bar, "c", SaveCheck::BadSeparator},
        {"trailing bar before blanks, with line 2", "ab" + bar + "  ", "c", SaveCheck::BadSeparator},
        {"trailing bar without line 2", "ab" + bar, "", SaveCheck::Ok},
        {"single bars apart", "a" + bar + "b" + bar + "c", "d", SaveCheck::Ok},
        {"separator in line 2", "ab", bar + bar + "c" + bar, SaveCheck::Ok},
        {"254 characters", QString(254, 'i'), "", SaveCheck::Ok},
        {"255 characters", QString(255, 'i'), "", SaveCheck::TooLong},
        {"254 with separator", QString(126, 'i'), QString(126, 'l'), SaveCheck::Ok},
        {"255 with separator", QString(127, 'i'), QString(126, 'l'), SaveCheck::TooLong},
        {"blanks trimmed before counting", "  " + QString(254, 'i') + "  ", "", SaveCheck::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSentence(c.line1, c.line2), c.expected) << c.what;
}

TEST(Stepping, EveryPositionAtFiveTenAndFifteenPerLevel)
{
    for (int perLevel : {5, 10, 15}) {
        PanelPosition p{1, 1};
        int steps = 0;
        for (;;) {
            const Step s = NextPosition(p, perLevel);
            if (s.end == StepEnd::LastLevel) {
                EXPECT_EQ(s.position, p);
                break;
            }
            // At five per level {1, 4} leads to {1, 5}, and {1, 5} to {2, 1}.
            const PanelPosition expected =
                p.number < perLevel ? PanelPosition{p.level, p.number + 1} : PanelPosition{p.level + 1, 1};
            EXPECT_EQ(s.position, expected) << perLevel << ' ' << p.level << ' ' << p.number;
            p = s.position;
            // Counts moves, not positions: the 15 positions at five per level take 14 moves.
            ++steps;
        }
        // Every position visited once: 3 levels of perLevel, ending at level 3, number perLevel.
        EXPECT_EQ(steps, 3 * perLevel - 1);
        EXPECT_EQ(p, (PanelPosition{3, perLevel}));
    }
    // A number above the current count (the list was refilled shorter) moves on to the next level.
    EXPECT_EQ(NextPosition({1, 12}, 10).position, (PanelPosition{2, 1}));
}

}  // namespace
