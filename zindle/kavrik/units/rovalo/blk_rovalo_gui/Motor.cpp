/*
 * Keeps six motor settings in step between the dialog's widgets and the block's inputs. A user's
 * edit emits a change signal, and the connected slot writes the matching input. Values coming from
 * the block take the opposite path through update, with the widgets' signals blocked so that they
 * are not written back. The constructor gets the same effect by filling the widgets before it
 * connects them.
 */
#include "Motor.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

using tyk::qt::gui::widgets::LabeledSpinBox;
typedef tyk::core::variant::Variant Variant;

namespace {

// The object name equals the input name and serves to find the box from outside. The range is set
// here so that the stored value, filled in later by the constructor, meets the final limits.
LabeledSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum) {
  LabeledSpinBox* box = new LabeledSpinBox(parent);
  box->setObjectName(name);
  box->setRange(minimum, maximum);
  return box;
}

void showInt(LabeledSpinBox* box, const plugin::gui::VariableHistoryBuffer* history) {
  Variant value;
  if (newestValue(history, &value)) {
    // Blocks the box's own valueChanged while the value is shown. If kp goes from 40 to 50 in the
    // block, an unblocked setValue would call on_kp_valueChanged and write the 50 back as though
    // the user had entered it. The blocker ends with this scope, so later edits are written again.
    const QSignalBlocker blocker(box);
    box->setValue(value.toInt());
  }
}

void showBool(QCheckBox* box, const plugin::gui::VariableHistoryBuffer* history) {
  Variant value;
  if (newestValue(history, &value)) {
    // The same guard as in showInt, here against stateChanged; the check mark is still redrawn, as
    // that does not depend on the signal.
    const QSignalBlocker blocker(box);
    box->setChecked(value.toBool());
  }
}

} // namespace

Motor::Motor(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _accel(spinBox(this, "accel", 1, 100)), _kp(spinBox(this, "kp", 0, 255)),
      _ki(spinBox(this, "ki", 0, 255)), _kd(spinBox(this, "kd", 0, 255)), _useControllerDefaults(new QCheckBox(this)),
      _resetOnStart(new QCheckBox(this)) {
  _useControllerDefaults->setObjectName("useControllerDefaults");
  _resetOnStart->setObjectName("resetOnStart");
  QVBoxLayout* layout = new QVBoxLayout(this);
  // The casts give the list a single element type, without which the loop would not compile. The
  // order here is the order on screen from top to bottom.
  for (QWidget* widget : {static_cast<QWidget*>(_accel), static_cast<QWidget*>(_kp), static_cast<QWidget*>(_ki),
                          static_cast<QWidget*>(_kd), static_cast<QWidget*>(_useControllerDefaults),
                          static_cast<QWidget*>(_resetOnStart)}) {
    layout->addWidget(widget);
  }

  // These calls have to stay above the connect calls, or opening the dialog would write inputs the
  // user has not touched.
  _accel->setValue(readInput("accel").toInt());
  _kp->setValue(readInput("kp").toInt());
  _ki->setValue(readInput("ki").toInt());
  _kd->setValue(readInput("kd").toInt());
  _useControllerDefaults->setChecked(readInput("useControllerDefaults").toBool());
  _resetOnStart->setChecked(readInput("resetOnStart").toBool());

  for (const char* name : {"accel", "kp", "ki", "kd", "useControllerDefaults", "resetOnStart"}) {
    delegate.registerInput(name, 1);
  }

  connect(_accel, qOverload<int>(&LabeledSpinBox::valueChanged), this, &Motor::on_accel_valueChanged);
  connect(_kp, qOverload<int>(&LabeledSpinBox::valueChanged), this, &Motor::on_kp_valueChanged);
  connect(_ki, qOverload<int>(&LabeledSpinBox::valueChanged), this, &Motor::on_ki_valueChanged);
  connect(_kd, qOverload<int>(&LabeledSpinBox::valueChanged), this, &Motor::on_kd_valueChanged);
  connect(_useControllerDefaults, &QCheckBox::stateChanged, this, &Motor::on_useControllerDefaults_stateChanged);
  connect(_resetOnStart, &QCheckBox::stateChanged, this, &Motor::on_resetOnStart_stateChanged);

  enableWidgets();
}

Motor::~Motor() = default;

void Motor::enableWidgets() {
  // The acceleration can be edited only while nothing is connected to its input: a count of 0
  // enables the box, 1 or more disables it. The other widgets are left alone.
  _accel->setEnabled(getInputProperty("accel", "connected-edges").toInt() <= 0);
}

void Motor::update(const plugin::gui::UnitHistoryBundle& bundle) {
  showInt(_accel, bundle.getInputHistory("accel"));
  showInt(_kp, bundle.getInputHistory("kp"));
  showInt(_ki, bundle.getInputHistory("ki"));
  showInt(_kd, bundle.getInputHistory("kd"));
  showBool(_useControllerDefaults, bundle.getInputHistory("useControllerDefaults"));
  showBool(_resetOnStart, bundle.getInputHistory("resetOnStart"));
  // Checked again with each bundle, so an edge added or removed while the dialog is open shows at
  // the next update.
  enableWidgets();
}

// Each change of value is written at once, so stepping kp from 10 to 13 with the arrows makes
// three writes.
void Motor::on_accel_valueChanged(int value) { writeInput("accel", Variant::fromInt(value)); }
void Motor::on_kp_valueChanged(int value) { writeInput("kp", Variant::fromInt(value)); }
void Motor::on_ki_valueChanged(int value) { writeInput("ki", Variant::fromInt(value)); }
void Motor::on_kd_valueChanged(int value) { writeInput("kd", Variant::fromInt(value)); }

void Motor::on_useControllerDefaults_stateChanged(int state) {
  // The signal carries a Qt::CheckState, not a bool, hence the comparison: Checked writes true,
  // and any other state writes false.
  writeInput("useControllerDefaults", Variant::fromBool(state == Qt::Checked));
}

void Motor::on_resetOnStart_stateChanged(int state) {
  writeInput("resetOnStart", Variant::fromBool(state == Qt::Checked));
}

// The constructor sets no texts, so captions and tooltips depend on this call; it touches no
// values and can be repeated.
void Motor::translate() {
  _accel->setLabelText(trans("Acceleration"));
  _kp->setLabelText(trans("kp"));
  _ki->setLabelText(trans("ki"));
  _kd->setLabelText(trans("kd"));
  _useControllerDefaults->setText(trans("Use default parameters"));
  _useControllerDefaults->setToolTip(trans("Use I/O board firmware default controller parameters."));
  _resetOnStart->setText(trans("Reset on start"));
  _resetOnStart->setToolTip(trans("Reset position counter at program start."));
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
