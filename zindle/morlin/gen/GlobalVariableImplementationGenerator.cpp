/*
 * Writes one initialised C definition per global variable, using the values the model holds when
 * visitProject runs. The entries come from the session's table through forEachGlobalVariable, not
 * from the project argument, so GlobalVariableAllocGenerator must have filled that table first.
 * The constructors differ only in taking a ready file object or the paths that name one.
 */
#include "morlin/gen/GlobalVariableImplementationGenerator.h"

#include "morlin/gen/CLiteral.h"
#include "morlin/gen/CTypeText.h"
#include "morlin/gen/GlobalVariableFiles.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/GlobalVariablePort.h"

namespace morlin {
namespace gen {

GlobalVariableImplementationGenerator::GlobalVariableImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

GlobalVariableImplementationGenerator::GlobalVariableImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName, const boost::shared_ptr<session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

GlobalVariableImplementationGenerator::~GlobalVariableImplementationGenerator() = default;

void GlobalVariableImplementationGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void GlobalVariableImplementationGenerator::visitProject(boost::shared_ptr<model::Project>) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out << "/* Global variables */\n";
  forEachGlobalVariable(*_session, [&](model::GlobalVariable& variable, model::GlobalVariablePort&,
                                       const std::string& name) {
    // Type text "int", name "m_speed" and literal "3" give "volatile int m_speed = 3;". Type and
    // qualifier have to match the extern line from GlobalVariablePrototypeGenerator, or the C
    // declarations conflict.
    out << "volatile " << cTypeText(*_session, variable.getType(), variable.getVarName(), &out) << " " << name
        << " = " << formatCLiteral(variable.getType(), variable.read(), variable.getVarName()) << ";\n";
  });
}

} // namespace gen
} // namespace morlin
