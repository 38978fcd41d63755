#include "morlin/model/GlobalVariable.h"

#include <mutex>

#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/Program.h"
#include "morlin/model/ProgramUnits.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/Exception.h"

namespace morlin {
namespace model {

std::atomic<std::uint64_t> GlobalVariable::_bindingGeneration{1};

const std::string GlobalVariable::nameValidatorExpression = "([a-z]|[A-Z]|_)+([a-z]|[A-Z]|[0-9]|_)*";

using tyk::core::variant::Variant;

namespace {

const util::XmlString& int16XmlId() {
  static const util::XmlString id("int16");
  return id;
}

// The description of the most recently built global variable. Global variables are built on the
// editing thread, but the interpreter and tests may build projects elsewhere.
std::mutex keptDescriptionMutex;
VariableTypePtr keptDescription;

} // namespace

VariableTypePtr GlobalVariableTypeHelper::globalVariableType() {
  std::lock_guard<std::mutex> lock(keptDescriptionMutex);
  return keptDescription;
}

void GlobalVariableTypeHelper::done() {
  std::lock_guard<std::mutex> lock(keptDescriptionMutex);
  keptDescription.reset();
}

VariableTypePtr GlobalVariableTypeHelper::buildDescription() {
  const TypePtr generic = TypeTemplate::create(util::XmlString());
  TypeTemplate& choices = static_cast<TypeTemplate&>(*generic);
  const VariableTypePtr description = VariableType::create(generic, std::string());
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  bool hasInt16 = false;
  for (auto it = catalogue.getByIdBegin(); it != catalogue.getByIdEnd(); ++it) {
    const TypePtr& type = it->second;
    const TypeId id = type->getId(false);
    choices.addSpecialization(id);
    if (type->getXmlId(false) == int16XmlId()) {
      choices.setDefaultSpecializationId(id);
      choices.setCurrentSpecializationId(id);
      hasInt16 = true;
    }
    description->addInitialValue(type, type->defaultValue());
  }
  if (!hasInt16) {
    throw util::Exception("The type catalogue holds no type \"int16\", which every global variable "
                          "starts with; no global variable can be created.");
  }
  std::lock_guard<std::mutex> lock(keptDescriptionMutex);
  keptDescription = description;
  return description;
}

GlobalVariable::GlobalVariable(const VariableTypePtr& description, VariableType::AccessMode accessMode,
                               const std::string& name, Project* project)
    : Variable(description, description->getType(), accessMode), _name(name), _project(project) {}

GlobalVariable::~GlobalVariable() = default;

GlobalVariablePtr GlobalVariable::create(const TypePtr& type, VariableType::AccessMode accessMode,
                                         const std::string& name, Project* project) {
  const VariableTypePtr description = buildDescription();
  // Observing from the start, so that choosing the type below converts the "int16" value.
  const GlobalVariablePtr variable = observing(new GlobalVariable(description, accessMode, name, project));
  TypeTemplate& choices = static_cast<TypeTemplate&>(*variable->getType());
  const TypeId chosen = type ? type->getId(false) : TypeId::null;
  // The default ignores a type outside the catalogue; the current choice then refuses it.
  choices.setDefaultSpecializationId(chosen);
  choices.setCurrentSpecializationId(chosen);
  variable->write(description->getInitialValue());
  return variable;
}

void GlobalVariable::setVarName(const std::string& name) {
  if (name == _name) {
    return;
  }
  if (name.empty()) {
    throw util::Exception("A global variable cannot be renamed to an empty name.");
  }
  if (_project && _project->globalVariableByName(name)) {
    throw NameIsNotUniqueException(util::XmlString(name));
  }
  // While the chart is locked no chart step and none of its diagrams runs, and no transition
  // condition that names the variable is evaluated.
  Program::ScopedLock lock;
  if (_project) {
    // The project's program reference is its chart once one is added; a reference set on its
    // own is locked as well.
    const boost::shared_ptr<Program> reference = _project->getProgramRef();
    if (reference) {
      reference->getExclusiveLock(lock);
    }
    for (auto it = _project->getSFCModelsBegin(); it != _project->getSFCModelsEnd(); ++it) {
      const Project::SFCModelPtr& chart = Project::sfcModelFromIterator(it);
      if (chart != reference) {
        chart->getExclusiveLock(lock);
      }
    }
  }
  _name = name;
  notify(observer::GLOBAL_VARIABLE_RENAMED, this, Variant(name));
}

bool GlobalVariable::canSelectType() const {
  if (_project) {
    const util::XmlString name(_name);
    const auto connected = [&name](const sdf::Actor& unit) {
      if (unit.getName() != name) {
        return false;
      }
      const sdf::ActorTypePtr type = unit.getActorType();
      sdf::ConnectorPtr connector;
      if (type && sdf::ActorType::isGlobalVariableReader(*type)) {
        connector = unit.getOutConnector("value");
      } else if (type && sdf::ActorType::isGlobalVariableWriter(*type)) {
        connector = unit.getInConnector("new_value");
      }
      return connector && connector->getNumConnectedEdges() > 0;
    };
    for (auto it = _project->getSDFModelsBegin(); it != _project->getSDFModelsEnd(); ++it) {
      if (anyUnit(*Project::sdfModelFromIterator(it), connected)) {
        return false;
      }
    }
  }
  return Variable::canSelectType();
}

} // namespace model
} // namespace morlin
