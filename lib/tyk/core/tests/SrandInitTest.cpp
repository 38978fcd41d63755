// Seeding Qt's generator from the clock: the sequence equals the one seeded with the current
// second.
#include <QDateTime>
#include <QtGlobal>
#include <gtest/gtest.h>

#include "tyk/core/SrandInit.h"

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST(SrandInitTest, SeedsWithTheCurrentSecond) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    tyk::core::srandInit();
    const int first = qrand();
    const int second = qrand();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    if (before != after) {
      continue; // the second turned meanwhile
    }
    qsrand(static_cast<uint>(before));
    EXPECT_EQ(first, qrand());
    EXPECT_EQ(second, qrand());
    return;
  }
  FAIL() << "the clock turned its second during every attempt";
}
#pragma GCC diagnostic pop

} // namespace
