#ifndef MORLIN_GEN_SESSION_CODEGENSESSION_H
#define MORLIN_GEN_SESSION_CODEGENSESSION_H

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ServiceLevel.h"
#include "morlin/gen/session/GlobalVariablePortMappingSession.h"
#include "morlin/gen/session/InterfaceSessionContainer.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/gen/session/StateSession.h"
#include "morlin/sdf/gen/session/PortMappingSession.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/unordered_set.h"

namespace morlin {
namespace model {
class Program;
class Project;
} // namespace model
namespace sdf {
class Model;
namespace gen {
namespace session {
class ActorTypeSpecializationSession;
class InlineSession;
} // namespace session
} // namespace gen
} // namespace sdf

namespace gen {
namespace build {
class Platform;
class ToolChain;
} // namespace build
namespace report {
class ReportSet;
}

namespace session {

class CodegenSession;
typedef boost::shared_ptr<CodegenSession> CodegenSessionPtr;

/// What one C code generation shares between its generators: the run's fixed inputs (output
/// folder, platform, tool chain, service level, object-id alignment, report set, name prefix) and
/// what the passes hand on to later generators.
class CodegenSession : public util::SharedForThisEnabled<CodegenSession> {
public:
  typedef std::map<const sdf::Model*, boost::shared_ptr<sdf::gen::session::PortMappingSession>>
      PortMappingContainer;
  typedef std::map<const sdf::Model*, boost::shared_ptr<sdf::gen::session::ActorTypeSpecializationSession>>
      ActorTypeSpecializationSessionContainer;
  /// Programs by address, also in the order they were added.
  typedef util::unordered_set<const model::Program*> ProgramContainer;

  /// The C type name and the C expression that a token of a unit's code template stands for.
  struct ReplacementString {
    std::string typeName;
    std::string expression;
  };
  typedef std::map<std::string, ReplacementString> ReplacementMap;
  /// The C names of one unit type's variables, by their names in its description: the members of
  /// its state structure and the parameters of its step function.
  struct UnitNames {
    std::map<std::string, std::string> state;
    std::map<std::string, std::string> inputs;
    std::map<std::string, std::string> outputs;
  };

  /// Throws util::Exception for an alignment of 0 and for a prefix that is neither empty nor a C
  /// identifier (it starts generated file names and C symbols).
  static CodegenSessionPtr create(const boost::filesystem::path& codegenDir,
                                  const boost::shared_ptr<build::Platform>& platform,
                                  const boost::shared_ptr<build::ToolChain>& toolChain,
                                  ServiceLevel serviceLevel, std::uint16_t objectIdAlignment,
                                  const boost::shared_ptr<report::ReportSet>& reportSet,
                                  const std::string& prefix);
  /// A plain-level session with no folder, platform, tool chain or report set and an alignment of 1.
  static CodegenSessionPtr create(const std::string& prefix);
  virtual ~CodegenSession();
  CodegenSession(const CodegenSession&) = delete;
  CodegenSession& operator=(const CodegenSession&) = delete;

  const boost::filesystem::path& codegenDir() const { return _codegenDir; }
  const boost::shared_ptr<build::Platform>& platform() const { return _platform; }
  const boost::shared_ptr<build::ToolChain>& toolChain() const { return _toolChain; }
  ServiceLevel serviceLevel() const { return _serviceLevel; }
  bool isPlainMode() const { return _serviceLevel == SERVICE_LEVEL_PLAIN; }
  bool isServiceMode() const { return _serviceLevel == SERVICE_LEVEL_SERVICE; }
  bool isDebugMode() const { return _serviceLevel == SERVICE_LEVEL_DEBUG; }
  bool isSteppingAvailable() const { return isDebugMode(); }
  std::uint16_t objectIdAlignment() const { return _objectIdAlignment; }
  const boost::shared_ptr<report::ReportSet>& reportSet() const { return _reportSet; }
  const std::string& prefix() const { return _prefix; }

  void setProject(const boost::shared_ptr<model::Project>& project) { _project = project; }
  /// Empty before setProject.
  const boost::shared_ptr<model::Project>& getProject() const { return _project; }

  SerializationIdSession& serializationIDs() { return *_serializationIds; }
  /// The diagram's specialisation session, made on the first request and kept.
  boost::shared_ptr<sdf::gen::session::ActorTypeSpecializationSession>
  activeActorTypeSpecializations(const sdf::Model* diagram);
  /// The inline session, made on the first request and kept.
  boost::shared_ptr<sdf::gen::session::InlineSession> inlineSession();

  /// The port mapping of each diagram.
  PortMappingContainer& portMappings() { return _portMappings; }
  /// The diagram's port mapping, made empty on first use.
  sdf::gen::session::PortMappingSession& portMappings(const sdf::Model* diagram);
  GlobalVariablePortMappingSession& globalVariablePortMappings() { return *_globalVariablePorts; }
  /// The interface tables of a program; a program without one gets an empty entry and an empty
  /// pointer.
  InterfaceSessionPtr inputInterfaces(const model::Interfaceable* program);
  InterfaceSessionPtr outputInterfaces(const model::Interfaceable* program);
  InterfaceSessionContainer& inputInterfaces() { return _inputInterfaces; }
  InterfaceSessionContainer& outputInterfaces() { return _outputInterfaces; }
  InterfaceSessionContainer& outputInterfaceContainer() { return _outputInterfaces; }
  InterfaceSessionContainer& inputInterfaceContainer() { return _inputInterfaces; }
  /// The global-variable table.
  InterfaceSessionPtr globalVariables() const { return _globalVariables; }
  /// The programs the generation covers.
  ProgramContainer& referencedPrograms() { return _referencedPrograms; }
  const RemoteSessionPtr& remoteSession() const { return _remoteSession; }
  const StateSessionPtr& stateSession() const { return _stateSession; }

  /// Token name to what templates' tokens of that name stand for.
  ReplacementMap& replacementMap() { return _replacementMap; }
  const ReplacementMap& replacementMap() const { return _replacementMap; }
  /// A unit that the generated program leaves out: its type has no step code template.
  struct UnitWithoutCode {
    std::string diagram;
    std::string unit;
    std::string unitType;
  };
  /// Records the unit (once per diagram and name) and logs it as a warning; the run goes on.
  void addUnitWithoutCode(const std::string& diagram, const std::string& unit, const std::string& unitType);
  /// The units recorded, in the order first recorded.
  const std::vector<UnitWithoutCode>& unitsWithoutCode() const { return _unitsWithoutCode; }

  /// Whether template code is being written into the code that uses it.
  bool isCodeTemplateInlined() const { return _codeTemplateInlined; }
  void setCodeTemplateInlined(bool inlined) { _codeTemplateInlined = inlined; }
  /// The state that inlined template code works on; apart from the replacement map, whose keys are
  /// the unit's variable names and so may be "state" too.
  const std::string& inlinedState() const { return _inlinedState; }
  void setInlinedState(const std::string& expression) { _inlinedState = expression; }
  /// The names of the unit type whose templates are being expanded; null outside an expansion.
  const UnitNames* unitNames() const { return _unitNames; }
  void setUnitNames(const UnitNames* names) { _unitNames = names; }

protected:
  CodegenSession(const boost::filesystem::path& codegenDir,
                 const boost::shared_ptr<build::Platform>& platform,
                 const boost::shared_ptr<build::ToolChain>& toolChain, ServiceLevel serviceLevel,
                 std::uint16_t objectIdAlignment, const boost::shared_ptr<report::ReportSet>& reportSet,
                 const std::string& prefix);

private:
  boost::filesystem::path _codegenDir;
  boost::shared_ptr<build::Platform> _platform;
  boost::shared_ptr<build::ToolChain> _toolChain;
  ServiceLevel _serviceLevel;
  std::uint16_t _objectIdAlignment;
  boost::shared_ptr<report::ReportSet> _reportSet;
  std::string _prefix;
  boost::shared_ptr<model::Project> _project;
  boost::shared_ptr<SerializationIdSession> _serializationIds;
  ActorTypeSpecializationSessionContainer _activeActorTypeSpecializations;
  boost::shared_ptr<sdf::gen::session::InlineSession> _inlineSession;
  PortMappingContainer _portMappings;
  boost::shared_ptr<GlobalVariablePortMappingSession> _globalVariablePorts;
  InterfaceSessionContainer _outputInterfaces;
  InterfaceSessionContainer _inputInterfaces;
  InterfaceSessionPtr _globalVariables;
  RemoteSessionPtr _remoteSession;
  StateSessionPtr _stateSession;
  ProgramContainer _referencedPrograms;
  ReplacementMap _replacementMap;
  bool _codeTemplateInlined = false;
  std::string _inlinedState;
  const UnitNames* _unitNames = nullptr;
  std::vector<UnitWithoutCode> _unitsWithoutCode;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
