#pragma once
// Qt's test macros report to gtest: included into every window test (tests/CMakeLists.txt).
// Outside QTest::qExec a failed QVERIFY or QCOMPARE only returns from the test, which then
// passes; here each one is a fatal gtest failure that ends the function it is in, as ASSERT_*
// does, and so is every QTRY_* built on them. A failed comparison shows both values.

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qtestfailures {

// A compared value as Qt's own failure message shows it: through QTest::toString, or the
// toString of the value's own namespace.
template <typename T>
std::string Shown(const T& value)
{
    using QTest::toString;
    const std::unique_ptr<char[]> text(toString(value));
    return text ? std::string(text.get()) : std::string("(no text form)");
}

// The two values of a failed comparison, one a line, as Qt lists them.
template <typename A, typename B>
std::string Values(const char* firstLabel, const char* firstExpression, const A& first, const char* secondLabel,
                   const char* secondExpression, const B& second)
{
    return std::string("\n   ") + firstLabel + " (" + firstExpression + "): " + Shown(first) + "\n   " + secondLabel +
           " (" + secondExpression + "): " + Shown(second);
}

}  // namespace qtestfailures

// Records a fatal failure at the check's line and returns from the enclosing function.
#define QTESTFAILURES_FATAL_AT(file, line) \
    return GTEST_MESSAGE_AT_(file, line, "Failed", ::testing::TestPartResult::kFatalFailure)

#undef QVERIFY
#define QVERIFY(statement)                                                                     \
    do {                                                                                       \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__)) \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << "QVERIFY(" #statement ")";           \
    } while (false)

#undef QVERIFY2
#define QVERIFY2(statement, description)                                                                              \
    do {                                                                                                              \
        const bool qtestfailures_ok = static_cast<bool>(statement);                                                   \
        if (!QTest::qVerify(qtestfailures_ok, #statement, static_cast<const char*>(description), __FILE__, __LINE__)) \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << "QVERIFY2(" #statement "): " << (description);              \
    } while (false)

// Each side is evaluated once; a failure shows both values.
#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                                     \
    do {                                                                                                               \
        std::string qtestfailures_values;                                                                              \
        if (![&qtestfailures_values](auto&& qt_actual_arg, auto&& qt_expected_arg) {                                   \
                if (QTest::qCompare(qt_actual_arg, qt_expected_arg, #actual, #expected, __FILE__, __LINE__))           \
                    return true;                                                                                       \
                qtestfailures_values =                                                                                 \
                    qtestfailures::Values("Actual  ", #actual, qt_actual_arg, "Expected", #expected, qt_expected_arg); \
                return false;                                                                                          \
            }(actual, expected))                                                                                       \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__)                                                                 \
                << "QCOMPARE(" #actual ", " #expected ")" << qtestfailures_values;                                     \
    } while (false)

// QCOMPARE_EQ, QCOMPARE_LT, ... and the QTRY_COMPARE_EQ, ... built on them.
#undef QCOMPARE_OP_IMPL
#define QCOMPARE_OP_IMPL(lhs, rhs, op, opId)                                                                        \
    do {                                                                                                            \
        std::string qtestfailures_values;                                                                           \
        if (![&qtestfailures_values](auto&& qt_lhs_arg, auto&& qt_rhs_arg) {                                        \
                if (QTest::reportResult(                                                                            \
                        std::forward<decltype(qt_lhs_arg)>(qt_lhs_arg)                                              \
                            op std::forward<decltype(qt_rhs_arg)>(qt_rhs_arg),                                      \
                        [&qt_lhs_arg] { return QTest::toString(qt_lhs_arg); },                                      \
                        [&qt_rhs_arg] { return QTest::toString(qt_rhs_arg); }, #lhs, #rhs,                          \
                        QTest::ComparisonOperation::opId, __FILE__, __LINE__))                                      \
                    return true;                                                                                    \
                qtestfailures_values = qtestfailures::Values("Left ", #lhs, qt_lhs_arg, "Right", #rhs, qt_rhs_arg); \
                return false;                                                                                       \
            }(lhs, rhs))                                                                                            \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__)                                                              \
                << "QCOMPARE(" #lhs " " #op " " #rhs ")" << qtestfailures_values;                                   \
    } while (false)

#undef QFAIL
#define QFAIL(message)                                                       \
    do {                                                                     \
        QTest::qFail(static_cast<const char*>(message), __FILE__, __LINE__); \
        QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << (message);             \
    } while (false)
