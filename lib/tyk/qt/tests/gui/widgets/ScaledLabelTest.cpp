/*
 * Checks that a ScaledLabel, once shown, uses a font whose single-line text fits the label, with
 * 32 pixels as the ceiling and 1 as the floor.
 */
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/ScaledLabel.h"

using tyk::qt::gui::widgets::ScaledLabel;

namespace {

TEST(ScaledLabelTest, FontShrinksUntilTheTextFits) {
  ScaledLabel label(QStringLiteral("Battery low"));
  EXPECT_EQ(label.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_TRUE(label.hasScaledContents());
  // One label goes through all three sizes, so the font must also follow a resize while visible;
  // 80 presses on the width, 12 on the height.
  for (const QSize size : {QSize(400, 40), QSize(80, 40), QSize(400, 12)}) {
    label.resize(size);
    label.show();
    const QSize needed = QFontMetrics(label.font()).size(Qt::TextSingleLine, label.text());
    EXPECT_LE(needed.height(), size.height()) << size.width() << "x" << size.height();
    EXPECT_LE(needed.width(), size.width()) << size.width() << "x" << size.height();
    EXPECT_LE(label.font().pixelSize(), 32);
  }
}

TEST(ScaledLabelTest, TooSmallForAnyTextKeepsPixelSizeOne) {
  ScaledLabel label(QStringLiteral("A long caption that never fits"));
  label.resize(2, 2);
  label.show();
  EXPECT_EQ(label.font().pixelSize(), 1);
}

} // namespace
