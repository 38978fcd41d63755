// The engine as oracle of the generated code: diagrams of units that carry both a run-time
// plug-in and C templates, between global variable readers and writers, run N steps in the engine
// and as generated C (compiled by gcc), at the plain and the debug level, inlined and
// encapsulated; the global variables after every step must be the same. Twenty random diagrams
// from fixed seeds run the same comparison.
#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "OracleUnits.h"
#include "gen/CodegenFixture.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sim/session/VariableSession.h"
#include "morlin/tests/CaseName.h"

namespace {

namespace fs = boost::filesystem;
using morlin::sdf::ActorPtr;
using morlin::sdf::ActorType;
using simtest::loadOracleUnits;
using simtest::oracleTypes;
using simtest::stepTemplate;
using tyk::core::variant::Variant;

// Runs one diagram both ways and gives each result as text of the same form, a line per step with
// the globals separated by spaces, so that a test compares two strings.
class SDFGeneratorOracleTest : public simtest::DiagramRunFixture {
protected:
  void SetUp() override {
    simtest::DiagramRunFixture::SetUp();
    // The base class has to be set up first, since it provides the folder the description is
    // written to.
    loadOracleUnits(folder->path());
  }

  /// Every oracle unit type's step template with "inline-allowed" as given.
  void allowInline(bool allowed) {
    // Just the parent folder of this path is used; the files themselves are named per type in the
    // loop, such as "Oracle Gain-in.xml".
    const fs::path file = *folder / "templates" / (allowed ? "in.xml" : "out.xml");
    for (const char* type : oracleTypes) {
      const fs::path path = file.parent_path() / (std::string(type) + (allowed ? "-in.xml" : "-out.xml"));
      fs::create_directories(path.parent_path());
      std::ofstream(path.string())
          << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
             " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
             " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
          << stepTemplate(type, allowed) << "</tmpl:codetemplate>\n";
      const auto unitType = morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString(type));
      ASSERT_TRUE(unitType) << type;
      const morlin::CodeTemplatePtr codeTemplate = morlin::CodeTemplate::create(path);
      ASSERT_TRUE(codeTemplate->element()) << type;
      // Replaces the step template that came with the description. The tests call this before they
      // create units or generate code, so the whole diagram follows one inlining setting.
      unitType->setCodeTemplate(ActorType::ROLE_STEP, codeTemplate);
    }
  }

  ActorPtr reader(const std::string& global, float value) {
    // An existing global is reused and takes the new value; the unit is named after its global.
    if (!project->globalVariableByName(global)) {
      EXPECT_TRUE(project->addGlobalVariable(global, floatType));
    }
    project->globalVariableByName(global)->write(Variant(value));
    return unitOf("TYK GmbH Global Variable Reader Float", global);
  }

  ActorPtr writer(const std::string& global) {
    // Unlike `reader`, this expects the global to be new, so a name can have one writer and must
    // not already belong to a reader.
    EXPECT_TRUE(project->addGlobalVariable(global, floatType));
    return unitOf("TYK GmbH Global Variable Writer Float", global);
  }

  /// The listed global variables after each of `count` engine steps, as the generated driver
  /// prints them.
  std::string engineRun(const std::vector<std::string>& globals, int count) {
    begin();
    startPass();
    std::ostringstream text;
    char buffer[64];
    for (int i = 0; i < count; ++i) {
      step();
      for (std::size_t g = 0; g < globals.size(); ++g) {
        const auto variable = project->globalVariableByName(globals[g]);
        // The value comes from the running session, not from the project's own variable, which
        // keeps it apart from the start value written by `reader`.
        const auto global = projectSession->getGlobalVariableSession(variable);
        EXPECT_TRUE(global) << globals[g];
        const float value = global ? global->read().toFloat() : 0.0f;
        // Nine significant digits tell any two different float values apart, so equal text means
        // equal results, not merely close ones. A negative zero prints as "-0" and would differ
        // from "0".
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
        text << (g ? " " : "") << buffer;
      }
      text << "\n";
    }
    stopPass();
    cleanupPass();
    return text.str();
  }

  std::string generatedRun(morlin::gen::ServiceLevel level, const std::vector<std::string>& globals,
                           int count) {
    // Braced initialisers are evaluated from left to right, so the counter is raised for the
    // output folder before the driver folder uses it: the first call gets "out1" and "driver1".
    // Fresh folders keep the files of several runs in one test apart.
    const codegentest::CodegenSetup setup{project,
                                          program,
                                          codegentest::testToolChain(),
                                          morlin::gen::session::CMakeSession::create(),
                                          {},
                                          *folder / ("out" + std::to_string(++_runs)),
                                          *folder / ("driver" + std::to_string(_runs))};
    const auto session = codegentest::generateAll(setup, level, "app_");
    return codegentest::compileAndRun(setup, session, globals, count);
  }

private:
  int _runs = 0;
};

struct OracleCase {
  const char* label;
  morlin::gen::ServiceLevel level;
  bool inlined;
};

/// Failures name the case, not its bytes.
void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.label; }

// Both service levels, each with and without inlining, so a difference can be traced to one of the
// two settings.
const OracleCase oracleCases[] = {
    {"plain, inlined", morlin::gen::SERVICE_LEVEL_PLAIN, true},
    {"plain, encapsulated", morlin::gen::SERVICE_LEVEL_PLAIN, false},
    {"debug, inlined", morlin::gen::SERVICE_LEVEL_DEBUG, true},
    {"debug, encapsulated", morlin::gen::SERVICE_LEVEL_DEBUG, false},
};

class FixedDiagram : public SDFGeneratorOracleTest, public ::testing::WithParamInterface<OracleCase> {};

TEST_P(FixedDiagram, GeneratedStepsMatchTheEngine) {
  const OracleCase& c = GetParam();
  allowInline(c.inlined);
  const auto g = reader("g", 2.0f);
  const auto gain = unitOf("Oracle Gain", "G");
  gain->getStateVariable("k")->write(Variant(1.5f));
  const auto accu = unitOf("Oracle Accu", "C");
  accu->getStateVariable("acc")->write(Variant(0.25f));
  const auto adder = unitOf("Oracle Adder", "A");
  // Input "b" has no edge, so the value written here acts as a constant for the whole run.
  adder->getInConnector("b")->write(Variant(-0.75f));
  const auto h = writer("h");
  const auto s = writer("s");
  ASSERT_TRUE(g && gain && accu && adder && h && s);
  program->getSDFGraph()->addEdge(g, gain, g->getOutConnector("value"), gain->getInConnector("u"), 1, 1, 0);
  program->getSDFGraph()->addEdge(gain, accu, gain->getOutConnector("y"), accu->getInConnector("u"), 1, 1, 0);
  program->getSDFGraph()->addEdge(accu, h, accu->getOutConnector("y"), h->getInConnector("new_value"), 1, 1,
                                  0);
  program->getSDFGraph()->addEdge(accu, adder, accu->getOutConnector("y"), adder->getInConnector("a"), 1, 1,
                                  0);
  program->getSDFGraph()->addEdge(adder, s, adder->getOutConnector("y"), s->getInConnector("new_value"), 1, 1,
                                  0);
  // The code is generated before the engine takes a step, so it is made from the start values
  // written above.
  const std::string generated = generatedRun(c.level, {"h", "s"}, 5);
  const std::string engine = engineRun({"h", "s"}, 5);
  // The gain yields 2 * 1.5 = 3 in each step. The accumulator starts at 0.25 and so goes 3.25,
  // 6.25, 9.25 and on; the adder takes 0.75 off, giving 2.5, 5.5, 8.5. The fixed text also catches
  // an error that engine and generated code would share.
  EXPECT_EQ("3.25 2.5\n6.25 5.5\n9.25 8.5\n12.25 11.5\n15.25 14.5\n", engine);
  EXPECT_EQ(engine, generated);
}

INSTANTIATE_TEST_SUITE_P(SDFGeneratorOracle, FixedDiagram, ::testing::ValuesIn(oracleCases),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                           // The labels hold commas and spaces, which gtest does not accept in
                           // test names, so the name goes through `caseName`.
                           return caseName(info.index, info.param.label);
                         });

class RandomDiagram : public SDFGeneratorOracleTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomDiagram, GeneratedStepsMatchTheEngine) {
  // The C++ standard fixes the numbers this generator yields for a seed, so a failing seed gives
  // the same diagram again. Adding, removing or reordering a draw below changes the diagrams of
  // all seeds.
  std::mt19937 random(GetParam());
  // Gives 0 to n - 1, so n has to be positive. The plain remainder is used because the results of
  // the standard distributions may differ between library implementations.
  const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Gives -2 to 2 in steps of 0.25, values a float holds exactly: a pick of 3 becomes (3 - 8) *
  // 0.25 = -1.25.
  const auto quarter = [&pick]() { return static_cast<float>(pick(17) - 8) * 0.25f; };
  allowInline(pick(2) == 0);
  const morlin::gen::ServiceLevel level =
      pick(2) == 0 ? morlin::gen::SERVICE_LEVEL_PLAIN : morlin::gen::SERVICE_LEVEL_DEBUG;
  // `outputs` runs parallel to `producers`: the same index names the connector that unit's value
  // leaves by, "value" for readers and "y" for the rest.
  std::vector<ActorPtr> producers;
  std::vector<std::string> outputs;
  for (int i = 0; i < 2; ++i) {
    producers.push_back(reader("r" + std::to_string(i), quarter()));
    outputs.push_back("value");
  }
  const int count = 3 + pick(6);
  for (int i = 0; i < count; ++i) {
    // The number is an index into `oracleTypes`, so 0 is the gain, 1 the accumulator and 2 the
    // adder. The choice of inputs and state below depends on that order.
    const int kind = pick(3);
    const ActorPtr unit = unitOf(oracleTypes[kind], "u" + std::to_string(i));
    ASSERT_TRUE(unit);
    const std::vector<std::string> inputs =
        kind == 2 ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"u"};
    for (const std::string& input : inputs) {
      // The range has one place more than there are producers; shifted down by one, it gives -1
      // for a constant input. With the two readers alone, the draw yields -1, 0 or 1.
      const int source = pick(static_cast<int>(producers.size()) + 1) - 1;
      if (source < 0) {
        unit->getInConnector(input)->write(Variant(quarter()));
      } else {
        const ActorPtr& from = producers[static_cast<std::size_t>(source)];
        program->getSDFGraph()->addEdge(from, unit,
                                        from->getOutConnector(outputs[static_cast<std::size_t>(source)]),
                                        unit->getInConnector(input), 1, 1, 0);
      }
    }
    if (kind == 0) {
      unit->getStateVariable("k")->write(Variant(quarter()));
    } else if (kind == 1) {
      unit->getStateVariable("acc")->write(Variant(quarter()));
    }
    // Entered after its inputs are wired, so a unit can be fed by earlier units but not by itself
    // or later ones, and the diagram has no cycles.
    producers.push_back(unit);
    outputs.push_back("y");
  }
  std::vector<std::string> globals;
  for (int i = 0; i < 2; ++i) {
    const std::string name = "w" + std::to_string(i);
    const ActorPtr to = writer(name);
    // Skips the two readers at the front, so a writer is fed by one of the `count` oracle units
    // and output "y" exists. Both writers may pick the same unit.
    const ActorPtr& from = producers[2 + static_cast<std::size_t>(pick(count))];
    program->getSDFGraph()->addEdge(from, to, from->getOutConnector("y"), to->getInConnector("new_value"), 1,
                                    1, 0);
    globals.push_back(name);
  }
  const std::string generated = generatedRun(level, globals, 4);
  EXPECT_EQ(engineRun(globals, 4), generated);
}

// The end of the range is left out, so the seeds are 1 to 20.
INSTANTIATE_TEST_SUITE_P(SDFGeneratorOracle, RandomDiagram, ::testing::Range(1u, 21u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "seed_" + std::to_string(info.param);
                         });

} // namespace
