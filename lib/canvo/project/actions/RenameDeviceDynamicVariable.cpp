/*
 * Renames a dynamic variable of a device by name and kind, and renames it back on undo with the
 * two names and the two variable pointers exchanged. The pointers are members handed over by
 * address, so what one call leaves in them is there for the next. Both directions end by telling
 * the device that its variables changed.
 */
#include "canvo/project/actions/RenameDeviceDynamicVariable.h"

#include <QCoreApplication>

#include "morlin/model/Variable.h"

namespace canvo {
namespace project {
namespace actions {

namespace {

QString translatedForRenameDeviceDynamicVariable(const char* source) {
  return QCoreApplication::translate("canvo::project::actions::RenameDeviceDynamicVariable", source);
}

// The text of the kind: "input", "output" or any other variable.
QString renamedKindText(int kind, const char* input, const char* output, const char* other) {
  // Each kind has a full sentence of its own; a kind that is neither input nor output gets the
  // general wording.
  return translatedForRenameDeviceDynamicVariable(kind == morlin::device::model::DeviceInstance::INPUT ? input
                                                  : kind == morlin::device::model::DeviceInstance::OUTPUT
                                                      ? output
                                                      : other);
}

} // namespace

RenameDeviceDynamicVariable::RenameDeviceDynamicVariable(const DevicePtr& device, const QString& oldName,
                                                         const QString& newName,
                                                         morlin::device::model::DeviceInstance::VarT kind)
    : Action(RenameDeviceDynamicVariableId, false), _device(device), _oldName(oldName), _newName(newName),
      _kind(kind) {
  setText(renamedKindText(kind, "Rename input \"%1\" to \"%2\".", "Rename output \"%1\" to \"%2\".",
                          "Rename variable \"%1\" to \"%2\".")
              .arg(oldName)
              .arg(newName));
}

void RenameDeviceDynamicVariable::redo() {
  // Both pointers are still null on the first redo. The one for the name given up goes first, then
  // the one for the name taken.
  _device->deviceInstance()->renameDynamicVariable(_oldName.toStdString(), _newName.toStdString(), _kind,
                                                   &_oldVariable, &_newVariable);
  _device->variablesChanged();
}

void RenameDeviceDynamicVariable::undo() {
  // Names and pointers must be exchanged together: after renaming "in1" to "speed", undo passes
  // "speed", "in1", the new variable, then the old one.
  _device->deviceInstance()->renameDynamicVariable(_newName.toStdString(), _oldName.toStdString(), _kind,
                                                   &_newVariable, &_oldVariable);
  _device->variablesChanged();
}

} // namespace actions
} // namespace project
} // namespace canvo
