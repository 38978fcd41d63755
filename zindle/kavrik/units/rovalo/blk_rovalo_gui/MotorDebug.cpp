/*
 * Shows the traces of one motor in a four-channel scope and lets the user choose that motor.
 * Records arriving on "data" pass from update() through plot() into the scope, which is redrawn
 * once per refresh and not once per record. The motor number travels both ways between the spin
 * box and the state variable "motor", shifted by one each time.
 */
#include "MotorDebug.h"

#include <algorithm>

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tessil/Log.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/scope/View.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

using tyk::qt::gui::widgets::LabeledSpinBox;
using tyk::rovalo::api2::MotorDebugData;
typedef tyk::core::variant::Variant Variant;

MotorDebug::MotorDebug(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _motor(new LabeledSpinBox(this)), _view(new tyk::qt::scope::View(this)) {
  _motor->setObjectName("motorSpinBox");
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_motor);
  layout->addWidget(_view);

  // Several records may arrive between two refreshes and each is plotted, but of the motor number
  // the newest value is enough.
  delegate.registerOutput("data", RecordsKept);
  delegate.registerStateVariable("motor", 1);

  _motor->setRange(1, 4);
  _motor->setSingleStep(1);
  // The stored number counts from 0 and the box from 1, so a stored 2 is shown as 3. This happens
  // before the connect below, so loading the value does not write it back.
  _motor->setValue(static_cast<int>(readStateVariable("motor").toUInt() + 1));
  connect(_motor, qOverload<int>(&LabeledSpinBox::valueChanged), this,
          &MotorDebug::on_motorSpinBox_valueChanged);

  // The channel numbers 0 to 3 must stay in step with those in plot() and translate().
  _view->setNumChannels(4);
  _view->setYScale(0, 200);
  _view->setYScale(1, 200);
  _view->setTrigger(1, tyk::qt::scope::TriggerFollowFirst);
  _view->setYScale(2, 0.5);
  _view->setTrigger(2, tyk::qt::scope::TriggerFollowFirst);
  _view->setYScale(3, 50);
  _view->setTrigger(3, tyk::qt::scope::TriggerFollowFirst);
}

MotorDebug::~MotorDebug() = default;

bool MotorDebug::plot(const MotorDebugData& record) {
  // The five arrays may differ in length, and the shortest one bounds the shared index: 100 times
  // with 80 currents give 80 samples.
  const int samples = std::min({record.times.size(), record.speedSetpoints.size(), record.speeds.size(),
                                record.currents.size(), record.controlPoints.size()});
  // Warns once per dialog, since a block that sends short records would otherwise fill the log at
  // each refresh. Value arrays longer than the times are cut without a warning.
  if (samples < record.times.size() && !_warnedShortRecord) {
    _warnedShortRecord = true;
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "kavrik::units::rovalo::MotorDebug",
                                    "The motor debug dialog received a trace record of %1 sample times "
                                    "whose values cover only %2 of them; it plots those.")
                                    .arg(static_cast<long long>(record.times.size()))
                                    .arg(samples)
                             << '\n';
  }
  for (int i = 0; i < samples; ++i) {
    const qreal time = record.times[i];
    _view->addPoint(0, time, record.speedSetpoints[i]);
    _view->addPoint(1, time, record.speeds[i]);
    _view->addPoint(2, time, record.currents[i]);
    _view->addPoint(3, time, record.controlPoints[i]);
  }
  return samples > 0;
}

void MotorDebug::update(const plugin::gui::UnitHistoryBundle& bundle) {
  if (const plugin::gui::VariableHistoryBuffer* records = bundle.getOutputHistory("data")) {
    bool plotted = false;
    for (const Variant& value : *records) {
      bool ok = false;
      // An entry that does not convert to a record is skipped, and the others are still plotted.
      const MotorDebugData record = value.get<MotorDebugData>(&ok);
      if (ok) {
        plot(record);
        plotted = true;
      }
    }
    if (plotted) {
      _view->redraw();
    }
  }
  if (const plugin::gui::VariableHistoryBuffer* motor = bundle.getStateVariableHistory("motor")) {
    // An empty history has no last value to read, so the box then keeps its number.
    if (!motor->empty()) {
      // Without the blocker, setValue() would trigger the slot below and write the received number
      // back to the block.
      const QSignalBlocker blocker(_motor);
      _motor->setValue(static_cast<int>(motor->last().toUInt() + 1));
    }
  }
}

void MotorDebug::on_motorSpinBox_valueChanged(int value) {
  // Reverses the shift made for display: 1 to 4 in the box become 0 to 3 in the block.
  writeStateVariable("motor", Variant::fromInt(value - 1));
}

void MotorDebug::translate() {
  _motor->setLabelText(trans("Motor"));
  _view->setXAxisTitle(trans("Time [ms]"));
  _view->setChannelName(0, trans("Speed Set-Point [rpm]"));
  _view->setChannelName(1, trans("Actual Speed [rpm]"));
  _view->setChannelName(2, trans("Current [A]"));
  _view->setChannelName(3, trans("Control Value"));
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
