/*
 * Checks the built-in practice sentences against the rules of their levels. Numbers 1 to 15, 16 to
 * 30 and 31 to 45 form three levels, each with its own bounds on length, form and characters. The
 * last test looks the characters up in the key table, which BuildKeyTable keeps in the shared
 * modClavo, so it resets that object when done.
 */
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/modclavo.h"
#include "lessons/builtinsentences.h"
#include "lessons/keytable.h"

namespace {

QSet<QChar> charSet(const QString& chars)
{
    QSet<QChar> s;
    for (QChar c : chars)
        s.insert(c);
    return s;
}

// Constants of one file are initialised from top to bottom, so this must stay above the sets built
// from it.
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
// Characters each level may use (all of them typeable on both Swiss layouts).
const QSet<QChar> kLevel1 = charSet(QStringLiteral("abcdefghilmnopqrstuvz "));
const QSet<QChar> kLevel2 = charSet(kLetters + QStringLiteral(" àèéò.,:!'"));
// CR and LF are not in this set, so a two-line sentence has to be split before it is checked.
const QSet<QChar> kLevel3 = charSet(kLetters + QStringLiteral(" àèéò.,:!'0123456789ì\"#$%()+-/;=?£@"));

// An EXPECT per character lets one run report every wrong character; the number serves only the
// message.
void expectOnly(const QString& text, const QSet<QChar>& allowed, int number)
{
    for (QChar c : text)
        EXPECT_TRUE(allowed.contains(c)) << "sentence " << number << " holds '" << QString(c).toStdString() << "'";
}

}  // namespace

TEST(BuiltInSentences, NumbersOutsideTheTableGiveEmptyText)
{
    // 0 and 46 lie just outside the table's two ends.
    for (int n : {0, 46, -1, 1000})
        EXPECT_TRUE(BuiltInSentence(n).isEmpty()) << n;
    EXPECT_FALSE(BuiltInSentence(1).isEmpty());
    EXPECT_FALSE(BuiltInSentence(45).isEmpty());
}

TEST(BuiltInSentences, KeepsTheThreeExamples)
{
    EXPECT_EQ(BuiltInSentence(1), QStringLiteral("domani vorrei andare a scuola con la bicicletta"));
    EXPECT_EQ(BuiltInSentence(17), QStringLiteral("La mamma è a casa a preparare il pranzo."));
    EXPECT_EQ(BuiltInSentence(34),
              QStringLiteral("Questa è un'addizione: 35 + 75 = 110. Questa è una sottrazione: 47 - 29 = 18.\r\n"
                             "Facile l'aritmetica, vero?"));
}

TEST(BuiltInSentences, LevelOneIsOneLowerCaseLineOf36To57)
{
    for (int n = 1; n <= 15; ++n) {
        const QString s = BuiltInSentence(n);
        EXPECT_GE(s.size(), 36) << n;
        EXPECT_LE(s.size(), 57) << n;
        expectOnly(s, kLevel1, n);
    }
}

TEST(BuiltInSentences, LevelTwoIsOneSentenceOf40To65)
{
    for (int n = 16; n <= 30; ++n) {
        const QString s = BuiltInSentence(n);
        EXPECT_GE(s.size(), 40) << n;
        EXPECT_LE(s.size(), 65) << n;
        EXPECT_TRUE(s.front().isUpper()) << n;
        EXPECT_TRUE(s.back() == QLatin1Char('.') || s.back() == QLatin1Char('!')) << n;
        expectOnly(s, kLevel2, n);
    }
}

TEST(BuiltInSentences, LevelThreeIsTwoLinesJoinedByCrLf)
{
    for (int n = 31; n <= 45; ++n) {
        const QString s = BuiltInSentence(n);
        // One pair, one CR and one LF together prove that neither character also occurs alone.
        EXPECT_EQ(s.count(QStringLiteral("\r\n")), 1) << n;
        EXPECT_EQ(s.count(QLatin1Char('\r')), 1) << n;
        EXPECT_EQ(s.count(QLatin1Char('\n')), 1) << n;
        const QStringList lines = s.split(QStringLiteral("\r\n"));
        // Must stop the test here, as lines[1] below would otherwise be read out of range.
        ASSERT_EQ(lines.size(), 2) << n;
        EXPECT_GE(lines[0].size(), 56) << n;
        EXPECT_LE(lines[0].size(), 87) << n;
        EXPECT_GE(lines[1].size(), 9) << n;
        EXPECT_LE(lines[1].size(), 41) << n;
        expectOnly(lines[0] + lines[1], kLevel3, n);
    }
}

TEST(BuiltInSentences, AllFortyFiveAreDistinct)
{
    QSet<QString> seen;
    for (int n = 1; n <= BuiltInSentenceCount; ++n)
        seen.insert(BuiltInSentence(n));
    // The set drops duplicates, so two equal sentences would leave 44 instead of 45.
    EXPECT_EQ(seen.size(), BuiltInSentenceCount);
}

TEST(BuiltInSentences, EveryCharacterIsInTheKeyTableOfBothLayouts)
{
    for (int layout : {SwissGerman, SwissFrench}) {
        // The table holds one layout at a time and has to be rebuilt before the lookups for the
        // next.
        BuildKeyTable(layout);
        for (int n = 1; n <= BuiltInSentenceCount; ++n)
            for (QChar c : BuiltInSentence(n)) {
                if (c == QLatin1Char('\n'))
                    continue;  // the LF after CR is never typed
                // A negative index means not found. The CR is not skipped, so the table needs an
                // entry for it too.
                EXPECT_GE(FindKeyEntry(c), 0)
                    << "layout " << layout << " sentence " << n << " '" << QString(c).toStdString() << "'";
            }
    }
    modClavo.reset();
}
