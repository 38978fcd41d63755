/*
 * Lets the user edit two curves, two ramps and a movement kind, and shows the block's working
 * points and active movement. User changes go from the widgets through the slots to the block
 * inputs; values from the block come back through update(). Signals are blocked while update()
 * sets an input's widget, so that a received value is not written back as if the user had entered
 * it. The one exception is an empty curve, whose default is written on purpose.
 */
#include "PositionDriver.h"

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
typedef tyk::core::Vector<tyk::core::PointF> Curve;
using tyk::qt::discreteapproximator::View;
using tyk::qt::gui::widgets::LabeledSpinBox;

namespace {

// Gives both ramps the same limits: 0 to 10000 ms in steps of 100 ms.
LabeledSpinBox* ramp(QWidget* parent) {
  LabeledSpinBox* box = new LabeledSpinBox(parent);
  box->setRange(0, 10000);
  box->setSingleStep(100);
  box->setSuffix(" ms");
  return box;
}

/// A working point with coordinates that are no finite numbers is shown at 0.
tyk::core::PointF finitePoint(const tyk::core::PointF& point) {
  // Each coordinate is tested on its own, so (NaN, 250) is shown at (0, 250).
  return tyk::core::PointF(std::isfinite(point.x()) ? point.x() : 0.0,
                           std::isfinite(point.y()) ? point.y() : 0.0);
}

/// Sets the editor's curve without writing it back, except the default curve that takes the place
/// of an empty one; true when that default is to be written.
bool showCurve(View* view, const Variant& value) {
  // The received curve decides the result, not the view's data, since the view puts its default in
  // place of an empty curve. The blocker ends with this function, so the caller does the writing.
  const Curve curve = value.get<Curve>();
  const QSignalBlocker blocker(view);
  view->setData(curve);
  return curve.isEmpty();
}

} // namespace

PositionDriver::PositionDriver(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _vview(new View(this)), _omegaview(new View(this)),
      _movement(new QComboBox(this)), _vramp(ramp(this)), _omegaramp(ramp(this)),
      _activeMovement(new QLabel(this)) {
  // Looked up when a menu opens: the help action is shared, its topic is that of the last look-up.
  const auto help = [this] { return helpAction(QString()); };
  _vview->setXRange(0.0, View::absoluteMaximum());
  // These units are the same in every language; the other view's axis texts contain translated
  // units and are set in translate().
  _vview->setXAxisText("d/mm");
  _vview->setYAxisText("v/mm/s");
  _vview->setHelpLookup(help);
  _omegaview->setXRange(0.0, 180.0);
  _omegaview->setHelpLookup(help);

  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_vview);
  layout->addWidget(_omegaview);
  layout->addWidget(_movement);
  layout->addWidget(_vramp);
  layout->addWidget(_omegaramp);
  layout->addWidget(_activeMovement);

  // Widgets are filled before the connections are made below, so opening the dialog writes nothing
  // to the inputs.
  _vview->setData(readInput("vpoints").get<Curve>());
  _vview->setShowPointEnabled(readStateVariable("vshowCross").toBool());
  _omegaview->setData(readInput("omegapoints").get<Curve>());
  _omegaview->setShowPointEnabled(readStateVariable("omegashowCross").toBool());
  _vramp->setValue(readInput("vramp").toInt());
  _omegaramp->setValue(readInput("omegaramp").toInt());
  // Placeholders that give the selector its four items before an index is set; translate()
  // replaces their texts.
  _movement->addItems({"1", "2", "3", "4"});
  _movement->setCurrentIndex(readInput("movement").toInt());

  // These two lists name the same inputs and state variables that update() looks up, so a change
  // in one place needs the same change in the other.
  for (const char* name : {"vpoints", "omegapoints", "vramp", "omegaramp", "movement"}) {
    delegate.registerInput(name, 1);
  }
  for (const char* name :
       {"vshowCross", "omegashowCross", "vcrossPoint", "omegacrossPoint", "active_movement"}) {
    delegate.registerStateVariable(name, 1);
  }

  connect(_vview, &View::dataChanged, this, &PositionDriver::on_vview_dataChanged);
  connect(_omegaview, &View::dataChanged, this, &PositionDriver::on_omegaview_dataChanged);
  // activated is emitted only for a choice by the user, not when the index is set by code.
  connect(_movement, qOverload<int>(&QComboBox::activated), this, &PositionDriver::on_movement_activated);
  connect(_vramp, qOverload<int>(&LabeledSpinBox::valueChanged), this,
          &PositionDriver::on_vramp_valueChanged);
  connect(_omegaramp, qOverload<int>(&LabeledSpinBox::valueChanged), this,
          &PositionDriver::on_omegaramp_valueChanged);
  translate();
}

// Besides the view's signal, update() calls this directly to write the default curve after an
// empty one arrived.
void PositionDriver::on_vview_dataChanged() { writeInput("vpoints", Variant(_vview->data())); }

void PositionDriver::on_omegaview_dataChanged() { writeInput("omegapoints", Variant(_omegaview->data())); }

// The input counts from 0 while the item texts count from 1: choosing the item "3: ..." writes 2.
void PositionDriver::on_movement_activated(int index) { writeInput("movement", Variant(index)); }

void PositionDriver::on_vramp_valueChanged(int value) { writeInput("vramp", Variant(value)); }

void PositionDriver::on_omegaramp_valueChanged(int value) { writeInput("omegaramp", Variant(value)); }

// Runs at the end of the constructor and sets every text that depends on the language. Item texts
// and prefix come before the last call, because updateActiveMovement() builds its label from both.
void PositionDriver::translate() {
  const QString drive = trans("Drive");
  const QString turn = trans("Turn");
  const QString holonomic = trans("Holonomic");
  const QString nonholonomic = trans("Nonholonomic");
  _movement->setItemText(0, "1: " + drive + "|" + turn + " " + holonomic);
  _movement->setItemText(1, "2: " + drive + "&" + turn + " " + holonomic);
  _movement->setItemText(2, "3: " + turn + "|" + drive + "|" + turn + " " + nonholonomic);
  _movement->setItemText(3, "4: " + drive + "&" + turn + "|" + turn + " " + nonholonomic);
  _vramp->setLabelText(trans("Velocity ramp"));
  _omegaramp->setLabelText(trans("Angular velocity ramp"));
  _activeMovementPrefix = trans("Active movement") + ": ";
  // The units in degrees as the dialog's language writes them.
  // The same symbols as the Path Driver's curves: the angle to go and the turn rate.
  _omegaview->setXAxisText(QString::fromUtf8("d\u03c6/") + trans("deg"));
  _omegaview->setYAxisText(QString::fromUtf8("\u03c9/") + trans("deg/s"));
  // The label holds a finished text, so it has to be built again from the current state in the new
  // language.
  updateActiveMovement(readStateVariable("active_movement").toInt());
}

// The number counts from 0 like the selector's index, so 2 shows the item that begins with "3:",
// while -1 or 4 shows no item.
void PositionDriver::updateActiveMovement(int movement) {
  // A movement the selector does not offer names no item: the prefix stands alone.
  const QString item =
      movement >= 0 && movement < _movement->count() ? _movement->itemText(movement) : QString();
  _activeMovement->setText(_activeMovementPrefix + item);
}

// Each block of this method handles one name and leaves its widget alone when newestValue()
// returns false. The variable is reused, so its content may be used only after the look-up of the
// same block has succeeded.
void PositionDriver::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // The slot is called only for an empty curve. A curve with points is shown and not written back.
  if (newestValue(bundle.getInputHistory("vpoints"), &value) && showCurve(_vview, value)) {
    on_vview_dataChanged();
  }
  if (newestValue(bundle.getInputHistory("omegapoints"), &value) && showCurve(_omegaview, value)) {
    on_omegaview_dataChanged();
  }
  if (newestValue(bundle.getInputHistory("movement"), &value)) {
    const QSignalBlocker blocker(_movement);
    _movement->setCurrentIndex(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("vramp"), &value)) {
    // Setting the value by code emits valueChanged too; without the blocker,
    // on_vramp_valueChanged() would write the received ramp back to the input.
    const QSignalBlocker blocker(_vramp);
    _vramp->setValue(value.toInt());
  }
  if (newestValue(bundle.getInputHistory("omegaramp"), &value)) {
    const QSignalBlocker blocker(_omegaramp);
    _omegaramp->setValue(value.toInt());
  }
  if (newestValue(bundle.getStateVariableHistory("vshowCross"), &value)) {
    _vview->setShowPointEnabled(value.toBool());
  }
  if (newestValue(bundle.getStateVariableHistory("vcrossPoint"), &value)) {
    // The point is a state variable the dialog only displays, so no write can follow and no
    // blocker is needed.
    _vview->setPoint(finitePoint(value.get<tyk::core::PointF>()));
  }
  if (newestValue(bundle.getStateVariableHistory("omegashowCross"), &value)) {
    _omegaview->setShowPointEnabled(value.toBool());
  }
  if (newestValue(bundle.getStateVariableHistory("omegacrossPoint"), &value)) {
    _omegaview->setPoint(finitePoint(value.get<tyk::core::PointF>()));
  }
  if (newestValue(bundle.getStateVariableHistory("active_movement"), &value)) {
    updateActiveMovement(value.toInt());
  }
}

// The empty body leaves the event accepted, so a press that the child widgets do not handle ends
// here and is not passed on to a parent widget.
void PositionDriver::mousePressEvent(QMouseEvent*) {}

} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik
