// The "Upload & Execute" option page: its two settings, stored at every change.
#include <QCheckBox>
#include <QDialog>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "../MainWindowFixture.h"
#include "canvo/Actions.h"
#include "vantel/MainWindow.h"
#include "vantel/uploader/Options.h"

namespace {

using vantel::uploader::Options;

// Both keys are removed before each test, so the defaults show, and again after it, so stored
// values do not reach later tests.
class OptionsTest : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    QSettings().remove(QLatin1String(Options::DebugIntervalKey));
    QSettings().remove(QLatin1String(Options::IgnoreInterpreterOutOfDateKey));
  }
};

TEST_F(OptionsTest, ShowsTheDefaults) {
  Options page;
  EXPECT_EQ(page.windowTitle(), QStringLiteral("Upload & Execute"));
  QSpinBox* const interval = page.debugInterval();
  EXPECT_EQ(interval->minimum(), 0);
  EXPECT_EQ(interval->maximum(), 60000);
  EXPECT_EQ(interval->singleStep(), 50);
  EXPECT_EQ(interval->suffix(), QStringLiteral("ms"));
  EXPECT_EQ(interval->value(), 500);
  EXPECT_FALSE(page.ignoreInterpreterOutOfDate()->isChecked());
}

TEST_F(OptionsTest, EveryChangeIsStoredAtOnce) {
  Options page;
  page.show();
  QSpinBox* const interval = page.debugInterval();
  interval->setFocus();
  // One key press adds one single step of 50 to the default of 500, hence 550.
  QTest::keyClick(interval, Qt::Key_Up);
  EXPECT_EQ(QSettings().value(QLatin1String(Options::DebugIntervalKey)).toInt(), 550);
  interval->setValue(0);
  // The lowest value, 0, is shown as the word "off" in place of a number with its suffix, while a
  // plain 0 is stored.
  EXPECT_EQ(interval->text(), QStringLiteral("off"));
  EXPECT_EQ(QSettings().value(QLatin1String(Options::DebugIntervalKey)).toInt(), 0);
  QTest::keyClick(page.ignoreInterpreterOutOfDate(), Qt::Key_Space);
  // The box is stored as the number of its Qt::CheckState, so checked is 2 and unchecked 0, not 1
  // and 0.
  EXPECT_EQ(QSettings().value(QLatin1String(Options::IgnoreInterpreterOutOfDateKey)).toInt(), 2);
  QTest::keyClick(page.ignoreInterpreterOutOfDate(), Qt::Key_Space);
  EXPECT_EQ(QSettings().value(QLatin1String(Options::IgnoreInterpreterOutOfDateKey)).toInt(), 0);

  // Written past the page, so only a page made afterwards can show these values, and it must read
  // them when it is constructed.
  QSettings().setValue(QLatin1String(Options::DebugIntervalKey), 1250);
  QSettings().setValue(QLatin1String(Options::IgnoreInterpreterOutOfDateKey), 2);
  Options again;
  EXPECT_EQ(again.debugInterval()->value(), 1250);
  EXPECT_TRUE(again.ignoreInterpreterOutOfDate()->isChecked());
}

} // namespace

namespace {

using PreferencesUploadPageTest = mainwindowtest::MainWindowFixture;

TEST_F(PreferencesUploadPageTest, ThePreferencesHoldTheUploadPage) {
  makeWindow();
  // The action has to return with the dialog still open, since the test looks for it only
  // afterwards.
  canvo::Actions::singleton()->optionsAction.trigger();
  QDialog* dialog = nullptr;
  for (QDialog* child : window->findChildren<QDialog*>()) {
    // findChildren also returns dialogs that exist but are hidden, so only a visible one is taken.
    if (child->isVisible()) {
      dialog = child;
    }
  }
  ASSERT_TRUE(dialog);
  const QList<Options*> pages = dialog->findChildren<Options*>();
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages.first()->windowTitle(), QStringLiteral("Upload & Execute"));
  dialog->close();
}

} // namespace
