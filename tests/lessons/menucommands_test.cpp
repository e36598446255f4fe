/*
 * Checks the menu helpers by value, without opening a window: the colour theme that follows a
 * given one, the remaining-time text of a pause, and the balloon texts. The first two run through
 * tables of inputs and expected results. The balloon texts are loaded once from defaults and once
 * through a reader that echoes its key, so a swapped key shows up as a wrong string.
 */
#include <gtest/gtest.h>

#include "lessons/balloontexts.h"
#include "lessons/menucommands.h"

using namespace menucommands;

TEST(MenuCommands, ThemeCycle)
{
    // Themes run from 0 to 10; 10 wraps to 0, and out-of-range values such as 12 or -1 also land
    // on 0.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 10}, {10, 0}, {12, 0}, {-1, 0}};
    for (auto [from, to] : cases)
        EXPECT_EQ(NextColorTheme(from), to) << from;
}

TEST(MenuCommands, PauseMinutesCountUntypedCharacters)
{
    const QString text5200(5200, QLatin1Char('a'));
    struct Case {
        QString text;
        int typed;
        const char* minutes;
    };
    // The expected values fit 260 characters per minute: (5200 - 1300) / 260 = 15, while 100
    // characters left give about 0.4, shown as "< 1".
    const Case cases[] = {
        {text5200, 1300, "15"},
        {text5200, 5100, "< 1"},
        {text5200, 0, "20"},
        {text5200, 6000, "< 1"},                   // more keys than characters: never below 0
        {QString(390, QLatin1Char('x')), 0, "2"},  // 1.5 to even
        {QString(650, QLatin1Char('x')), 0, "2"},  // 2.5 to even
        // 520 characters of two UTF-8 bytes each are 2 minutes, not 4.
        {QString(520, QChar(0x00E8)), 0, "2"},
        // A character outside the BMP counts once.
        {QString::fromUcs4(std::u32string(520, U'\U0001F600').c_str()), 0, "2"},
    };
    // On failure the size printed is in UTF-16 units, so the 520 emoji show as 1040.
    for (const Case& c : cases)
        EXPECT_EQ(PauseMinutesText(c.text, c.typed), QString::fromLatin1(c.minutes)) << c.text.size() << "/" << c.typed;
}

TEST(MenuCommands, PauseMessageText)
{
    const QString text(5200, QLatin1Char('a'));
    EXPECT_EQ(PauseMessage(true, text, 1300, QStringLiteral("Mancano circa"), QStringLiteral("minuti"),
                           QStringLiteral("Pausa")),
              QStringLiteral("Mancano circa 15 minuti\nPausa"));
    // With false the time line and its line break are dropped, leaving just the last argument.
    EXPECT_EQ(PauseMessage(false, text, 1300, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("Pausa")),
              QStringLiteral("Pausa"));
}

TEST(BalloonTexts, DefaultsAndCrossedKeys)
{
    const BalloonTexts d = LoadBalloonTexts(false, {});
    EXPECT_EQ(d.sourceTitle, QStringLiteral("Esercitazioni e corsi"));
    EXPECT_EQ(d.source[2], QStringLiteral("Consente di esercitarsi utilizzando degli esercizi personalizzati"));
    EXPECT_EQ(d.source[3], QStringLiteral("Consente di esercitarsi utilizzando dei comuni file di testo"));
    EXPECT_EQ(d.levelTitle, QStringLiteral("Livello di difficoltà"));

    // Each text shows the key it was read with; a missing key would give "".
    const BalloonTexts f = LoadBalloonTexts(true, [](const QString& key) { return QStringLiteral("k") + key; });
    EXPECT_EQ(f.levelTitle, QStringLiteral("k0034"));
    EXPECT_EQ(f.level, (std::array<QString, 2>{QStringLiteral("k0170"), QStringLiteral("k0171")}));
    EXPECT_EQ(f.sourceTitle, QStringLiteral("k0172"));
    // Keys 0175 and 0176 are crossed: index 2 takes 0176 and index 3 takes 0175, so reading them
    // in sequence would swap two descriptions.
    EXPECT_EQ(f.source,
              (std::array<QString, 5>{QStringLiteral("k0173"), QStringLiteral("k0174"), QStringLiteral("k0176"),
                                      QStringLiteral("k0175"), QStringLiteral("k0177")}));
}
