/*
 * Creates a global variable at construction and then only moves it in and out of the underlying
 * project. The command's shared pointer keeps the variable alive while it is undone.
 */
#include "canvo/project/actions/AddGlobalVariable.h"

#include <QCoreApplication>

#include "canvo/project/Project.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

AddGlobalVariable::AddGlobalVariable(const QString& name, const std::string& type, Project* project)
    : Action(AddGlobalVariableId, false), _project(project) {
  setText(
      QCoreApplication::translate("canvo::project::actions::AddGlobalVariable", "Add global variable \"%1\".")
          .arg(name));
  const auto dataType = morlin::model::TypeRegistry::singleton().getType(util::XmlString(type));
  // Checked in the constructor, so an unknown type yields no command at all rather than one that
  // fails on redo.
  if (!dataType) {
    throw util::Exception("Cannot add the global variable \"" + name.toStdString() + "\": the type \"" +
                          type + "\" is not registered.");
  }
  // The variable is given its project here but is added to the project's variables only by redo().
  _variable = morlin::model::GlobalVariable::create(dataType, morlin::model::VariableType::READ_WRITE,
                                                    name.toStdString(), _project->morlinProject().get());
}

void AddGlobalVariable::redo() { _project->morlinProject()->addGlobalVariable(_variable); }

void AddGlobalVariable::undo() { _project->morlinProject()->removeGlobalVariable(_variable); }

} // namespace actions
} // namespace project
} // namespace canvo
