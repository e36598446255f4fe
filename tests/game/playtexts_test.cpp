/*
 * Checks the texts and the geometry of the play window through free functions, without opening a
 * window. The text tests hand small inputs to the training sets, the custom-set filter, the number
 * formats and the language loader, and compare the whole strings that come back. The layout tests
 * compute a PlayLayout from a screen size and two flags and check how its rectangles depend on
 * each other.
 */
#include <QHash>
#include <gtest/gtest.h>

#include "game/playlayout.h"
#include "game/playtexts.h"

using namespace play;

TEST(PlayTexts, TrainingSetsFollowTheLayout)
{
    const auto german = TrainingSetsFor(0);
    const auto french = TrainingSetsFor(1);
    EXPECT_EQ(german[0], QString::fromUtf8("asdfghjklö"));
    EXPECT_EQ(german[3], QString::fromUtf8("asdfjklövmbncxy"));
    EXPECT_EQ(french[1], QString::fromUtf8("asdfjkléruei"));
    EXPECT_EQ(french[2], QString::fromUtf8("asdfjklétzwoqp"));
    // Index 7 is neither layout and gets the sets of layout 1.
    EXPECT_EQ(TrainingSetsFor(7), french);
    // Sizes count characters, not UTF-8 bytes: "asdfghjklö" has 10 although ö takes two bytes.
    const int lengths[4] = {10, 12, 14, 15};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(german[i].size(), lengths[i]);
}

TEST(PlayTexts, CustomSetCleaning)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Blanks, tabs and line breaks go first, then repeats, with upper and lower case kept apart.
    // Fewer than four remaining characters give an empty set: "abcabcabc" shrinks to "abc" and is
    // refused, while "a b a c d" becomes "abcd".
    for (const Case c : {Case{"ab", ""}, Case{"a b a c d", "abcd"}, Case{"aAbB", "aAbB"}, Case{"  aaa  ", ""},
                         Case{"a\tb\nc d", "abcd"}, Case{"abcabcabc", ""}, Case{"xyzw", "xyzw"}})
        EXPECT_EQ(NormalizeCustomSet(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(PlayTexts, CustomBoxRefusesBlanksAndRepeats)
{
    EXPECT_TRUE(CustomBoxAccepts("ab", 'c'));
    EXPECT_TRUE(CustomBoxAccepts("ab", 'A'));
    // Backspace has to pass, or the user could not correct the box.
    EXPECT_TRUE(CustomBoxAccepts("ab", QChar(8)));
    EXPECT_FALSE(CustomBoxAccepts("ab", 'a'));
    EXPECT_FALSE(CustomBoxAccepts("ab", ' '));
}

TEST(PlayTexts, NumberTextsUnderBothSeparators)
{
    struct Grouped {
        int value;
        const char* dot;
        const char* apostrophe;
    };
    // Zero gives an empty text, not "0". The smallest int is written as a subtraction because
    // 2147483648 does not fit an int; it also has no positive int counterpart, so the grouping
    // must cope with it.
    for (const Grouped g :
         {Grouped{0, "", ""}, Grouped{-25, "-25", "-25"}, Grouped{999, "999", "999"}, Grouped{1000, "1.000", "1'000"},
          Grouped{-1234567, "-1.234.567", "-1'234'567"}, Grouped{2147483647, "2.147.483.647", "2'147'483'647"},
          Grouped{-2147483647 - 1, "-2.147.483.648", "-2'147'483'648"}}) {
        EXPECT_EQ(FormatGrouped(g.value, "."), g.dot);
        EXPECT_EQ(FormatGrouped(g.value, "'"), g.apostrophe);
    }
    struct Minutes {
        int value;
        const char* comma;
        const char* dot;
    };
    // Each step is worth two and a half minutes, with one decimal shown even when it is zero: 3
    // gives 7.5 and 4 gives 10.0.
    for (const Minutes m : {Minutes{1, "2,5 min", "2.5 min"}, Minutes{2, "5,0 min", "5.0 min"},
                            Minutes{3, "7,5 min", "7.5 min"}, Minutes{4, "10,0 min", "10.0 min"}}) {
        EXPECT_EQ(FormatMinutes(m.value, ","), m.comma);
        EXPECT_EQ(FormatMinutes(m.value, "."), m.dot);
    }
    EXPECT_EQ(FormatPercent(-2), "-2 %");
}

TEST(PlayTexts, LanguageFileTextsAndItalianDefaults)
{
    // Without a lookup function the Italian texts built into the program are used.
    const PlayTexts italian = LoadPlayTexts({});
    EXPECT_EQ(italian.PlayMessages[PlayMessageTrainingStarts], " Inizio allenamento");
    EXPECT_EQ(italian.lblVelocita, QString::fromUtf8("Velocità  < min - max >"));

    const QHash<QString, QString> file{{"0301", "Game"}, {"0302", "Speed"}, {"0309", "Game over"}};
    // QHash::value returns an empty string for an absent key, and the loader passes that on
    // instead of falling back to Italian.
    const PlayTexts t = LoadPlayTexts([&](const QString& key) { return file.value(key); });
    EXPECT_EQ(t.lblGioco, "Game");
    // Key 0301 feeds both the label and the round message.
    EXPECT_EQ(t.PlayMessages[PlayMessageRound], "Game");
    EXPECT_EQ(t.lblVelocita, "Speed <min - max>");
    EXPECT_EQ(t.PlayMessages[PlayMessageGameOver], "Game over");
    EXPECT_EQ(t.PlayMessages[PlayMessageCustomTooShort], "");  // a missing key gives an empty text
    EXPECT_EQ(t.cmdExit, "");
}

TEST(PlayLayout, PlayAreaAndBottomBarAreCentredTogether)
{
    struct Case {
        QSize screen;
        bool large;
        QRect play;
        int fontSize;
    };
    // The play area and the 80-pixel bar are centred as one block: (1024 - 880) / 2 = 72 across
    // and (768 - 550 - 80) / 2 = 69 down. Halves round down, so (800 - 755) / 2 gives 22.
    for (const Case c :
         {Case{{1024, 768}, true, {72, 69, 880, 550}, 36}, Case{{800, 600}, false, {22, 30, 755, 460}, 28}}) {
        const PlayLayout l = ComputePlayLayout(c.screen, c.large, true);
        EXPECT_EQ(l.PicPlay, c.play);
        EXPECT_EQ(l.FontSize, c.fontSize);
        // QRect::bottom() is the last row inside, so one more is the first row below the play
        // area: 69 + 550 = 619.
        EXPECT_EQ(l.picBottom, QRect(c.play.left(), c.play.bottom() + 1, c.play.width(), 80));
        EXPECT_EQ(l.lblMessage.top(), c.play.height() - 40);
        EXPECT_EQ(l.picLevel, QRect((c.play.width() - 710) / 2, (c.play.height() - 237) / 2, 710, 237));
        EXPECT_EQ(l.GuideLines[0].x1(), c.play.left() + 26);
        EXPECT_EQ(l.GuideLines[1].x1(), c.play.right() + 1 - 26);
        EXPECT_EQ(l.GuideLines[3].y1(), c.play.top() + c.play.height() + 80 - 26);
        EXPECT_EQ(l.GuideLines[2].x2(), c.screen.width());
        EXPECT_EQ(l.cmdNuovo.left(), c.play.width() - l.cmdExit.width() - 15);
    }
    // Without a user the total moves to the left edge of the display.
    const PlayLayout anonymous = ComputePlayLayout({800, 600}, false, false);
    EXPECT_FALSE(anonymous.WinnerShown);
    EXPECT_EQ(anonymous.lblTotal.left(), 10);
    const PlayLayout named = ComputePlayLayout({800, 600}, false, true);
    EXPECT_EQ(named.lblTotal.right() + 1, named.lblPunti.left() - 10);
}
