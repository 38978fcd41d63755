/*
 * Connects a model variable with the editor. The constructor registers the wrapper as an observer,
 * read() takes the value from the model or from the running program, and setType() works on the
 * type's template. The wrapped pointer is dereferenced from the constructor on, so it must not be
 * null.
 */
#include "canvo/project/Variable.h"

#include "canvo/project/Execution.h"

#include "canvo/project/Project.h"
#include "morlin/model/InterfaceTypeMismatchException.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {

Variable::Variable(morlin::model::Variable* variable) : Variable(variable, RoleRegistrations) {}

Variable::Variable(morlin::model::Variable* variable, Registration registration) : _variable(variable) {
  if (registration == AllRolesRegistration) {
    _variable->registerObserver(this);
    return;
  }
  if (const auto& type = _variable->getType()) {
    // The type is an observed object of its own, and a variable may have none at this moment.
    type->registerObserver(morlin::observer::TYPE_CHANGED, this);
  }
  _variable->registerObserver(morlin::observer::VALUE_CHANGED, this);
  _variable->registerObserver(morlin::observer::VALUE_HISTORY, this);
  _variable->registerObserver(morlin::observer::PROPERTY_CHANGED, this);
}

Variable::~Variable() = default;

bool Variable::allowPropertyUndo(const std::string& name) {
  return name == morlin::model::Variable::debugProperty;
}

tyk::core::variant::Variant Variable::read() const {
  Project* const owner = project();
  if (!owner) {
    return _variable->read();
  }
  // Held across the mode check and the read, so that no other holder of this mutex can work
  // between the two.
  ExecutionLock lock(owner->getExecutionMutex());
  if (owner->getMode() == Project::EditMode) {
    return _variable->read();
  }
  // Live values come from the running program; empty while none can deliver them.
  Execution* const execution = owner->execution();
  return execution ? execution->read(_variable->getPtr(), nullptr) : tyk::core::variant::Variant();
}

QString Variable::type() const {
  const auto& type = _variable->getType();
  if (!type) {
    return QString();
  }
  return QString::fromStdString(type->getXmlId(false).toStdString());
}

void Variable::setType(const QString& name) {
  // The cast yields null both for a missing type and for one that is not a template.
  const auto templ = boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(_variable->getType());
  if (!templ) {
    return;
  }
  const auto previous = templ->getCurrentSpecializationId();
  const auto type = morlin::model::TypeRegistry::singleton().getType(util::XmlString(name.toStdString()));
  if (!type) {
    return;
  }
  try {
    templ->setCurrentSpecializationId(type->getId(false));
  } catch (const morlin::InterfaceTypeMismatchException&) {
    // The attempt ended in an exception, so the specialisation noted beforehand is set again.
    templ->setCurrentSpecializationId(previous);
  }
}

} // namespace project
} // namespace canvo
