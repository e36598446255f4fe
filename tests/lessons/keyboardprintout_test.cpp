#include <gtest/gtest.h>

#include "lessons/keyboardprintout.h"

namespace {

TEST(KeyboardPrintout, TextsFromTheMessageTable)
{
    MainWindowTexts t;
    t.LoadDefaultTexts(0);
    EXPECT_EQ(printout::Question(t.MessageTable),
              QStringLiteral("Vuoi stampare la tastiera di Tastivia?\n"
                             "(la tastiera verrà stampata esattamente come la vedi in questo momento)"));
    // Language-file texts arrive without their trailing blank; the question keeps its words apart.
    MainWindowTexts german;
    german.LoadLanguageTexts(
        [](const QString& key) {
            return key == QLatin1String("0029") ? QStringLiteral("Druck der Tastatur von") : QStringLiteral("x");
        },
        0);
    EXPECT_TRUE(
        printout::Question(german.MessageTable).startsWith(QStringLiteral("Druck der Tastatur von Tastivia?\n")));
    EXPECT_EQ(printout::CaptionText(t.MessageTable, 0), QStringLiteral("Tastiera svizzera  (0807 D)   "));
    EXPECT_EQ(printout::CaptionText(t.MessageTable, 1), QStringLiteral("Tastiera svizzera  (100C FR)   "));
    // Any layout but Swiss German is printed as the French one.
    EXPECT_EQ(printout::LayoutCode(7), QStringLiteral(" (100C FR)   "));
    EXPECT_EQ(printout::CreditLine(QStringLiteral("x")), QStringLiteral("          Tastivia - x"));
}

}  // namespace
