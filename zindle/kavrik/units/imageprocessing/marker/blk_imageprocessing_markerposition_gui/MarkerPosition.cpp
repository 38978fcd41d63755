/*
 * Shows and edits which marker id the block looks for and whether its position is drawn, above the
 * block's result image. User changes go through the slots to writeInput; update takes the newest
 * values from the block and sets them with signals blocked, so that nothing is written back. The
 * id box is locked while a connection supplies the id.
 */
#include "MarkerPosition.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

namespace {

// One below the smallest id, so the box can also stand for no marker. shownId limits to the same
// ends as the box: 5000 is shown as 1023 and -7 as -1.
const int noMarker = -1;
const int lastMarker = 1023;

// The id the block looks for, at the nearer end of the box's range when outside it.
int shownId(const Variant& value) { return qBound(noMarker, value.toInt(), lastMarker); }

} // namespace

MarkerPosition::MarkerPosition(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _visualizePosition(new QCheckBox(this)),
      _markerId(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _view(new tyk::qt::gui::widgets::ImageView(this)) {
  // The id is shown with the first refresh.
  _markerId->setRange(noMarker, lastMarker);
  // Set before the signal is connected, so this starting value never reaches the "id" input.
  _markerId->setValue(noMarker);
  _view->setColorConversionEnabled(false);
  // Unlike the id, this setting is read at once, for both the view and the check box.
  const bool visualize = readInput("visualizeposition").toBool();
  _view->setLineDrawingEnabled(visualize);
  _visualizePosition->setChecked(visualize);
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addWidget(_visualizePosition);
  layout->addWidget(_markerId);
  layout->addWidget(_view);
  delegate.registerInput("visualizeposition", 1);
  delegate.registerInput("id", 1);
  delegate.registerStateVariable("imagevisualization", 1);
  // Connected after the starting values are set, so opening the dialog writes nothing.
  connect(_visualizePosition, &QCheckBox::toggled, this, &MarkerPosition::on_visualizePosition_toggled);
  connect(_markerId, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &MarkerPosition::on_markerId_valueChanged);
  enableWidgets();
  translate();
}

void MarkerPosition::on_visualizePosition_toggled(bool checked) {
  // The view's line drawing is not switched here but in update, when the written value comes back.
  writeInput("visualizeposition", Variant(checked));
}

void MarkerPosition::on_markerId_valueChanged(int id) { writeInput("id", Variant(id)); }

void MarkerPosition::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("visualizeposition"), &value)) {
    const QSignalBlocker blocker(_visualizePosition);
    _visualizePosition->setChecked(value.toBool());
    _view->setLineDrawingEnabled(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("id"), &value)) {
    // Without the blocker, showing an id outside the box's range would write the limited value
    // over the block's input.
    const QSignalBlocker blocker(_markerId);
    _markerId->setValue(shownId(value));
  }
  if (newestValue(bundle.getStateVariableHistory("imagevisualization"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  enableWidgets();
}

// The edge count is asked again at each update, so the box follows connections made or removed
// while the dialog is open.
void MarkerPosition::enableWidgets() {
  _markerId->setEnabled(getInputProperty("id", "connected-edges").toInt() <= 0);
}

void MarkerPosition::translate() {
  _visualizePosition->setText(trans("Visualize marker position"));
  _markerId->setLabelText(trans("Marker ID"));
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
