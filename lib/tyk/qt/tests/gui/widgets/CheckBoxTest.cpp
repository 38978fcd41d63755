/*
 * Clicks one check box to show that read-only mode keeps it from toggling, and that clearing the
 * mode through the Qt property, not just the setter, lets clicks through again.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/CheckBox.h"

using tyk::qt::gui::widgets::CheckBox;

namespace {

TEST(CheckBoxTest, ReadOnlyIgnoresClicks) {
  CheckBox box(QStringLiteral("Option"));
  box.resize(100, 30);
  box.show();
  const QPoint inside = box.rect().center();
  box.setReadOnly(true);
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_FALSE(box.isChecked());
  EXPECT_TRUE(box.property("readOnly").toBool());
  box.setProperty("readOnly", false);
  QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, inside);
  EXPECT_TRUE(box.isChecked());
}

} // namespace
