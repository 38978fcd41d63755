/*
 * Adds a variable of a given kind to the device's instance on redo and removes it by name and kind
 * on undo. The variable made by the first redo is kept for later ones, and the device is told of
 * the change after each successful step.
 */
#include "canvo/project/actions/AddDeviceDynamicVariable.h"

#include <QCoreApplication>

#include "morlin/model/Variable.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForAddDeviceDynamicVariable(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::AddDeviceDynamicVariable", source);
}

// The text of the kind: "input", "output" or any other variable.
QString addedKindText(int kind, const char* input, const char* output, const char* other) {
  // The texts arrive untranslated and are looked up here; the caller fills in %1 afterwards, so
  // translations have to keep that placeholder.
  return translatedForAddDeviceDynamicVariable(kind == morlin::device::model::DeviceInstance::INPUT ? input
                                               : kind == morlin::device::model::DeviceInstance::OUTPUT
                                                   ? output
                                                   : other);
}

} // namespace

AddDeviceDynamicVariable::AddDeviceDynamicVariable(const DevicePtr& device, const QString& name,
                                                   const QString& typeId,
                                                   morlin::device::model::DeviceInstance::VarT kind)
    : Action(AddDeviceDynamicVariableId, false), _device(device), _name(name), _typeId(typeId), _kind(kind) {
  setText(addedKindText(kind, "Add input \"%1\".", "Add output \"%1\".", "Add variable \"%1\".").arg(name));
}

void AddDeviceDynamicVariable::redo() {
  const auto instance = _device->deviceInstance();
  // Null until a redo has succeeded, which separates creating the variable from reinserting it.
  if (!_variable) {
    const auto variable =
        instance->addDynamicVariable(_name.toStdString(), util::XmlString(_typeId.toStdString()), _kind);
    if (!variable) {
      // Thrown before _variable is set and before variablesChanged() is called, so after a failure
      // the command still counts as never done.
      throw util::Exception("The data type \"" + _typeId.toStdString() + "\" of \"" + _name.toStdString() +
                            "\" is not known.");
    }
    _variable = variable;
  } else {
    instance->reinsertDynamicVariable(_variable, _kind);
  }
  _device->variablesChanged();
}

void AddDeviceDynamicVariable::undo() {
  // The kind goes along with the name and must be the one used for adding; _variable stays set for
  // the next redo.
  _device->deviceInstance()->removeDynamicVariable(_name.toStdString(), _kind);
  _device->variablesChanged();
}

} // namespace actions
} // namespace project
} // namespace canvo
