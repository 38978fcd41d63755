/*
 * Writes the extern declarations that let other C files use the variables defined by
 * GlobalVariableImplementationGenerator. Names and order come from the same forEachGlobalVariable
 * walk, so a declaration and its definition agree as long as the session's table, ports and prefix
 * stay unchanged between the two passes.
 */
#include "morlin/gen/GlobalVariablePrototypeGenerator.h"

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/GlobalVariableFiles.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/GlobalVariablePort.h"

namespace morlin {
namespace gen {

GlobalVariablePrototypeGenerator::GlobalVariablePrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

GlobalVariablePrototypeGenerator::GlobalVariablePrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

GlobalVariablePrototypeGenerator::~GlobalVariablePrototypeGenerator() = default;

void GlobalVariablePrototypeGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void GlobalVariablePrototypeGenerator::visitProject(boost::shared_ptr<model::Project>) {
  tessil::gen::c::CHeaderFile& out = *headerFile();
  out << "/* Global variables */\n";
  // An empty table leaves the heading alone in the file body.
  forEachGlobalVariable(
      *_session, [&](model::GlobalVariable& variable, model::GlobalVariablePort&, const std::string& name) {
        // No initial value is written here: an initialiser would turn the declaration into a
        // definition in each C file that includes the header.
        out << "extern volatile " << cTypeText(*_session, variable.getType(), variable.getVarName(), &out)
            << " " << name << ";\n";
      });
}

} // namespace gen
} // namespace morlin
