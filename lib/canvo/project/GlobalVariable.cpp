/*
 * Connects one global variable of the model with the editor: edits, value texts and the value left
 * by the last run. The project's mode decides where a value goes: write() pushes an undo command
 * in the edit mode, while setValue() stores directly there and otherwise hands the value to the
 * running program. beginRun() seeds _lastRun, on_notify() then overwrites it from the run's polls,
 * and both announce the change through the project's signal.
 */
#include "canvo/project/GlobalVariable.h"

#include "canvo/project/Execution.h"

#include <QUndoStack>

#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/project/actions/RenameGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "morlin/model/GlobalVariable.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/TextForms.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/navigation/Pose.h"

namespace canvo {
namespace project {

GlobalVariablePtr GlobalVariable::create(Project* project,
                                         const boost::shared_ptr<morlin::model::GlobalVariable>& variable) {
  return GlobalVariablePtr(new GlobalVariable(project, variable.get()));
}

GlobalVariable::GlobalVariable(Project* project, morlin::model::GlobalVariable* variable)
    : Variable(variable), _global(variable), _project(project) {}

GlobalVariable::~GlobalVariable() = default;

void GlobalVariable::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                               const tyk::core::variant::Variant& value) {
  if (role != morlin::observer::VALUE_HISTORY) {
    return;
  }
  // A run's poll hands out the values written since the previous one, the last poll of a run
  // those of its last steps, after the project has gone back to editing.
  typedef std::pair<boost::shared_ptr<plugin::gui::VariableHistoryBuffer>,
                    boost::shared_ptr<plugin::gui::PropertyBuffer>>
      History;
  bool ok = false;
  const History history = value.get<History>(&ok);
  // An empty buffer leaves _lastRun as it was. From a filled one the newest value counts: a poll
  // that hands out 3, 5 and 8 leaves 8.
  if (!ok || !history.first || history.first->empty()) {
    return;
  }
  _lastRun = history.first->last();
  emit _project->variableLastRunValueChanged(getPtr());
}

bool GlobalVariable::writeToModel() { return _project->getMode() == Project::EditMode; }

void GlobalVariable::write(const tyk::core::variant::Variant& value) {
  if (writeToModel()) {
    _project->undoStack()->push(new actions::SetGlobalVariableValue(getPtr(), value));
  }
}

QString GlobalVariable::name() const { return QString::fromStdString(_global->getVarName()); }

boost::shared_ptr<morlin::model::GlobalVariable> GlobalVariable::variable() const {
  return boost::static_pointer_cast<morlin::model::GlobalVariable>(_global->getPtr());
}

QString GlobalVariable::valueString() const { return valueText(type(), read()); }

// Converting first lets the branches below fetch a Pose or a float vector without checking the
// stored type again.
QString GlobalVariable::valueText(const QString& kind, const tyk::core::variant::Variant& stored) {
  const tyk::core::variant::Variant value =
      tyk::core::variant::Converter::singleton().convert(stored, kind.toStdString());
  if (value.isEmpty()) {
    return QString();
  }
  if (kind == "pose") {
    return QString::fromStdString(tyk::navigation::poseToFriendlyString(value.get<tyk::navigation::Pose>()));
  }
  if (kind == "floatvector") {
    return QString::fromStdString(tyk::core::vectorToFriendlyString(value.toFloatVector()));
  }
  return QString::fromStdString(value.toString());
}

void GlobalVariable::setValue(const tyk::core::variant::Variant& value) {
  // Held from the mode check to the end of the write, so the execution is looked up and used under
  // the mutex that guards its thread and session.
  ExecutionLock lock(_project->getExecutionMutex());
  if (_project->getMode() != Project::EditMode) {
    // Live values go to the running program.
    if (Execution* const execution = _project->execution()) {
      execution->write(variable(), value, nullptr);
    }
    return;
  }
  // Acts until the function returns, so it also covers whatever the write below notifies.
  View::RaiseTabBlocker blocker(_project->view());
  _global->write(value);
}

QString GlobalVariable::lastRunValueString() const {
  return _lastRun.isEmpty() ? QString() : valueText(type(), _lastRun);
}

void GlobalVariable::beginRun() {
  // Read from the model variable itself, as the run's starting point is the stored value.
  _lastRun = _global->read();
  emit _project->variableLastRunValueChanged(getPtr());
}

void GlobalVariable::setName(const QString& name) {
  // QUndoStack::push() runs the command's redo() at once, so the rename is not left pending.
  _project->undoStack()->push(new actions::RenameGlobalVariable(variable(), name));
}

} // namespace project
} // namespace canvo
