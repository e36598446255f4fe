/*
 * Checks the tooltip data on its own, without a window: the defaults, how setters adjust their
 * input, and the list of tools keyed by number. A refused registration returns false and leaves
 * what was stored.
 */
#include <gtest/gtest.h>

#include "app/tooltipmodel.h"

TEST(TooltipModel, DefaultsAndReadBack)
{
    TooltipModel m;
    EXPECT_EQ(m.title(), QStringLiteral(" "));
    EXPECT_EQ(m.icon(), TooltipModel::IconNone);
    EXPECT_EQ(m.delayTime(), 500);
    EXPECT_EQ(m.visibleTime(), 20000);
    EXPECT_EQ(m.toolCount(), 0);
    EXPECT_EQ(m.maxTipWidth(), 0);

    m.setTitle(QString());
    EXPECT_EQ(m.title(), QStringLiteral(" "));
    m.setTitle(QStringLiteral("Livello"));
    EXPECT_EQ(m.title(), QStringLiteral("Livello"));
    m.setForeColor(0x0000FF);
    m.setBackColor(0x12345678);  // only the colour bytes are kept
    EXPECT_EQ(m.foreColor(), 0x0000FFu);
    EXPECT_EQ(m.backColor(), 0x345678u);

    for (int w : {0, -1, -300}) {
        // A width is set first, so that 0 afterwards proves the reset and not the default.
        m.setMaxTipWidth(200);
        m.setMaxTipWidth(w);
        EXPECT_EQ(m.maxTipWidth(), 0) << w;
    }
    m.setMaxTipWidth(1);
    EXPECT_EQ(m.maxTipWidth(), 1);
}

TEST(TooltipModel, ToolsAreRegisteredOnce)
{
    TooltipModel m;
    EXPECT_TRUE(m.addTool(1, QStringLiteral("primo")));
    EXPECT_FALSE(m.addTool(1, QStringLiteral("secondo testo")));
    EXPECT_FALSE(m.addTool(0, QStringLiteral("no control")));
    EXPECT_EQ(m.toolCount(), 1);
    EXPECT_EQ(m.toolText(1), QStringLiteral("primo"));
    // One more than the longest text: primo has 5 characters, and the refused 13-character text
    // does not count.
    EXPECT_EQ(m.longestText(), 6);

    EXPECT_TRUE(m.setToolText(1, QStringLiteral("nuovo testo")));
    EXPECT_EQ(m.toolText(1), QStringLiteral("nuovo testo"));
    EXPECT_EQ(m.longestText(), 12);
    EXPECT_FALSE(m.setToolText(2, QStringLiteral("x")));
    EXPECT_EQ(m.toolText(2), QString());

    EXPECT_TRUE(m.addTool(2, QStringLiteral("b")));
    EXPECT_TRUE(m.removeTool(1));
    EXPECT_FALSE(m.removeTool(1));
    EXPECT_EQ(m.toolCount(), 1);
    // Removing the first tool closes the gap, so the second moves to index 0.
    EXPECT_EQ(m.toolAt(0), 2u);
}
