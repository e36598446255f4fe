/*
 * Shows that a test program links against QtCore and runs.
 */
#include <gtest/gtest.h>

#include <QString>

TEST(Build, QtCoreLinks)
{
    EXPECT_EQ(QString::number(595.276, 'f', 3), QStringLiteral("595.276"));
}
