#ifndef MORLIN_GEN_SESSION_GLOBALVARIABLEPORTMAPPINGSESSION_H
#define MORLIN_GEN_SESSION_GLOBALVARIABLEPORTMAPPINGSESSION_H

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/model/GlobalVariablePort.h"

namespace morlin {
namespace gen {
namespace session {

/// Which port generated code uses for each global variable, by the variable's name.
class GlobalVariablePortMappingSession {
public:
  static boost::shared_ptr<GlobalVariablePortMappingSession> create();
  virtual ~GlobalVariablePortMappingSession();

  typedef std::map<std::string, model::GlobalVariablePortPtr> GlobalVariablePortMappingContainer;

  /// Maps the name to the port; a name mapped already keeps its port.
  void addPortMapping(const std::string& name, const model::GlobalVariablePortPtr& port);
  /// Maps the name to the port, replacing an earlier port of that name.
  void addGlobalVariablePortMapping(const std::string& name, const model::GlobalVariablePortPtr& port);
  /// Every mapping, by variable name.
  const GlobalVariablePortMappingContainer& globalVariablePortMappings() const { return _ports; }
  /// Null when the name has no port.
  model::GlobalVariablePortPtr portFromVariableName(const std::string& name) const;

protected:
  GlobalVariablePortMappingSession();

private:
  GlobalVariablePortMappingContainer _ports;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
