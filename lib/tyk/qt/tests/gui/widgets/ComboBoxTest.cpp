/*
 * Drives a combo box with simulated keys and index changes, and watches it through signal spies.
 * The pointer given at construction must come back as the last argument of its signals; it is only
 * compared, so the address of a file-level int will do.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/ComboBox.h"

using tyk::qt::gui::widgets::ComboBox;
using tyk::qt::gui::widgets::Widget;

namespace {

int g_userData = 0;

TEST(ComboBoxTest, TypingColoursAndEscapeRestoresTheCommittedText) {
  ComboBox box(&g_userData);
  box.setEditable(true);
  box.addItems({QStringLiteral("one"), QStringLiteral("two")});
  // Text set from code counts as committed: the style stays Normal and Escape later returns to
  // "zero", although it is no list item.
  box.setEditText(QStringLiteral("zero"));
  EXPECT_EQ(box.displayStyle(), Widget::Normal);
  QSignalSpy edits(&box, qOverload<const QString&, void*>(&ComboBox::editTextChanged));
  QTest::keyClicks(&box, QStringLiteral("x"));
  EXPECT_EQ(box.displayStyle(), Widget::Modified);
  ASSERT_GE(edits.count(), 1);
  EXPECT_EQ(edits.last().at(1).value<void*>(), &g_userData);
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_EQ(box.currentText().toStdString(), "zero");
  EXPECT_EQ(box.displayStyle(), Widget::Normal);
}

TEST(ComboBoxTest, SignalsCarryTheUserData) {
  ComboBox box(&g_userData);
  QSignalSpy indexes(&box, qOverload<int, void*>(&ComboBox::currentIndexChanged));
  QSignalSpy texts(&box, qOverload<const QString&, void*>(&ComboBox::currentIndexChanged));
  box.addItems({QStringLiteral("one"), QStringLiteral("two")});
  box.setCurrentIndex(1);
  // Adding items to the empty box moves the index from -1 to 0, then setCurrentIndex moves it to
  // 1, hence two signals.
  ASSERT_EQ(indexes.count(), 2);
  EXPECT_EQ(indexes.last().at(0).toInt(), 1);
  EXPECT_EQ(indexes.last().at(1).value<void*>(), &g_userData);
  EXPECT_EQ(texts.last().at(0).toString().toStdString(), "two");
}

} // namespace
