/*
 * Holds the shared state of one code generation run and hands it out to the generators. Some
 * tables are built in the constructor; those per diagram or per program, and the inline session,
 * are made on first request and then kept, so later callers get the same object. Sessions come
 * from create, which checks the prefix before anything is built. Units that lack a code template
 * are collected here too, with a warning, instead of stopping the run.
 */
#include "morlin/gen/session/CodegenSession.h"

#include "morlin/model/Project.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace gen {
namespace session {

namespace {

// Compares against explicit ASCII ranges, so the answer does not depend on the locale: "run_2"
// passes, while "2run", "a-b" and the empty text fail.
bool isCIdentifier(const std::string& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) {
    return false;
  }
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  return true;
}

} // namespace

CodegenSessionPtr CodegenSession::create(const boost::filesystem::path& codegenDir,
                                         const boost::shared_ptr<build::Platform>& platform,
                                         const boost::shared_ptr<build::ToolChain>& toolChain,
                                         ServiceLevel serviceLevel, std::uint16_t objectIdAlignment,
                                         const boost::shared_ptr<report::ReportSet>& reportSet,
                                         const std::string& prefix) {
  // The empty prefix is allowed but is no identifier, so it has to be let through before the
  // check.
  if (!prefix.empty() && !isCIdentifier(prefix)) {
    throw util::Exception("Invalid code generation prefix \"" + prefix +
                          "\"! The prefix must be empty or a C identifier (letters, digits and "
                          "underscores, not starting with a digit).");
  }
  return CodegenSessionPtr(new CodegenSession(codegenDir, platform, toolChain, serviceLevel,
                                              objectIdAlignment, reportSet, prefix));
}

CodegenSessionPtr CodegenSession::create(const std::string& prefix) {
  // Goes through the full create, so the prefix is checked here as well; the alignment of 1 makes
  // one object id stand for one byte.
  return create(boost::filesystem::path(), nullptr, nullptr, SERVICE_LEVEL_PLAIN, 1, nullptr, prefix);
}

// An alignment of 0 is rejected in here, by RemoteSession::create, so the exception leaves the
// constructor and no session comes into being. With a bad prefix and a bad alignment together, the
// prefix error is the one reported.
CodegenSession::CodegenSession(const boost::filesystem::path& codegenDir,
                               const boost::shared_ptr<build::Platform>& platform,
                               const boost::shared_ptr<build::ToolChain>& toolChain,
                               ServiceLevel serviceLevel, std::uint16_t objectIdAlignment,
                               const boost::shared_ptr<report::ReportSet>& reportSet,
                               const std::string& prefix)
    : _codegenDir(codegenDir), _platform(platform), _toolChain(toolChain), _serviceLevel(serviceLevel),
      _objectIdAlignment(objectIdAlignment), _reportSet(reportSet), _prefix(prefix),
      _serializationIds(SerializationIdSession::create()),
      _globalVariablePorts(GlobalVariablePortMappingSession::create()),
      _globalVariables(InterfaceSession::create()), _remoteSession(RemoteSession::create(objectIdAlignment)),
      _stateSession(StateSession::create()) {}

CodegenSession::~CodegenSession() = default;

boost::shared_ptr<sdf::gen::session::ActorTypeSpecializationSession>
CodegenSession::activeActorTypeSpecializations(const sdf::Model* diagram) {
  // Bound by reference to the map's slot, so that the assignment below stores the new session for
  // later calls; a copy would give each caller a different one.
  boost::shared_ptr<sdf::gen::session::ActorTypeSpecializationSession>& session =
      _activeActorTypeSpecializations[diagram];
  if (!session) {
    session = sdf::gen::session::ActorTypeSpecializationSession::create();
  }
  return session;
}

boost::shared_ptr<sdf::gen::session::InlineSession> CodegenSession::inlineSession() {
  if (!_inlineSession) {
    // Made on demand because it needs a shared pointer to this session, and none exists yet while
    // the constructor runs.
    _inlineSession = sdf::gen::session::InlineSession::create(getPtr());
  }
  return _inlineSession;
}

sdf::gen::session::PortMappingSession& CodegenSession::portMappings(const sdf::Model* diagram) {
  boost::shared_ptr<sdf::gen::session::PortMappingSession>& mapping = _portMappings[diagram];
  // Tests the pointer, not the presence of the key, so a null entry placed through the container
  // accessor is filled as well.
  if (!mapping) {
    mapping = sdf::gen::session::PortMappingSession::create();
  }
  return *mapping;
}

void CodegenSession::addUnitWithoutCode(const std::string& diagram, const std::string& unit,
                                        const std::string& unitType) {
  for (const UnitWithoutCode& known : _unitsWithoutCode) {
    // The unit type is not part of the key: a second call for the same diagram and unit keeps the
    // type recorded first and logs nothing.
    if (known.diagram == diagram && known.unit == unit) {
      return;
    }
  }
  _unitsWithoutCode.push_back(UnitWithoutCode{diagram, unit, unitType});
  tessil::Log::singleton() << tessil::Log::Warning << "Code generation: unit \"" << unit << "\" of type \""
                           << unitType << "\" in diagram \"" << diagram
                           << "\" has no code template; the generated program leaves it out." << '\n';
}

InterfaceSessionPtr CodegenSession::inputInterfaces(const model::Interfaceable* program) {
  // The container's own operator[] creates a missing table, so the pointer returned is not null
  // even for a program seen for the first time. Asking therefore adds an entry to the container.
  return _inputInterfaces[program];
}

InterfaceSessionPtr CodegenSession::outputInterfaces(const model::Interfaceable* program) {
  return _outputInterfaces[program];
}

} // namespace session
} // namespace gen
} // namespace morlin
