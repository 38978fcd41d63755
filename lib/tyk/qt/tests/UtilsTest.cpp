/*
 * Checks the packing of version strings into one integer and the UTF-8 round trip of a text.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "tyk/qt/Utils.h"

namespace {

TEST(UtilsTest, VersionNumbers) {
  EXPECT_EQ(tyk::qt::versionNumber(QStringLiteral("5.12.8")), (5 << 16) | (12 << 8) | 8);
  EXPECT_EQ(tyk::qt::versionNumber(QStringLiteral("5.12")), (5 << 16) | (12 << 8));
  // The part that is not a number counts as 0 and the 3 keeps its place: 0x050003.
  EXPECT_EQ(tyk::qt::versionNumber(QStringLiteral("5.x.3")), (5 << 16) | 3);
  EXPECT_EQ(tyk::qt::versionNumber(QString()), 0);
  EXPECT_EQ(tyk::qt::qtVersion(), QT_VERSION);
}

TEST(UtilsTest, Utf8MovesKeepTheText) {
  const QString text = QString::fromUtf8("Grüße");
  // Split because the e would be read as another hex digit of \x9F.
  EXPECT_EQ(tyk::qt::textToUtf8(text), QByteArray("Gr\xC3\xBC\xC3\x9F"
                                                  "e"));
  EXPECT_EQ(tyk::qt::utf8ToText(tyk::qt::textToUtf8(text)), text);
}

} // namespace
