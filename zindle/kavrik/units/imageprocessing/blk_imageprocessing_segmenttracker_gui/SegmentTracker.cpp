/*
 * Lets the user choose how tracking starts and the minimum area, and shows the block's output
 * image. Choices go through the two slots into "init" and "minarea"; update brings history values
 * back into the widgets and the output into the view. The start mode is stored as the item's
 * position in the combo box, so the order of the items is part of the stored value.
 */
#include "SegmentTracker.h"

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

SegmentTracker::SegmentTracker(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _initLabel(new QLabel(this)), _init(new QComboBox(this)),
      _minareaLabel(new QLabel(this)), _minarea(new QSpinBox(this)),
      _view(new tyk::qt::gui::widgets::ImageView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  QFormLayout* form = new QFormLayout;
  form->addRow(_initLabel, _init);
  form->addRow(_minareaLabel, _minarea);
  layout->addLayout(form);
  layout->addWidget(_view);
  _view->setColorConversionEnabled(false);
  _view->setLineDrawingEnabled(true);
  // The items must exist before setCurrentIndex below, which cannot select anything in an empty
  // box. translate replaces these texts at the end of the constructor.
  _init->addItems({"Largest", "Center", "Bottom", "Top", "Left", "Right"});
  // The range comes before the value because QSpinBox limits values to its range: with the default
  // maximum of 99, a stored 500 would become 99.
  _minarea->setRange(0, 1000000);
  _minarea->setSingleStep(20);
  _minarea->setValue(readInput("minarea").toInt());
  _init->setCurrentIndex(readInput("init").toInt());
  delegate.registerInput("init", 1);
  delegate.registerInput("minarea", 1);
  delegate.registerOutput("output", 1);
  // activated is sent only when the user picks an item, not by setCurrentIndex.
  connect(_init, QOverload<int>::of(&QComboBox::activated), this, &SegmentTracker::on_init_activated);
  // valueChanged also follows setValue from code, so this connection has to come after the
  // starting value is set.
  connect(_minarea, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &SegmentTracker::on_minarea_valueChanged);
  translate();
}

void SegmentTracker::on_init_activated(int index) { writeInput("init", Variant(index)); }
void SegmentTracker::on_minarea_valueChanged(int value) { writeInput("minarea", Variant(value)); }

void SegmentTracker::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("init"), &value)) {
    const QSignalBlocker blocker(_init);
    _init->setCurrentIndex(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("minarea"), &value)) {
    // Keeps setValue from running the slot, which would write the received area back to the input.
    const QSignalBlocker blocker(_minarea);
    _minarea->setValue(value.toInt());
  }
  if (newestValue(bundle.getOutputHistory("output"), &value)) {
    _view->setImage(value.toImage(), true);
  }
}

void SegmentTracker::translate() {
  _initLabel->setText(trans("Initialization") + ":");
  _minareaLabel->setText(trans("Minimum area [pixel]") + ":");
  const char* const items[] = {"Maximum area", "Image center", "Bottom", "Top", "Left", "Right"};
  // Replaces texts in place, so the positions and the current choice survive a language change.
  // The bound 6 must match both this table and the items added in the constructor.
  for (int i = 0; i < 6; ++i) {
    _init->setItemText(i, trans(items[i]));
  }
}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
