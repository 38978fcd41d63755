/*
 * Checks that a widget with a caption can be used like the editor inside it: setters, values and
 * signals pass through the outer object. Spies listen on the outer widget while keys go to the
 * inner one, so a missing connection shows up as a wrong count. Signals that exist for both a
 * number and a text are picked with qOverload.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/LabeledComboBox.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledHexSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

using namespace tyk::qt::gui::widgets;

namespace {

TEST(AbstractLabeledWidgetTest, CaptionAndSeparator) {
  LabeledLineEdit edit;
  // Without a caption the separator is left out too, otherwise a lone colon would show.
  EXPECT_TRUE(edit.label()->text().isEmpty());
  edit.setLabelText(QStringLiteral("Name"));
  EXPECT_EQ(edit.label()->text().toStdString(), "Name:");
  // A new separator replaces the old one in the caption already set: "Name" and " =" give "Name
  // =".
  edit.setSeparator(QStringLiteral(" ="));
  EXPECT_EQ(edit.label()->text().toStdString(), "Name =");
  LabeledSpinBox spin(QStringLiteral("Count"));
  EXPECT_EQ(spin.label()->text().toStdString(), "Count:");
}

TEST(AbstractLabeledWidgetTest, EnablingReachesCaptionAndInnerWidgetOnly) {
  LabeledSpinBox spin(QStringLiteral("Count"));
  spin.setDisabled(true);
  EXPECT_FALSE(spin.label()->isEnabled());
  EXPECT_FALSE(spin.widget()->isEnabled());
  // The qualified call reads the outer widget's own QWidget state. It stays enabled although
  // setDisabled(true) was called, because only the caption and the inner widget are switched.
  EXPECT_TRUE(spin.QWidget::isEnabled());
  spin.setEnabled(true);
  EXPECT_TRUE(spin.widget()->isEnabled());
}

TEST(AbstractLabeledWidgetTest, SpinBoxesForwardSignalsAndOperations) {
  LabeledSpinBox spin(QStringLiteral("Count"));
  spin.setRange(0, 50);
  spin.setSuffix(QStringLiteral(" px"));
  QSignalSpy values(&spin, qOverload<int>(&LabeledSpinBox::valueChanged));
  QSignalSpy texts(&spin, qOverload<const QString&>(&LabeledSpinBox::valueChanged));
  QSignalSpy finished(&spin, &LabeledSpinBox::editingFinished);
  spin.setValue(70);
  // 70 is clamped to the maximum of 50, and the jump from 0 to 50 counts as one change.
  EXPECT_EQ(spin.value(), 50);
  EXPECT_EQ(spin.property("value").toInt(), 50);
  ASSERT_EQ(values.count(), 1);
  // The text overload carries the suffix, unlike the number.
  EXPECT_EQ(texts.at(0).at(0).toString().toStdString(), "50 px");
  spin.stepDown();
  EXPECT_EQ(spin.value(), 49);
  QTest::keyClick(spin.spinbox(), Qt::Key_Return);
  EXPECT_EQ(finished.count(), 1);

  LabeledHexSpinBox hex;
  QSignalSpy hexValues(&hex, qOverload<int>(&LabeledHexSpinBox::valueChanged));
  hex.setValue(0x2a);
  EXPECT_EQ(hexValues.count(), 1);
  // The cast relies on the inner widget being a QSpinBox. The value 42 is shown in lower case and
  // without a prefix.
  EXPECT_EQ(static_cast<QSpinBox*>(hex.widget())->text().toStdString(), "2a");

  LabeledDoubleSpinBox real(QStringLiteral("Gain"));
  real.setRange(0.0, 2.0);
  real.setDecimals(3);
  real.setSingleStep(0.25);
  QSignalSpy realValues(&real, qOverload<double>(&LabeledDoubleSpinBox::valueChanged));
  real.stepUp();
  // An exact comparison works because 0.25 has an exact binary form and three decimals do not
  // round it.
  EXPECT_EQ(real.value(), 0.25);
  EXPECT_EQ(realValues.count(), 1);
}

TEST(AbstractLabeledWidgetTest, ComboBoxForwardsSignalsAndItemData) {
  LabeledComboBox combo(QStringLiteral("Mode"));
  QSignalSpy indexes(&combo, qOverload<int>(&LabeledComboBox::currentIndexChanged));
  QSignalSpy texts(&combo, qOverload<const QString&>(&LabeledComboBox::currentIndexChanged));
  combo.addItem(QStringLiteral("fast"), 1);
  combo.addItem(QStringLiteral("slow"), 2);
  combo.setCurrentIndex(1);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(combo.currentItemData(Qt::UserRole).toInt(), 2);
  // The first item moves the index from -1 to 0, the second item leaves it there, and
  // setCurrentIndex(1) makes the second change.
  EXPECT_EQ(indexes.count(), 2);
  EXPECT_EQ(texts.last().at(0).toString().toStdString(), "slow");
}

TEST(AbstractLabeledWidgetTest, LineEditForwardsSignals) {
  LabeledLineEdit edit(QStringLiteral("Name"));
  QSignalSpy changed(&edit, &LabeledLineEdit::textChanged);
  QSignalSpy edited(&edit, &LabeledLineEdit::textEdited);
  QSignalSpy returned(&edit, &LabeledLineEdit::returnPressed);
  edit.setText(QStringLiteral("a"));
  QTest::keyClicks(edit.widget(), QStringLiteral("bc"));
  QTest::keyClick(edit.widget(), Qt::Key_Return);
  EXPECT_EQ(edit.text().toStdString(), "abc");
  // setText() gives one change and the two typed keys give two more. Only the keys count as edits,
  // since QLineEdit does not emit textEdited for setText().
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(edited.count(), 2);
  EXPECT_EQ(returned.count(), 1);
}

} // namespace
