#ifndef MORLIN_GEN_SESSION_CODEGENSESSION_H
#define MORLIN_GEN_SESSION_CODEGENSESSION_H

#include <map>
#include <set>
#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/gen/session/GlobalVariablePortMappingSession.h"
#include "morlin/gen/session/InterfaceSessionContainer.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"

namespace morlin {
namespace model {
class Program;
}
namespace sdf {
class Model;
}

namespace gen {
namespace session {

class CodegenSession;
typedef boost::shared_ptr<CodegenSession> CodegenSessionPtr;

/// What one C code generation shares between its generators: the prefix of generated names, the
/// identifiers, the ports of each diagram and of the global variables, and the interface tables.
class CodegenSession {
public:
  typedef std::map<const sdf::Model*, boost::shared_ptr<sdf::gen::session::PortMappingSession>>
      PortMappingContainer;
  typedef std::set<const model::Program*> ProgramContainer;

  static CodegenSessionPtr create(const std::string& prefix);
  virtual ~CodegenSession();

  const std::string& prefix() const { return _prefix; }
  SerializationIdSession& serializationIDs() { return *_serializationIds; }
  /// The port mapping of each diagram.
  PortMappingContainer& portMappings() { return _portMappings; }
  /// The diagram's port mapping, made empty on first use.
  sdf::gen::session::PortMappingSession& portMappings(const sdf::Model* diagram);
  GlobalVariablePortMappingSession& globalVariablePortMappings() { return *_globalVariablePorts; }
  /// The output-interface table of a program, made empty on first use.
  InterfaceSessionPtr outputInterfaces(const model::Interfaceable* program);
  InterfaceSessionContainer& outputInterfaceContainer() { return _outputInterfaces; }
  InterfaceSessionContainer& inputInterfaceContainer() { return _inputInterfaces; }
  /// The global-variable table.
  InterfaceSessionPtr globalVariables() const { return _globalVariables; }
  /// The programs the generation covers.
  ProgramContainer& referencedPrograms() { return _referencedPrograms; }

protected:
  explicit CodegenSession(const std::string& prefix);

private:
  std::string _prefix;
  boost::shared_ptr<SerializationIdSession> _serializationIds;
  PortMappingContainer _portMappings;
  boost::shared_ptr<GlobalVariablePortMappingSession> _globalVariablePorts;
  InterfaceSessionContainer _outputInterfaces;
  InterfaceSessionContainer _inputInterfaces;
  InterfaceSessionPtr _globalVariables;
  ProgramContainer _referencedPrograms;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
