// Qt's test macros in a gtest: a failed check fails the test and ends it at its line.

#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// A QTRY_* with no time to wait checks its condition once.
constexpr int CheckedOnce = 0;

// Set by the line after a check; stays false when the check ended its test.
bool reached = false;

// Counts the evaluations of a compared expression.
int evaluated = 0;

struct Check {
    const char* failure;  // part of the failure's message
    void (*run)();
};

const Check FailedChecks[] = {
    {"QVERIFY(1 + 1 == 3)",
     [] {
         QVERIFY(1 + 1 == 3);
         reached = true;
     }},
    {"QVERIFY2(false): why",
     [] {
         QVERIFY2(false, "why");
         reached = true;
     }},
    {"QCOMPARE(2, 3)\n   Actual   (2): 2\n   Expected (3): 3",
     [] {
         QCOMPARE(2, 3);
         reached = true;
     }},
    // Each side is evaluated once: the value shown is the one compared.
    {"QCOMPARE(++evaluated, 2)\n   Actual   (++evaluated): 1\n   Expected (2): 2",
     [] {
         evaluated = 0;
         QCOMPARE(++evaluated, 2);
         reached = true;
     }},
    {"QCOMPARE(QStringList{\"a\"}, QStringList({\"a\", \"b\"}))\n   Actual   (QStringList{\"a\"}): QList(\"a\")\n"
     "   Expected (QStringList({\"a\", \"b\"})): QList(\"a\", \"b\")",
     [] {
         QCOMPARE(QStringList{"a"}, QStringList({"a", "b"}));
         reached = true;
     }},
    {"QCOMPARE(2 > 3)\n   Left  (2): 2\n   Right (3): 3",
     [] {
         QCOMPARE_GT(2, 3);
         reached = true;
     }},
    {"QFAIL here",
     [] {
         QFAIL("QFAIL here");
         reached = true;
     }},
    {"QVERIFY(false)",
     [] {
         QTRY_VERIFY_WITH_TIMEOUT(false, CheckedOnce);
         reached = true;
     }},
    {"QCOMPARE(QString(\"a\"), QString(\"b\"))\n   Actual   (QString(\"a\")): \"a\"\n   Expected (QString(\"b\")): "
     "\"b\"",
     [] {
         QTRY_COMPARE_WITH_TIMEOUT(QString("a"), QString("b"), CheckedOnce);
         reached = true;
     }},
};

// The case EXPECT_FATAL_FAILURE runs: its statement sees no local variable.
int current = 0;

TEST(QtTestFailures, AFailedCheckFailsItsTestAndEndsIt)
{
    for (current = 0; current < int(std::size(FailedChecks)); ++current) {
        reached = false;
        EXPECT_FATAL_FAILURE(FailedChecks[current].run(), FailedChecks[current].failure);
        EXPECT_FALSE(reached) << FailedChecks[current].failure;
    }
}

TEST(QtTestFailures, APassedCheckGoesOn)
{
    reached = false;
    [] {
        QVERIFY(true);
        QCOMPARE(2, 2);
        QCOMPARE_LT(2, 3);
        QTRY_VERIFY_WITH_TIMEOUT(true, CheckedOnce);
        reached = true;
    }();
    EXPECT_TRUE(reached);
}

}  // namespace
