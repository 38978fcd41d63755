/*
 * Writes the C header text that declares what the configuration source defines: the configuration
 * struct type, the default configuration and the synchronisation globals, plus the program id and
 * access mode macros outside plain mode. visitProject does all the printing and takes its diagrams
 * from referencedDiagrams, which the implementation generator also uses. Both sides therefore see
 * the same diagrams in the same order, which the positional initializer of the default
 * configuration needs.
 */
#include "morlin/gen/GlobalConfigurationPrototypeGenerator.h"

#include <sstream>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/gen/session/ConfigurationSession.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace gen {

using tessil::gen::c::CInclude;

// Keeps the session's own order and skips programs that are not sdf models. The pointers do not
// own the diagrams, and the const_cast lets callers use non-const methods on them.
std::vector<sdf::Model*> referencedDiagrams(session::CodegenSession& session) {
  std::vector<sdf::Model*> diagrams;
  const auto& programs = session.referencedPrograms();
  for (auto it = programs.beginInOrder(); it != programs.endInOrder(); ++it) {
    if (auto* diagram = dynamic_cast<sdf::Model*>(const_cast<model::Program*>(**it))) {
      diagrams.push_back(diagram);
    }
  }
  return diagrams;
}

GlobalConfigurationPrototypeGenerator::GlobalConfigurationPrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

GlobalConfigurationPrototypeGenerator::GlobalConfigurationPrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

GlobalConfigurationPrototypeGenerator::~GlobalConfigurationPrototypeGenerator() = default;

void GlobalConfigurationPrototypeGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void GlobalConfigurationPrototypeGenerator::visitProject(boost::shared_ptr<model::Project>) {
  session::CodegenSession& session = *_session;
  tessil::gen::c::CHeaderFile& out = *headerFile();
  const std::string& prefix = session.prefix();
  out.addInclude(CInclude::create("qz/memory.h", CInclude::USER_INCLUDE));
  out.addInclude(CInclude::create("qz/timer/syncedexec.h", CInclude::USER_INCLUDE));
  if (!session.isPlainMode()) {
    out.addInclude(CInclude::create("qz/remote/serviceimpl.h", CInclude::USER_INCLUDE));
    // Read and write are separate bits, so the generated service functions can test either with a
    // single &; a read-write row holds 0x03.
    out << "#define MODE_NONE 0x00\n#define MODE_READ 0x01\n#define MODE_WRITE 0x02\n\n";
    out << "extern QZ_RAM_CONST(uint32_t) service_program_id;\n\n";
  }
  // The members are collected in a text of their own, indented one step below the typedef.
  const boost::shared_ptr<tessil::gen::GeneratedText> members = tessil::gen::GeneratedText::create();
  std::ostream& collected = *members;
  for (sdf::Model* diagram : referencedDiagrams(session)) {
    const auto configuration = session.activeActorTypeSpecializations(diagram)->configurationSession();
    // Includes are added before the check for configuration sets, so a diagram without sets still
    // contributes its own.
    for (auto it = configuration->getIncludesBegin(); it != configuration->getIncludesEnd(); ++it) {
      out.addInclude(**it);
    }
    // Skipping here avoids an empty struct and must match the filter in the implementation
    // generator.
    if (configuration->getConfigurationSetsBegin() == configuration->getConfigurationSetsEnd()) {
      continue;
    }
    const std::string id = diagram->getIdentifier(session.serializationIDs());
    collected << "struct /* config_" << id << "_t */\n{\n" << util::indent;
    for (auto it = configuration->getConfigurationSetsBegin(); it != configuration->getConfigurationSetsEnd();
         ++it) {
      const auto& set = sdf::gen::session::ConfigurationSession::configurationSetFromIterator(it);
      // One array per set, with one element per instance: a set "x" of 3 instances gives a member
      // "config_x[3]".
      collected << prefix << set.getIdentifier() << "_t config_" << set.getIdentifier() << "[" << set.size()
                << "];\n";
    }
    collected << util::rev_indent << "} config_" << id << ";\n";
  }
  const std::string text = members->content();
  // The text is empty exactly when every diagram was skipped. Neither the type nor the extern
  // declaration is then written, just as the source leaves out the definition.
  if (text.empty()) {
    out << "/* No global configuration since the model contains no internal state */\n";
  } else {
    out << "/* Global configuration */\ntypedef struct\n{\n" << util::indent;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      out << line << "\n";
    }
    out << util::rev_indent << "} " << prefix << "config_t;\n\n";
    out << "extern QZ_ROM_CONST(" << prefix << "config_t) " << prefix << "default_config;\n";
  }
  out << "\n/* Synchronized execution handle */\n";
  out << "extern qz_syncedExec_handle_t syncedExec_handle;\n\n";
  out << "/* Synchronization callback function pointer */\n";
  out << "extern qz_syncedExec_callback_t syncedExec_callback;\n";
}

} // namespace gen
} // namespace morlin
