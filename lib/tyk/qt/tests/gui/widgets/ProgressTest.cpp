/*
 * Checks the progress widget through its child labels, button and timer. The pictures are static
 * and shared by all instances, and the timer moves from one to the next only while the widget is
 * visible. Title and cancel button exist only if asked for at construction.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/Progress.h"

using tyk::qt::gui::widgets::Progress;

namespace {

// Returns the cache key of the picture on show, or 0 if there is none. Copies of a pixmap share
// the key, so equal keys mean the same picture without comparing pixels.
qint64 shownPicture(const Progress& progress) {
  // The animation label is the only label with a picture.
  for (QLabel* label : progress.findChildren<QLabel*>()) {
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (!picture.isNull()) {
      return picture.cacheKey();
    }
  }
  return 0;
}

TEST(ProgressTest, LoadsTwelveSharedPictures) {
  Progress first;
  Progress second;
  for (QPixmap* picture : Progress::progressIcon) {
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->isNull());
  }
  EXPECT_EQ(shownPicture(first), Progress::progressIcon[0]->cacheKey());
  EXPECT_EQ(shownPicture(second), Progress::progressIcon[0]->cacheKey());
}

TEST(ProgressTest, AnimatesOnlyWhileShown) {
  Progress progress;
  QTimer* timer = progress.findChild<QTimer*>();
  ASSERT_TRUE(timer);
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_FALSE(timer->isActive());
  progress.show();
  EXPECT_TRUE(timer->isActive());
  for (int i = 1; i <= 12; ++i) {
    // Emitting the timeout by hand advances one frame without waiting 100 ms. The twelfth step
    // wraps from frame 11 to 0.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(progress.currentFrame(), i % 12);
    EXPECT_EQ(shownPicture(progress), Progress::progressIcon[i % 12]->cacheKey());
  }
  progress.hide();
  EXPECT_FALSE(timer->isActive());
}

TEST(ProgressTest, TitleOnlyWhenGiven) {
  Progress untitled;
  untitled.setTitle(QStringLiteral("Uploading"));
  // The only label is the animation; setting a title later does not add one.
  EXPECT_EQ(untitled.findChildren<QLabel*>().size(), 1);
  Progress titled(nullptr, false, QStringLiteral("Connecting"));
  ASSERT_EQ(titled.findChildren<QLabel*>().size(), 2);
  titled.setTitle(QStringLiteral("Uploading"));
  EXPECT_EQ(titled.findChildren<QLabel*>().at(1)->text().toStdString(), "Uploading");
  EXPECT_FALSE(titled.findChild<QPushButton*>());
}

TEST(ProgressTest, CancelStopsAndReports) {
  Progress progress(nullptr, true);
  QPushButton* button = progress.findChild<QPushButton*>();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->text().toStdString(), "Cancel");
  EXPECT_EQ(button->minimumWidth(), 80);
  EXPECT_EQ(button->maximumWidth(), 80);
  QSignalSpy cancelled(&progress, &Progress::cancel);
  progress.show();
  // One click must both report the cancellation and stop the animation, although the widget has
  // not been hidden.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_FALSE(progress.findChild<QTimer*>()->isActive());
}

} // namespace
