/*
 * Prepares the two name-keyed tables that the global-variable writers depend on. visitProject
 * makes sure a port exists for a variable's name and then enters the variable itself under that
 * name. forEachGlobalVariable looks the port up by the table's name and throws when it finds none,
 * so this pass has to run before the files are written.
 */
#include "morlin/gen/GlobalVariableAllocGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/model/Project.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

GlobalVariableAllocGenerator::GlobalVariableAllocGenerator(
    const boost::shared_ptr<session::CodegenSession>& session)
    : _session(session) {
  if (!_session) {
    throw util::Exception("The global-variable pass needs a code-generation session.");
  }
}

GlobalVariableAllocGenerator::~GlobalVariableAllocGenerator() = default;

void GlobalVariableAllocGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  session::GlobalVariablePortMappingSession& ports = _session->globalVariablePortMappings();
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    const std::string& name = model::Project::globalVariableNameFromIterator(it);
    const model::GlobalVariablePtr& variable = model::Project::globalVariableFromIterator(it);
    // A name that already has a port keeps it, so visiting the project again creates no second
    // port.
    if (!ports.portFromVariableName(name)) {
      ports.addGlobalVariablePortMapping(
          name, model::GlobalVariablePort::create(variable->getType(), util::XmlString(name)));
    }
    _session->globalVariables()->addInterface(name, variable, false);
  }
}

void GlobalVariableAllocGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

} // namespace gen
} // namespace morlin
