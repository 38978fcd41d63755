/*
 * Writes a property of a device's variable and restores the former value on undo. The device
 * instance serves only to word the text and is not kept; the variable is held by shared pointer.
 */
#include "canvo/project/actions/SetDeviceVariableProperty.h"

#include <QCoreApplication>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Variable.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForSetDeviceVariableProperty(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::SetDeviceVariableProperty", source);
}

} // namespace

// Instance and variable must not be null, as both are read for the text. The "from" value is the
// one at construction: if it was 1 then and is 2 when redo runs, the text still says 1 while undo
// restores 2.
SetDeviceVariableProperty::SetDeviceVariableProperty(
    const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
    const boost::shared_ptr<morlin::model::Variable>& variable, const std::string& property,
    const tyk::core::variant::Variant& value)
    : Action(SetDeviceVariablePropertyId, false), _variable(variable), _property(property), _newValue(value) {
  setText(translatedForSetDeviceVariableProperty(
              "Set property \"%1\" of \"%2\"'s variable \"%3\" from \"%4\" to \"%5\".")
              .arg(QString::fromStdString(property))
              .arg(QString::fromStdString(instance->instanceName().toStdString()))
              .arg(QString::fromStdString(_variable->getVarName()))
              .arg(QString::fromStdString(_variable->getProperty(property).toString()))
              .arg(QString::fromStdString(value.toString())));
}

void SetDeviceVariableProperty::redo() {
  // Read before the write, and again on every redo, so undo returns to the state just before the
  // latest one.
  _oldValue = _variable->getProperty(_property);
  _variable->setProperty(_property, _newValue);
}

void SetDeviceVariableProperty::undo() { _variable->setProperty(_property, _oldValue); }

} // namespace actions
} // namespace project
} // namespace canvo
