/*
 * Keeps one port per global variable name, with two ways of adding that differ in how they treat a
 * name already mapped.
 */
#include "morlin/gen/session/GlobalVariablePortMappingSession.h"

namespace morlin {
namespace gen {
namespace session {

boost::shared_ptr<GlobalVariablePortMappingSession> GlobalVariablePortMappingSession::create() {
  return boost::shared_ptr<GlobalVariablePortMappingSession>(new GlobalVariablePortMappingSession());
}

GlobalVariablePortMappingSession::GlobalVariablePortMappingSession() = default;

GlobalVariablePortMappingSession::~GlobalVariablePortMappingSession() = default;

void GlobalVariablePortMappingSession::addPortMapping(const std::string& name,
                                                      const model::GlobalVariablePortPtr& port) {
  // emplace leaves an existing entry alone: after adding port p and then port q under one name,
  // the lookup still gives p.
  _ports.emplace(name, port);
}

void GlobalVariablePortMappingSession::addGlobalVariablePortMapping(
    const std::string& name, const model::GlobalVariablePortPtr& port) {
  // Assignment overwrites, so here the same two calls end with q.
  _ports[name] = port;
}

model::GlobalVariablePortPtr
GlobalVariablePortMappingSession::portFromVariableName(const std::string& name) const {
  // Uses find so that a lookup adds no entry. A name mapped to a null port gives the same answer
  // as an unmapped one.
  const auto found = _ports.find(name);
  return found == _ports.end() ? model::GlobalVariablePortPtr() : found->second;
}

} // namespace session
} // namespace gen
} // namespace morlin
