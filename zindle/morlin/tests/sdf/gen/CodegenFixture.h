#ifndef MORLIN_TESTS_SDF_GEN_CODEGENFIXTURE_H
#define MORLIN_TESTS_SDF_GEN_CODEGENFIXTURE_H

#include <map>
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "../../gen/HostPlatform.h"
#include "SdfProgramFixture.h"
#include "UnitTestSupport.h"
#include "morlin/gen/ServiceLevel.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CMakeSession.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sdf/model/ActorType.h"

namespace codegentest {

/// What a generation run of the tests needs: the project and its main diagram (made the project's
/// main program when it has none), further diagrams to generate, the tool chain, the build
/// description, the output folder and a scratch folder for the test driver.
struct CodegenSetup {
  morlin::model::ProjectPtr project;
  morlin::sdf::ModelPtr program;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::gen::session::CMakeSessionPtr cmake;
  std::vector<morlin::sdf::ModelPtr> alsoGenerate;
  boost::filesystem::path out;
  boost::filesystem::path scratch;
};

/// The passes of a run (programs and states, specialisations, inlining, global variables),
/// without writing anything.
morlin::gen::session::CodegenSessionPtr runPasses(const CodegenSetup& setup, morlin::gen::ServiceLevel level,
                                                  const std::string& prefix);
/// The passes, the diagram generator for every referenced diagram and the unit type files, all
/// written, with test stand-ins for the run's global and configuration files.
morlin::gen::session::CodegenSessionPtr
generateAll(const CodegenSetup& setup, morlin::gen::ServiceLevel level, const std::string& prefix);
void writeRunFiles(const CodegenSetup& setup, const morlin::gen::session::CodegenSessionPtr& session);
/// Every file below the folder, relative, sorted.
std::vector<std::string> generatedFiles(const boost::filesystem::path& out);
/// Compiles every C file of the output folder with the test stand-ins of the run-time library and
/// a driver that starts the main diagram, steps it `steps` times and prints the listed global
/// variables after each step ("%.9g", blank-separated, one line per step). Answers the program's
/// output; fails the test (empty answer) when gcc or the program fails.
std::string compileAndRun(const CodegenSetup& setup, const morlin::gen::session::CodegenSessionPtr& session,
                          const std::vector<std::string>& globals, int steps);

/// The diagram fixture's project with unit types that carry C code templates, a "gcc" tool chain
/// that maps the catalogue's types, and a stand-in for a whole generation run: the passes, the
/// diagram generator for every referenced diagram and the unit type files, written to a temporary
/// folder together with the global and configuration files the diagrams expect.
///
/// Unit types (their step templates compute what the name says):
///   "Adder"  in a:float, b:float; out y:float                 y = a + b
///   "Gain"   in u:float; out y:float; state k:float            y = u * k
///   "Accu"   in u:float; out y:float; state acc:float          acc = acc + u; y = acc
///   "Plain"  in u:float; out y:float, z:float (no templates)
///   "Silent" no connectors, no state (step template only)
/// plus "Test Source", "Test Pass", "Test Text", the global-variable reader (out "value") and
/// writer (in "new_value", "write_enable") over float.
class CodegenFixture : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Sets the unit type's template of the role: `code` as the default tool chain's content.
  void setTemplate(const std::string& unitType, morlin::sdf::ActorType::CodeTemplateRole role,
                   const std::string& code, bool inlineAllowed);
  /// Every template of the unit type with "inline-allowed" set as given.
  void allowInline(const std::string& unitType, bool allowed);
  /// The passes of a run (programs and states, specialisations, inlining, global variables),
  /// without writing anything.
  morlin::gen::session::CodegenSessionPtr
  runPasses(morlin::gen::ServiceLevel level = morlin::gen::SERVICE_LEVEL_PLAIN,
            const std::string& prefix = "app_");
  /// The main program becomes the fixture's diagram (before generate()).
  void useDiagramAsMainProgram() { project->setProgramRef(program); }

  /// Runs the generation and writes every file. Answers the session.
  morlin::gen::session::CodegenSessionPtr
  generate(morlin::gen::ServiceLevel level = morlin::gen::SERVICE_LEVEL_PLAIN,
           const std::string& prefix = "app_");
  /// The text of a generated file, by path relative to the output folder ("" when missing).
  std::string file(const std::string& relative) const;
  /// Every generated file below the output folder, relative.
  std::vector<std::string> files() const;

  /// See codegentest::compileAndRun.
  std::string compileAndRun(const std::vector<std::string>& globals, int steps);

  /// Diagrams generated besides the main program's.
  std::vector<morlin::sdf::ModelPtr> alsoGenerate;
  unittest::TempFolder folder;
  boost::filesystem::path out;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::gen::session::CMakeSessionPtr cmake;

private:
  CodegenSetup setup() const;
  void writeTemplate(const std::string& unitType, morlin::sdf::ActorType::CodeTemplateRole role);
  std::map<std::pair<std::string, int>, std::string> _codes;
  std::map<std::pair<std::string, int>, bool> _allowed;
  morlin::gen::session::CodegenSessionPtr _session;
  int _templateCount = 0;
};

} // namespace codegentest

#endif
