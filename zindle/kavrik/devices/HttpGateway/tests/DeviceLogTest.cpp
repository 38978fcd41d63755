// The time-stamped log of the gateway devices and the quoting of reply bodies in log lines.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DeviceLog.h"

namespace httpgateway {
namespace {

// Fills the log one line past its limit and reads it back through joined(), so the format of a
// stamp, the limit and the order from oldest to newest are checked together.
TEST(DeviceLogTest, LinesAreStampedAndTheNewest100Kept) {
  DeviceLog log;
  EXPECT_EQ(log.joined(), QString());
  const QString first = log.add(QStringLiteral("line 1"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d \\| line 1$"))
                  .match(first)
                  .hasMatch())
      << first.toStdString();
  for (int i = 2; i <= 101; ++i) {
    log.add(QStringLiteral("line %1").arg(i));
  }
  EXPECT_EQ(log.size(), 100);
  const QStringList lines = log.joined().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 100);
  EXPECT_TRUE(lines.first().endsWith(QStringLiteral("| line 2")));
  EXPECT_TRUE(lines.last().endsWith(QStringLiteral("| line 101")));
}

TEST(DeviceLogTest, BodiesAreQuotedUpTo4KiB) {
  EXPECT_EQ(quoteBody("{\"a\": 1}"), QStringLiteral("{\"a\": 1}"));
  const QByteArray big(10000, 'x');
  const QString quoted = quoteBody(big);
  EXPECT_TRUE(quoted.startsWith(QString(4096, QLatin1Char('x'))));
  // 4096 in a row but not 4097 pins the cut to the exact byte.
  EXPECT_FALSE(quoted.contains(QString(4097, QLatin1Char('x'))));
  EXPECT_TRUE(quoted.contains(QStringLiteral("10000 bytes")));
}

} // namespace
} // namespace httpgateway
