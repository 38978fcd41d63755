// Every example project of examples/ as generated C code: the generation names each block that has
// no code template as a warning, in the log and in the report; with stand-in templates for those
// blocks (the arithmetic the engine's blocks compute, and a robot moved by its drive), the
// generated program builds with the system's cmake and gcc, runs its chart to its end and leaves
// the global values that the engine leaves.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "BuildTreeSystem.h"
#include "ExampleProjects.h"
#include "ExampleTestName.h"
#include "HostPlatform.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"

namespace {

namespace fs = boost::filesystem;
using examples::ExampleProject;
using morlin::sdf::ActorType;

// Holds what the whole test process shares: one Qt application and one build tree system, made
// before the first test and released after the last. The types found through the registry are
// therefore the same objects in each test, and a template set on one stays until it is taken off.
class BuildTreeEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv, so both must live as long as the
    // application; locals of this call would dangle.
    static int argc = 1;
    static char name[] = "example_codegen_tests";
    static char* argv[] = {name, nullptr};
    // Only one application object may exist in a process. If there is one already, `_application`
    // stays empty and TearDown leaves the other alone.
    if (!QCoreApplication::instance()) {
      _application.reset(new QCoreApplication(argc, argv));
    }
    _system.reset(new examples::BuildTreeSystem(VANTEL_BUILD_TREE));
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, so that the system goes while the application still
    // exists.
    _system.reset();
    _application.reset();
  }

private:
  std::unique_ptr<QCoreApplication> _application;
  std::unique_ptr<examples::BuildTreeSystem> _system;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new BuildTreeEnvironment);

/// The sum (or product) of the inputs named prefix + 1 ... prefix + count as template code.
std::string fold(const std::string& prefix, int count, const char* operation) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    const std::string name = prefix + std::to_string(i);
    text += (i > 1 ? std::string(" ") + operation + " " : std::string()) + "/*$in(\"" + name + "\")*/" +
            name + "/**/";
  }
  return text;
}

// A unit type's id, as looked up in the type registry, and the step code that its template gets.
struct StandIn {
  const char* unitType;
  std::string code;
};

/// Step templates for the block types the examples use, which carry none.
const std::vector<StandIn>& standIns() {
  // Addition and multiplication fold all ten inputs, connected or not, so an unconnected input
  // takes part with the value it holds.
  static const std::vector<StandIn> made = {
      {"TYK GmbH Basic Addition", "/*$out(\"sum\")*/sum/**/ = " + fold("s", 10, "+") + ";\n"},
      {"TYK GmbH Basic Multiplication", "/*$out(\"product\")*/product/**/ = " + fold("f", 10, "*") + ";\n"},
      {"TYK GmbH Basic Division",
       "/*$out(\"quotient\")*/q/**/ = /*$in(\"dividend\")*/a/**/ / /*$in(\"divisor\")*/b/**/;\n"},
      {"TYK GmbH Rovalo Drive System", "simrobot_drive(/*$in(\"vx_set\")*/vx/**/, /*$in(\"vy_set\")*/vy/**/, "
                                       "/*$in(\"omega_set\")*/w/**/);\n"},
      {"TYK GmbH Rovalo Odometry",
       "/*$out(\"x\")*/x/**/ = simrobot_x();\n/*$out(\"y\")*/y/**/ = simrobot_y();\n"
       "/*$out(\"phi\")*/phi/**/ = simrobot_phi();\n"},
  };
  return made;
}

// Runs each test once per example, with the example's project freshly read and a scratch folder of
// its own.
class ExampleCodegenTest : public ::testing::TestWithParam<ExampleProject> {
protected:
  void SetUp() override {
    // unique_path replaces each % with a random hexadecimal digit, which keeps tests running at
    // the same time out of each other's files.
    folder = fs::temp_directory_path() / fs::unique_path("example-codegen-%%%%-%%%%");
    fs::create_directories(folder);
    project = morlin::model::ProjectFile::read(fs::path(EXAMPLES_DIR) / GetParam().fileName,
                                               morlin::gen::session::SerializationIdSession::create());
    // A fatal failure here makes gtest skip the test body, but TearDown still runs and removes the
    // folder.
    ASSERT_TRUE(project);
    for (const auto& entry : GetParam().finalValues) {
      globals.push_back(entry.first);
    }
  }
  void TearDown() override {
    useStandIns(false);
    fs::remove_all(folder);
  }

  void useStandIns(bool use) {
    int count = 0;
    for (const StandIn& standIn : standIns()) {
      const morlin::sdf::ActorTypePtr type =
          morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString(standIn.unitType));
      ASSERT_TRUE(type) << standIn.unitType;
      if (!use) {
        // A null template puts the type back to having no step code.
        type->setCodeTemplate(ActorType::ROLE_STEP, morlin::CodeTemplatePtr());
        continue;
      }
      const fs::path path = folder / "templates" / (std::to_string(++count) + ".xml");
      fs::create_directories(path.parent_path());
      // The stream is a temporary, closed at the end of this statement, so the file is complete
      // before CodeTemplate::create reads it. CDATA lets the code hold quotes and operators
      // unescaped, as long as it never contains the closing `]]>`.
      std::ofstream(path.string())
          << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
             " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
             "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content>"
             "<tmpl:include tmpl:file=\"simrobot.h\" tmpl:type=\"user\"/><tmpl:code><![CDATA["
          << standIn.code
          << "]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
      const morlin::CodeTemplatePtr codeTemplate = morlin::CodeTemplate::create(path);
      ASSERT_TRUE(codeTemplate->element()) << standIn.unitType;
      type->setCodeTemplate(ActorType::ROLE_STEP, codeTemplate);
    }
  }

  /// Generates the project at the plain level into `out` with the host platform (which prints the
  /// example's global variables) and every report section.
  void generate(const fs::path& out) {
    platform = codegentest::hostPlatform(folder / "platform", "host", globals);
    platform->addIncludePath(fs::path(EXAMPLE_CODEGEN_FIXTURES));
    platform->addSource(fs::path(EXAMPLE_CODEGEN_FIXTURES) / "simrobot.c");
    const auto reports = morlin::gen::report::ReportSet::create();
    reports->enableReport(morlin::gen::report::CODEGEN_INFO, true);
    std::unique_ptr<morlin::gen::StandardGenerator> generator(new morlin::gen::StandardGenerator(
        out, morlin::gen::SERVICE_LEVEL_PLAIN, 2, reports, "app_", platform, codegentest::testToolChain()));
    project->acceptGenerator(*generator);
    platform->acceptGenerator(*generator);
  }

  /// "unit <name> of type <type> in diagram <diagram>" for every unit of the project that is no
  /// global-variable reader or writer.
  std::vector<std::string> blocks() const {
    // The text has to match the generator's warning word for word, since the test searches the log
    // for it, for example: unit "add" of type "TYK GmbH Basic Addition" in diagram "Count".
    std::vector<std::string> found;
    for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
      const morlin::sdf::ModelPtr& diagram = morlin::model::Project::sdfModelFromIterator(it);
      const morlin::sdf::SDFGraphPtr graph = diagram->getSDFGraph();
      for (auto v = boost::vertices(graph->getGraph()); v.first != v.second; ++v.first) {
        const morlin::sdf::ActorPtr& unit = graph->getActor(*v.first);
        const ActorType& type = *unit->getActorType();
        if (!ActorType::isGlobalVariableReader(type) && !ActorType::isGlobalVariableWriter(type)) {
          found.push_back("unit \"" + unit->getName().toStdString() + "\" of type \"" +
                          type.getXmlId().toStdString() + "\" in diagram \"" +
                          diagram->getName().toStdString() + "\"");
        }
      }
    }
    return found;
  }

  fs::path folder;
  morlin::model::ProjectPtr project;
  morlin::gen::build::PlatformPtr platform;
  // Names of the variables with a promised final value. Their order is the one handed to the
  // platform and the one in which the printed values are read back.
  std::vector<std::string> globals;
};

TEST_P(ExampleCodegenTest, NamesEveryBlockWithoutCodeAndStillGenerates) {
  const fs::path out = folder / "plain";
  codegentest::LogCapture log(tessil::Log::VerbosityWarning);
  ASSERT_NO_THROW(generate(out));
  const std::vector<std::string> warnings = log.lines();
  std::ifstream in((out / "report.xml").string());
  std::stringstream report;
  report << in.rdbuf();
  const std::vector<std::string> expected = blocks();
  // Without blocks the loop below would check nothing and pass.
  ASSERT_FALSE(expected.empty());
  for (const std::string& block : expected) {
    // Exactly one warning per block: a missing one fails, and so does a repeated one.
    int found = 0;
    for (const std::string& line : warnings) {
      found += line.find(block + " has no code template") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(1, found) << block << "\n" << ::testing::PrintToString(warnings);
  }
  std::size_t reported = 0;
  // The blank after the tag name keeps longer names that start the same way from being counted.
  for (std::size_t at = report.str().find("<rep:warning "); at != std::string::npos;
       at = report.str().find("<rep:warning ", at + 1)) {
    ++reported;
  }
  // Equal counts mean that the report holds no warnings beyond those for the expected blocks.
  EXPECT_EQ(expected.size(), reported) << report.str();
  EXPECT_TRUE(fs::is_regular_file(out / "sfc" / "app_sfc.c"));
  EXPECT_TRUE(fs::is_regular_file(out / "CMakeLists.txt"));
}

TEST_P(ExampleCodegenTest, BuildsAndRunsToTheChartsEndWithStandInBlocks) {
  useStandIns(true);
  const fs::path out = folder / "out";
  codegentest::LogCapture log(tessil::Log::VerbosityWarning);
  generate(out);
  // Other warnings are tolerated here; only a block still lacking a template fails.
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(std::string::npos, line.find("has no code template")) << line;
  }
  const std::string output = codegentest::cmakeBuildAndRun(out, folder / "build");
  // Also guards the `size() - 1` below, which would wrap around for an empty string.
  ASSERT_FALSE(output.empty());
  // The last line is printed after the chart ended.
  std::string last = output.substr(0, output.size() - 1);
  // With "1 2\n3 4\n" the final newline is cut off first, then the text behind the last remaining
  // one is kept: "3 4". For a single line rfind gives npos, and npos + 1 is 0, so the whole line
  // stays.
  last = last.substr(last.rfind('\n') + 1);
  std::istringstream values(last);
  for (const std::string& name : globals) {
    float value = 0.0f;
    // Stops at the first value that is missing or not a number, as the ones after it could not be
    // matched to their names.
    ASSERT_TRUE(values >> value) << last;
    const float expected = GetParam().finalValues.at(name);
    // A tolerance of 0 asks for exactly the same float.
    if (GetParam().tolerance > 0.0f) {
      EXPECT_NEAR(expected, value, GetParam().tolerance) << name;
    } else {
      EXPECT_EQ(expected, value) << name;
    }
  }
}

// The examples that promise final values: the others use blocks without stand-ins and run in real time.
INSTANTIATE_TEST_SUITE_P(Examples, ExampleCodegenTest,
                         ::testing::ValuesIn(examples::examplesWithFinalValues()), examples::exampleTestName);

} // namespace
