#pragma once
// Qt's test macros report to gtest: included into every window test (tests/CMakeLists.txt).
// Outside QTest::qExec a failed QVERIFY or QCOMPARE only returns from the test, which then
// passes; here each one is a fatal gtest failure that ends the function it is in, as ASSERT_*
// does, and so is every QTRY_* built on them.

#include <QTest>
#include <gtest/gtest.h>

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

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                                \
    do {                                                                                          \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))           \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << "QCOMPARE(" #actual ", " #expected ")"; \
    } while (false)

// QCOMPARE_EQ, QCOMPARE_LT, ... and the QTRY_COMPARE_EQ, ... built on them.
#undef QCOMPARE_OP_IMPL
#define QCOMPARE_OP_IMPL(lhs, rhs, op, opId)                                                                          \
    do {                                                                                                              \
        if (![](auto&& qt_lhs_arg, auto&& qt_rhs_arg) {                                                               \
                return QTest::reportResult(                                                                           \
                    std::forward<decltype(qt_lhs_arg)>(qt_lhs_arg) op std::forward<decltype(qt_rhs_arg)>(qt_rhs_arg), \
                    [&qt_lhs_arg] { return QTest::toString(qt_lhs_arg); },                                            \
                    [&qt_rhs_arg] { return QTest::toString(qt_rhs_arg); }, #lhs, #rhs,                                \
                    QTest::ComparisonOperation::opId, __FILE__, __LINE__);                                            \
            }(lhs, rhs))                                                                                              \
            QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << "QCOMPARE(" #lhs " " #op " " #rhs ")";                      \
    } while (false)

#undef QFAIL
#define QFAIL(message)                                                       \
    do {                                                                     \
        QTest::qFail(static_cast<const char*>(message), __FILE__, __LINE__); \
        QTESTFAILURES_FATAL_AT(__FILE__, __LINE__) << (message);             \
    } while (false)
