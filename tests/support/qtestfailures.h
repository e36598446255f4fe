#pragma once
// Qt's test macros report to gtest: included into every window test (tests/CMakeLists.txt).
// Outside QTest::qExec a failed QVERIFY or QCOMPARE only returns from the test, which then
// passes; here each one is a fatal gtest failure, and so is every QTRY_* built on them.

#include <QTest>
#include <gtest/gtest.h>

#undef QVERIFY
#define QVERIFY(statement)                                                                     \
    do {                                                                                       \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__, __LINE__)) \
            GTEST_FAIL_AT(__FILE__, __LINE__) << "QVERIFY(" #statement ")";                    \
    } while (false)

#undef QVERIFY2
#define QVERIFY2(statement, description)                                                                              \
    do {                                                                                                              \
        const bool qtestfailures_ok = static_cast<bool>(statement);                                                   \
        if (!QTest::qVerify(qtestfailures_ok, #statement, static_cast<const char*>(description), __FILE__, __LINE__)) \
            GTEST_FAIL_AT(__FILE__, __LINE__) << "QVERIFY2(" #statement "): " << (description);                       \
    } while (false)

#undef QCOMPARE
#define QCOMPARE(actual, expected)                                                       \
    do {                                                                                 \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))  \
            GTEST_FAIL_AT(__FILE__, __LINE__) << "QCOMPARE(" #actual ", " #expected ")"; \
    } while (false)

#undef QFAIL
#define QFAIL(message)                                                       \
    do {                                                                     \
        QTest::qFail(static_cast<const char*>(message), __FILE__, __LINE__); \
        GTEST_FAIL_AT(__FILE__, __LINE__) << (message);                      \
    } while (false)
