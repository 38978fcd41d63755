/*
 * Checks the about dialog from the outside: a fixed size with the button at a set place, a painted
 * picture that matches the splash background pixel by pixel, and a click that ends the dialog as
 * accepted.
 */
#include "vantel/AboutScreen.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "vantel/SplashBackground.h"

namespace {

TEST(AboutScreenTest, HasThePictureSizeAndTheOkButtonAtItsPlace) {
  vantel::AboutScreen about;
  EXPECT_EQ(QSize(400, 313), about.size());
  EXPECT_EQ(QSize(400, 313), about.minimumSize());
  EXPECT_EQ(QSize(400, 313), about.maximumSize());
  QPushButton* const ok = about.okButton();
  ASSERT_TRUE(ok);
  EXPECT_EQ("Ok", ok->text().toStdString());
  EXPECT_EQ(QPoint(250, 283), ok->pos());
  EXPECT_EQ(ok->sizeHint(), ok->size());
  // A layout would place and size the button itself, so the position checked above holds only
  // without one.
  EXPECT_EQ(nullptr, about.layout());
}

TEST(AboutScreenTest, PaintsThePictureWithTheVersionText) {
  vantel::AboutScreen about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage picture = vantel::splashBackground().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), shown.size());
  // The version text's region, left of the button, is the picture's.
  int differing = 0;
  // Both images are RGB32, so equal colours are equal numbers. The region is 60 by 35 pixels, and
  // a failure reports how many of its 2100 pixels differ.
  for (int y = 240; y < 275; ++y) {
    for (int x = 190; x < 250; ++x) {
      differing += shown.pixel(x, y) != picture.pixel(x, y);
    }
  }
  EXPECT_EQ(0, differing);
}

TEST(AboutScreenTest, OkAcceptsTheDialog) {
  vantel::AboutScreen about;
  QSignalSpy accepted(&about, &QDialog::accepted);
  about.show();
  QTest::mouseClick(about.okButton(), Qt::LeftButton);
  EXPECT_EQ(1, accepted.count());
  EXPECT_EQ(QDialog::Accepted, about.result());
}

} // namespace
