/*
 * Joins the session's table of global variables with its port mappings by name and hands the
 * matched pair to a callback. The header and source writers both iterate through it, which gives
 * the declarations and the definitions the same order and the same C names.
 */
#include "morlin/gen/GlobalVariableFiles.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/GlobalVariablePort.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {

void forEachGlobalVariable(session::CodegenSession& session,
                           const std::function<void(model::GlobalVariable&, model::GlobalVariablePort&,
                                                    const std::string&)>& write) {
  const session::InterfaceSessionPtr globals = session.globalVariables();
  // Without a table nothing is written and nothing is thrown.
  if (!globals) {
    return;
  }
  const auto& table = globals->interfaces();
  for (auto it = table.begin(); it != table.end(); ++it) {
    const std::string& name = session::InterfaceSession::InterfaceContainer::nameFromIterator(it);
    // A null entry also fails this cast and ends in the throw below.
    auto* variable = dynamic_cast<model::GlobalVariable*>(
        session::InterfaceSession::InterfaceContainer::variableFromIterator(it).get());
    if (!variable) {
      throw util::Exception("Code generation: the global variable \"" + name + "\" is no global variable.");
    }
    const model::GlobalVariablePortPtr port = session.globalVariablePortMappings().portFromVariableName(name);
    if (!port) {
      throw util::Exception("Code generation: the global variable \"" + name + "\" has no port.");
    }
    // With prefix "m_" and port identifier "speed" the callback receives "m_speed".
    write(*variable, *port, session.prefix() + port->getIdentifier(session.serializationIDs()));
  }
}

} // namespace gen
} // namespace morlin
