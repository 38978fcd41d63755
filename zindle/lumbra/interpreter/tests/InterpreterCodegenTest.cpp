// The generated C program of a project leaves the global values that the interpreter program
// leaves. Each row is a project of shipped arithmetic blocks and a chart; the blocks' descriptions,
// copied into the test's installation beside their plug-in libraries, carry code templates. The
// built interpreter runs the project with the real plug-ins; the generated program, built with the
// system's cmake and gcc at the plain and the service level, runs to the chart's end.
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "BuildTreeSystem.h"
#include "HostPlatform.h"
#include "InterpreterProcess.h"
#include "ProjectBuilder.h"
#include "SfcChartBuilder.h"
#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/tests/CaseName.h"

namespace {

namespace fs = boost::filesystem;
using tyk::core::variant::Variant;

/// A shipped block whose description the installation carries with a step template.
struct TemplatedBlock {
  const char* unitType;
  const char* description; ///< below the shipped units' folder
  const char* plugin;      ///< the block's run-time library
  const char* firstInput;
  const char* secondInput;
  const char* output;
  const char* operation;
};

const TemplatedBlock templatedBlocks[] = {
    {"TYK GmbH Basic Addition", "basic/arithmetic/blk_math_addition_sim/addition.unit/unit.xml",
     ADDITION_PLUGIN, "s1", "s2", "sum", "+"},
    {"TYK GmbH Basic Multiplication", "basic/arithmetic/blk_math_mult_sim/multiplication.unit/unit.xml",
     MULTIPLICATION_PLUGIN, "f1", "f2", "product", "*"},
};

const TemplatedBlock& block(const std::string& unitType) {
  for (const TemplatedBlock& made : templatedBlocks) {
    if (unitType == made.unitType) {
      return made;
    }
  }
  throw std::invalid_argument("no templated block " + unitType);
}

std::string readText(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The shipped description with a step template that computes what the block computes of its two
/// first inputs (the others keep the values that leave the result alone).
std::string templatedDescription(const TemplatedBlock& made) {
  std::string text = readText(std::string(SHIPPED_UNITS) + "/" + made.description);
  const std::string root = "<unit:units ";
  const std::size_t at = text.find(root);
  const std::size_t end = text.rfind("</unit:unittype>");
  if (at == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << "unexpected description " << made.description;
    return text;
  }
  const auto in = [](const std::string& name) { return "/*$in(\"" + name + "\")*/" + name + "/**/"; };
  text.insert(end,
              std::string("<unit:codegen><unit:step><tmpl:toolchain tmpl:name=\"default\"><tmpl:template>"
                          "<tmpl:content><tmpl:code><![CDATA[/*$out(\"") +
                  made.output + "\")*/y/**/ = " + in(made.firstInput) + " " + made.operation + " " +
                  in(made.secondInput) +
                  ";\n]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></unit:step>"
                  "</unit:codegen>");
  text.insert(at + root.size(), "xmlns:tmpl=\"http://vantel.invalid/schema/template\" ");
  return text;
}

/// The test program's installation: the interpreter's (see InterpreterProcess) with the templated
/// blocks as the only units of the generic device, and the framework started over it in process.
class InstallationEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "lumbra_interpreter_codegen_tests";
    static char* argv[] = {name, nullptr};
    _application.reset(new QCoreApplication(argc, argv));
    _process.reset(new interptest::InterpreterProcess());
    std::string units;
    for (const TemplatedBlock& made : templatedBlocks) {
      const std::string folder = std::string("units/codegen/") + made.output + ".unit/";
      _process->writeFile(folder + "unit.xml", templatedDescription(made));
      const QString library =
          QString::fromStdString(_process->path(folder)) + QFileInfo(made.plugin).fileName();
      ASSERT_TRUE(QFile::copy(made.plugin, library)) << made.plugin;
      units += std::string("<dev:unit dev:type=\"") + made.unitType + "\" dev:name=\"" + made.output + "\"/>";
    }
    _process->writeFile("devices/generic.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\""
                        " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                        " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\""
                        " dev:id=\"Generic\" dev:toplevel=\"true\"><dev:units>" +
                            units + "</dev:units></dev:device>\n");
    _system.reset(new examples::BuildTreeSystem(_process->path()));
    installation = _process.get();
  }
  void TearDown() override {
    installation = nullptr;
    _system.reset();
    _process.reset();
    _application.reset();
  }

  static const interptest::InterpreterProcess* installation;

private:
  std::unique_ptr<QCoreApplication> _application;
  std::unique_ptr<interptest::InterpreterProcess> _process;
  std::unique_ptr<examples::BuildTreeSystem> _system;
};

const interptest::InterpreterProcess* InstallationEnvironment::installation = nullptr;
::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new InstallationEnvironment);

/// A diagram that writes `source` op `constant` into the global `target`, op being a templated
/// block.
struct Diagram {
  const char* name;
  const char* target;
  const char* unitType;
  const char* source;
  float constant;
};

typedef std::vector<std::pair<std::string, float>> Globals;

struct Row {
  const char* name;
  Globals start;
  std::vector<Diagram> diagrams;
  const char* chart;
  /// The engine's final values, in the order of `start`.
  std::vector<float> engine;
  /// Whether the generator takes the chart; a chart it cannot generate must say so in the log.
  bool generated;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const char* const add = "TYK GmbH Basic Addition";
const char* const mul = "TYK GmbH Basic Multiplication";

const Row rows[] = {
    // A step without diagram first, a final step that runs its diagram once.
    {"SequenceEndingInAFinalStep",
     {{"c", 0.0f}, {"d", 0.0f}},
     {{"Count", "c", add, "c", 1.0f}, {"Double", "d", mul, "c", 2.0f}},
     "Begin T(true) Counting@Count T(c >= 5) Doubling@Double",
     {5.0f, 10.0f},
     true},
    // The first branch whose condition holds is taken, in branch order: at c = 2 the third and
    // the fourth hold, and the third is taken.
    {"AlternativeTakesTheFirstBranchThatHolds",
     {{"c", 0.0f}, {"d", 0.0f}, {"e", 0.0f}, {"f", 0.0f}},
     {{"Count", "c", add, "c", 1.0f},
      {"Double", "d", mul, "c", 2.0f},
      {"Triple", "e", mul, "c", 3.0f},
      {"Decade", "f", mul, "c", 10.0f}},
     "Counting@Count A[T(c > 100) Doubling@Double T(true) J() | T(c >= 4) Tripling@Triple T(true) J() | "
     "T(c >= 2) Decading@Decade T(true) J() | T(c >= 2) Doubling2@Double T(true) J()]",
     {2.0f, 0.0f, 0.0f, 20.0f},
     true},
    // A jump back restarts the counting until the doubled count reaches 20; the last branch ends
    // in a final step.
    {"JumpBackUntilDone",
     {{"c", 0.0f}, {"d", 0.0f}, {"e", 0.0f}},
     {{"Count", "c", add, "c", 1.0f}, {"Double", "d", mul, "c", 2.0f}, {"Triple", "e", mul, "c", 3.0f}},
     "Counting@Count T(c >= 3) Doubling@Double A[T(d < 20) J(Counting) | T(d >= 20) Tripling@Triple]",
     {10.0f, 20.0f, 30.0f},
     true},
    // A chart that runs one step after another and ends at a jump nowhere, from start values
    // other than zero.
    {"StepsInSequenceEndAtAJumpNowhere",
     {{"c", 1.5f}, {"d", -4.0f}},
     {{"Count", "c", add, "c", 0.5f}, {"Halve", "d", mul, "d", 0.5f}},
     "Counting@Count T(c >= 4) Halving@Halve T(d > -0.25) J() Unreached@Count T(true)",
     {4.0f, -0.125f},
     true},
    // The condition after an alternative is evaluated by the last step of the branch taken.
    {"AlternativeBranchesJoinAtACondition",
     {{"c", 0.0f}, {"d", 0.0f}, {"e", 0.0f}},
     {{"Count", "c", add, "c", 1.0f}, {"Grow", "d", add, "d", 1.0f}, {"Triple", "e", mul, "c", 3.0f}},
     "Counting@Count A[T(c >= 2) Growing@Grow | T(c < 0) Tripling@Triple] T(d >= 3) Last@Count",
     {3.0f, 3.0f, 0.0f},
     true},
    // A condition with arithmetic, comparisons and logic.
    {"ConditionWithArithmeticAndLogic",
     {{"c", 0.0f}, {"d", 0.0f}},
     {{"Count", "c", add, "c", 1.0f}, {"Double", "d", mul, "c", 2.0f}},
     "Counting@Count T((c * 2 - 1 > 6 || c < -5) && !(c == 100)) Doubling@Double",
     {4.0f, 8.0f},
     true},
    // Parallel branches run side by side in the engine and join when both have ended; the
    // generator leaves parallels out and logs an error (the program refers to the parallel's start
    // function, which nothing defines, and does not build).
    {"ParallelBranchesJoin",
     {{"c", 0.0f}, {"d", 0.0f}, {"e", 0.0f}},
     {{"Count", "c", add, "c", 1.0f}, {"Double", "d", mul, "c", 2.0f}, {"Triple", "e", mul, "c", 3.0f}},
     "Counting@Count T(c >= 2) P[Doubling@Double T(true) | Tripling@Triple T(true)] T(true) Last@Count",
     {3.0f, 4.0f, 6.0f},
     false},
};

class InterpreterCodegenTest : public ::testing::TestWithParam<Row> {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / fs::unique_path("interpreter-codegen-%%%%-%%%%");
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  /// Writes the row's project into the folder and answers its file.
  fs::path writeProject() {
    const Row& row = GetParam();
    examples::ProjectBuilder builder;
    for (const auto& global : row.start) {
      builder.global(global.first, "float", Variant(global.second));
    }
    for (const Diagram& diagram : row.diagrams) {
      const TemplatedBlock& made = block(diagram.unitType);
      const morlin::sdf::ModelPtr program = builder.diagram(diagram.name);
      const morlin::sdf::ActorPtr unit = builder.block(program, diagram.unitType, "op");
      builder.connect(builder.reader(program, diagram.source), "value", unit, made.firstInput);
      builder.preset(unit, made.secondInput, Variant(diagram.constant));
      builder.connect(unit, made.output, builder.writer(program, diagram.target), "new_value");
    }
    const morlin::sfc::ModelPtr chart = morlin::sfc::Model::create(builder.project().get());
    builder.project()->addSFCModel(chart);
    std::map<std::string, morlin::sfc::SFCItemPtr> items;
    sfctest::buildChart(chart, builder.project(), util::XTime(0.01), row.chart, items);
    const fs::path file = folder / (std::string(row.name) + ".vtp2");
    morlin::model::ProjectFile::write(builder.project(), file);
    return file;
  }

  /// The global values at the end of the interpreter's run of the project: the last value each
  /// reported, or its start value.
  std::vector<float> interpreterRun(const fs::path& project) {
    const interptest::RunResult result = InstallationEnvironment::installation->run(
        {"--global-variable-output-interval", "10", "-f", QString::fromStdString(project.string())});
    EXPECT_TRUE(result.finished);
    EXPECT_EQ(0, result.exitCode) << result.out << result.err;
    EXPECT_NE(std::string::npos, result.out.find("Program terminated.")) << result.out << result.err;
    std::map<std::string, float> last;
    for (const auto& global : GetParam().start) {
      last[global.first] = global.second;
    }
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t separator = line.find(";;");
      if (line.compare(0, 3, "## ") == 0 && separator != std::string::npos && line.size() > 3 &&
          line.compare(line.size() - 3, 3, " ##") == 0) {
        last[line.substr(3, separator - 3)] = std::stof(line.substr(separator + 2));
      }
    }
    std::vector<float> values;
    for (const auto& global : GetParam().start) {
      values.push_back(last[global.first]);
    }
    return values;
  }

  /// Generates the project at the level into `out` with the host platform, which prints the
  /// row's global variables; answers the errors logged.
  std::vector<std::string> generate(const fs::path& project, morlin::gen::ServiceLevel level,
                                    const fs::path& out) {
    std::vector<std::string> globals;
    for (const auto& global : GetParam().start) {
      globals.push_back(global.first);
    }
    const morlin::model::ProjectPtr read =
        morlin::model::ProjectFile::read(project, morlin::gen::session::SerializationIdSession::create());
    EXPECT_TRUE(read);
    codegentest::LogCapture warnings(tessil::Log::VerbosityWarning);
    codegentest::LogCapture errors(tessil::Log::VerbosityError);
    if (read) {
      const morlin::gen::build::PlatformPtr platform = codegentest::hostPlatform(
          out.parent_path() / (out.filename().string() + "-platform"), "host", globals);
      const auto reports = morlin::gen::report::ReportSet::create();
      reports->enableReport(morlin::gen::report::CODEGEN_INFO, true);
      morlin::gen::StandardGenerator generator(out, level, 2, reports, "app_", platform,
                                               codegentest::testToolChain());
      read->acceptGenerator(generator);
      platform->acceptGenerator(generator);
    }
    for (const std::string& line : warnings.lines()) {
      EXPECT_EQ(std::string::npos, line.find("has no code template")) << line;
    }
    return errors.lines();
  }

  /// The values of the last line the generated program printed.
  static std::vector<float> finalValues(const std::string& output) {
    std::string last = output.empty() ? output : output.substr(0, output.size() - 1);
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    std::istringstream in(last);
    std::vector<float> values;
    for (float value = 0.0f; in >> value;) {
      values.push_back(value);
    }
    return values;
  }

  fs::path folder;
};

struct LevelCase {
  const char* label;
  morlin::gen::ServiceLevel level;
};
const LevelCase levels[] = {{"plain", morlin::gen::SERVICE_LEVEL_PLAIN},
                            {"service", morlin::gen::SERVICE_LEVEL_SERVICE}};

TEST_P(InterpreterCodegenTest, GeneratedProgramLeavesTheEnginesValues) {
  const Row& row = GetParam();
  const fs::path project = writeProject();
  const std::vector<float> engine = interpreterRun(project);
  EXPECT_EQ(row.engine, engine) << "the interpreter's final values";
  for (const LevelCase& level : levels) {
    SCOPED_TRACE(level.label);
    const fs::path out = folder / level.label;
    const std::vector<std::string> errors = generate(project, level.level, out);
    if (!row.generated) {
      ASSERT_FALSE(errors.empty()) << "a chart the generator cannot take is generated without a word";
      EXPECT_NE(std::string::npos, errors.front().find("Code generation for SFCParallel items is currently "
                                                       "not supported"))
          << errors.front();
      continue;
    }
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    const std::string output =
        codegentest::cmakeBuildAndRun(out, folder / (std::string(level.label) + "-build"));
    EXPECT_EQ(engine, finalValues(output)) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Projects, InterpreterCodegenTest, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return caseName(info.index, info.param.name);
                         });

} // namespace
