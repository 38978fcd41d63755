/*
 * Takes a dynamic variable out of a device's instance by name and kind, keeps the returned
 * pointer, and on undo gives it back under the same kind. Both directions end by telling the
 * device that its variables changed. Undo depends on the pointer that redo stored, so redo has to
 * come first.
 */
#include "canvo/project/actions/RemoveDeviceDynamicVariable.h"

#include <QCoreApplication>

#include "morlin/model/Variable.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForRemoveDeviceDynamicVariable(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::RemoveDeviceDynamicVariable", source);
}

// The text of the kind: "input", "output" or any other variable.
QString removedKindText(int kind, const char* input, const char* output, const char* other) {
  // Whole sentences are chosen rather than a word inserted into one, so each kind has its own
  // translation.
  return translatedForRemoveDeviceDynamicVariable(kind == morlin::device::model::DeviceInstance::INPUT ? input
                                                  : kind == morlin::device::model::DeviceInstance::OUTPUT
                                                      ? output
                                                      : other);
}

} // namespace

RemoveDeviceDynamicVariable::RemoveDeviceDynamicVariable(const DevicePtr& device, const QString& name,
                                                         morlin::device::model::DeviceInstance::VarT kind)
    : Action(RemoveDeviceDynamicVariableId, false), _device(device), _name(name), _kind(kind) {
  setText(removedKindText(kind, "Remove input \"%1\".", "Remove output \"%1\".", "Remove variable \"%1\".")
              .arg(name));
}

void RemoveDeviceDynamicVariable::redo() {
  // The shared pointer keeps the removed variable alive while the action may still have to put it
  // back.
  _variable = _device->deviceInstance()->removeDynamicVariable(_name.toStdString(), _kind);
  _device->variablesChanged();
}

void RemoveDeviceDynamicVariable::undo() {
  _device->deviceInstance()->reinsertDynamicVariable(_variable, _kind);
  // Comes after the reinsertion, so whoever reacts to the change finds the variable in place.
  _device->variablesChanged();
}

} // namespace actions
} // namespace project
} // namespace canvo
