/*
 * Edits the filter number, mask size and threshold of the block and shows its output. Each user
 * change goes through a slot that writes one input, and update() shows the newest values with
 * signals blocked so that they are not written back. The position in the filter list is the filter
 * number. The mask slot also compares with the remembered size, to find the direction of a change
 * and make even sizes odd.
 */
#include "Filter.h"

#include <QSignalBlocker>
#include <QFormLayout>
#include <QVBoxLayout>
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Filter::Filter(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _filter(new QComboBox(this)), _filterLabel(new QLabel(this)),
      _maskBox(new QSpinBox(this)), _maskLabel(new QLabel(this)), _thresholdBox(new QSpinBox(this)),
      _thresholdLabel(new QLabel(this)), _view(new tyk::qt::gui::widgets::ImageView(this)), _mask(0) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  QFormLayout* form = new QFormLayout;
  form->addRow(_filterLabel, _filter);
  form->addRow(_maskLabel, _maskBox);
  form->addRow(_thresholdLabel, _thresholdBox);
  layout->addLayout(form);
  layout->addWidget(_view);
  _view->setColorConversionEnabled(false);
  _filter->addItem("Min", 0);
  _filter->addItem("Max", 1);
  _filter->addItem("Fixed threshold", 2);
  _filter->setCurrentIndex(readInput("filter").toInt());
  updateGui();
  // The range comes before the value, because a spin box starts with 0 to 99 and would cut a
  // larger size. A stored size below 3 is shown as 3.
  _maskBox->setRange(3, 10000000);
  _maskBox->setValue(readInput("mask").toInt());
  // Read back from the box, so it holds the size after the range was applied.
  _mask = _maskBox->value();
  _thresholdBox->setRange(0, 255);
  _thresholdBox->setValue(readInput("param1").toInt());
  delegate.registerInput("input", 1);
  delegate.registerInput("filter", 1);
  delegate.registerInput("mask", 1);
  delegate.registerInput("param1", 1);
  delegate.registerOutput("output", 1);
  // The activated signal comes only from a user's choice, not from setCurrentIndex.
  connect(_filter, QOverload<int>::of(&QComboBox::activated), this, &Filter::on_filter_activated);
  connect(_maskBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Filter::on_mask_valueChanged);
  connect(_thresholdBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &Filter::on_param1_valueChanged);
  translate();
}

void Filter::updateGui() {
  const int index = _filter->currentIndex();
  // With no entry selected the fields stay as they are.
  if (index < 0) {
    return;
  }
  const bool threshold = index == 2;
  _maskBox->setEnabled(!threshold);
  _maskLabel->setEnabled(!threshold);
  _thresholdBox->setEnabled(threshold);
  _thresholdLabel->setEnabled(threshold);
  if (threshold) {
    _thresholdLabel->setText(trans("Threshold") + ":");
  }
}

void Filter::on_filter_activated(int index) {
  updateGui();
  writeInput("filter", Variant(index));
}

void Filter::on_mask_valueChanged(int value) {
  // The size already written (the box confirming an adjusted value) is not written again.
  if (value == _mask) {
    return;
  }
  // Only odd sizes: an even one moves on in the direction of the change (back, at the top).
  if (value % 2 == 0) {
    // From 5, a step up gives 6 and becomes 7, and a step down gives 4 and becomes 3. The maximum
    // 10000000 is even and goes back to 9999999. The minimum 3 is odd, so subtracting 1 never
    // leaves the range.
    value = value > _mask && value < _maskBox->maximum() ? value + 1 : value - 1;
  }
  writeInput("mask", Variant(value));
  {
    // Blocked so that putting the odd size into the box does not call this slot again.
    const QSignalBlocker blocker(_maskBox);
    _maskBox->setValue(value);
  }
  // Stored last, since the direction test above needs the previous size.
  _mask = value;
}

void Filter::on_param1_valueChanged(int value) { writeInput("param1", Variant(value)); }

void Filter::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("filter"), &value)) {
    const QSignalBlocker blocker(_filter);
    _filter->setCurrentIndex(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("mask"), &value)) {
    // Keeps a size that comes from the block out of the mask slot, which would adjust it and write
    // it back.
    const QSignalBlocker blocker(_maskBox);
    _maskBox->setValue(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("param1"), &value)) {
    const QSignalBlocker blocker(_thresholdBox);
    _thresholdBox->setValue(value.toInt());
  }
  if (newestValue(bundle.getOutputHistory("output"), &value)) {
    _view->setImage(value.toImage(), true);
  }
}

void Filter::translate() {
  _filterLabel->setText(trans("Filter") + ":");
  _maskLabel->setText(trans("Mask size") + ":");
  _thresholdLabel->setText(trans("Threshold") + ":");
  // Only the texts change; the entries keep their positions, and with them the filter numbers.
  _filter->setItemText(0, trans("Minimum"));
  _filter->setItemText(1, trans("Maximum"));
  _filter->setItemText(2, trans("Fixed threshold"));
  updateGui();
}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
