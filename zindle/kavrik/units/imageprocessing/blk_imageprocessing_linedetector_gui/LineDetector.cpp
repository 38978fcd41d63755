/*
 * Lets the user set three integer inputs of the line detector block and watch its result image. A
 * changed box runs its slot, which writes the matching input; the picture comes back the other
 * way, through the state variable "destimage" in update. Each update also checks again which boxes
 * the user may edit, because connections can change while the dialog is open.
 */
#include "LineDetector.h"

#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// QOverload picks the signal that takes an int, matching the slots' parameter; all three
// connections share this pointer.
const auto valueChanged = QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged);

} // namespace

LineDetector::LineDetector(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _threshold(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _searchStart(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _searchHeight(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _view(new tyk::qt::gui::widgets::ImageView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  // The row is created without a parent because addLayout below makes the outer layout its owner.
  QHBoxLayout* row = new QHBoxLayout;
  row->addWidget(_threshold);
  row->addWidget(_searchStart);
  row->addWidget(_searchHeight);
  layout->addLayout(row);
  layout->addWidget(_view);
  // Each box is connected only after its value is set, so that building the dialog writes nothing.
  _threshold->setRange(0, 255);
  _threshold->setValue(readInput("threshold").toInt());
  connect(_threshold, valueChanged, this, &LineDetector::on_threshold_valueChanged);
  _searchStart->setRange(0, 1000);
  _searchStart->setValue(readInput("searchstart").toInt());
  connect(_searchStart, valueChanged, this, &LineDetector::on_searchStart_valueChanged);
  _searchHeight->setRange(0, 1000);
  _searchHeight->setValue(readInput("searchheight").toInt());
  connect(_searchHeight, valueChanged, this, &LineDetector::on_searchHeight_valueChanged);
  _view->setColorConversionEnabled(false);
  _view->setLineDrawingEnabled(true);
  delegate.registerInput("threshold", 1);
  delegate.registerInput("searchstart", 1);
  delegate.registerInput("searchheight", 1);
  delegate.registerStateVariable("destimage", 1);
  // Sets the enabled state at once, so that a connected input is already locked before the first
  // update.
  enableWidgets();
  // The boxes are created without label text; this call supplies it. Inside the constructor the
  // call resolves to this class's own translate.
  translate();
}

void LineDetector::on_threshold_valueChanged(int value) { writeInput("threshold", Variant(value)); }
void LineDetector::on_searchStart_valueChanged(int value) { writeInput("searchstart", Variant(value)); }
void LineDetector::on_searchHeight_valueChanged(int value) { writeInput("searchheight", Variant(value)); }

void LineDetector::enableWidgets() {
  // The property counts the connections into the input: at 0 the box can be edited, at 1 or more
  // it is locked, since the value then comes from the connection.
  _threshold->setEnabled(getInputProperty("threshold", "connected-edges").toInt() <= 0);
  _searchStart->setEnabled(getInputProperty("searchstart", "connected-edges").toInt() <= 0);
  _searchHeight->setEnabled(getInputProperty("searchheight", "connected-edges").toInt() <= 0);
}

void LineDetector::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // The picture is replaced only when the bundle holds a new one; otherwise the last one stays.
  if (newestValue(bundle.getStateVariableHistory("destimage"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  enableWidgets();
}

void LineDetector::translate() {
  _threshold->setLabelText(trans("Threshold"));
  _searchStart->setLabelText(trans("Search start"));
  _searchHeight->setLabelText(trans("Search height"));
}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
