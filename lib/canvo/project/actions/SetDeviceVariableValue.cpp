/*
 * Writes a value into a device's variable and writes the former one back on undo, going straight
 * to the variable in both directions.
 */
#include "canvo/project/actions/SetDeviceVariableValue.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Variable.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForSetDeviceVariableValue(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::SetDeviceVariableValue", source);
}

} // namespace

// Instance and variable must not be null, since their names go into the text. The instance is used
// for nothing else here, but holding it keeps it alive as long as the action.
SetDeviceVariableValue::SetDeviceVariableValue(
    const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
    const boost::shared_ptr<morlin::model::Variable>& variable, const tyk::core::variant::Variant& value)
    : Action(SetDeviceVariableValueId, false), _instance(instance), _variable(variable), _newValue(value) {
  setText(translatedForSetDeviceVariableValue("Set value of variable %1 (device %2) to %3.")
              .arg(QString::fromStdString(_variable->getVarName()))
              .arg(QString::fromStdString(_instance->instanceName().toStdString()))
              .arg(QString::fromStdString(value.toString())));
}

void SetDeviceVariableValue::redo() {
  // The read must come first, or undo would write the new value again.
  _oldValue = _variable->read();
  _variable->write(_newValue);
}

void SetDeviceVariableValue::undo() { _variable->write(_oldValue); }

} // namespace actions
} // namespace project
} // namespace canvo
