#ifndef TYK_QT_TESTS_WAITFOR_H
#define TYK_QT_TESTS_WAITFOR_H

// Waiting checks for GoogleTest programs with Qt widgets. QtTest's QTRY_* macros report a timeout
// to QtTest's own result log, which GoogleTest never reads, and return from the test body: the
// case passes with the rest of it skipped. These wait the same way (processing events, 5 s or the
// given milliseconds) and fail the GoogleTest case, stopping it as an ASSERT does.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#define ASSERT_WAIT_TRUE_FOR(condition, milliseconds)                                                   \
  ASSERT_TRUE(QTest::qWaitFor([&]() { return static_cast<bool>(condition); }, milliseconds))            \
      << "still false after " << (milliseconds) << " ms: " #condition

#define ASSERT_WAIT_TRUE(condition) ASSERT_WAIT_TRUE_FOR(condition, 5000)

// The comparison is repeated after the wait so that a failure shows both values; a pair that
// matched within the time and differs again is told apart from one that never matched.
#define ASSERT_WAIT_EQ_FOR(actual, expected, milliseconds)                                              \
  do {                                                                                                  \
    const bool tykWaitMatched = QTest::qWaitFor([&]() { return (actual) == (expected); }, milliseconds); \
    ASSERT_EQ(actual, expected) << (tykWaitMatched ? "changed again after matching within "             \
                                                   : "still different after ")                          \
                                << (milliseconds) << " ms";                                             \
  } while (false)

#define ASSERT_WAIT_EQ(actual, expected) ASSERT_WAIT_EQ_FOR(actual, expected, 5000)

#endif
