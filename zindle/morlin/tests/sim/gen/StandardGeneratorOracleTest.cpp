// The engine as oracle of a whole generation run: a project of three diagrams of units that carry
// both a run-time plug-in and C templates, run by a chart with a transition on a global variable,
// an alternative and jumps. The chart interpreter runs it in the engine; the generated project is
// built by cmake and run. After every diagram step both print the global variables; the two
// sequences must be the same, at the plain, service and debug levels.
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "HostPlatform.h"
#include "OracleUnits.h"
#include "SfcChartFixture.h"
#include "UnitSessionFixture.h"
#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/report/ReportSet.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/Project.h"
#include "morlin/sfc/sim/Simulator.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "morlin/sim/session/SimulationSession.h"
#include "morlin/sim/session/VariableSession.h"
#include "morlin/tests/CaseName.h"

namespace {

namespace fs = boost::filesystem;
using morlin::sdf::ActorPtr;
using morlin::sfc::SFCTransition;
using tyk::core::variant::Variant;

/// A condition that calls `record` whenever it is evaluated, then evaluates as the parsed one.
class RecordingCondition : public morlin::expr::model::BooleanExpression {
public:
  RecordingCondition(const SFCTransition::ExpressionPtr& parsed, std::function<void()> record)
      : _parsed(parsed), _record(std::move(record)) {}

  void acceptGenerator(tessil::gen::Generator& generator) override {
    _record();
    _parsed->acceptGenerator(generator);
  }
  bool hasChildren() const override { return _parsed->hasChildren(); }

private:
  SFCTransition::ExpressionPtr _parsed;
  std::function<void()> _record;
};

struct LevelCase {
  const char* label;
  morlin::gen::ServiceLevel level;
};
void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.label; }

class StandardGeneratorOracleTest : public simtest::UnitSessionFixture,
                                    public ::testing::WithParamInterface<LevelCase> {
protected:
  void SetUp() override {
    simtest::UnitSessionFixture::SetUp();
    simtest::loadOracleUnits(folder->path());
  }
  void TearDown() override {
    SFCTransition::setParseHook(SFCTransition::ParseHook());
    items.clear();
    chart.reset();
    simtest::UnitSessionFixture::TearDown();
  }

  ActorPtr unitIn(const morlin::sdf::ModelPtr& diagram, const std::string& type, const std::string& name) {
    const auto id = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    const auto variant = morlin::sdf::ActorVariantDescriptor::create(
        diagram.get(), device.get(), util::XmlString(type + " " + name), id, {}, {}, {});
    return addUnit(variant, name, diagram.get());
  }

  void edge(const morlin::sdf::ModelPtr& diagram, const ActorPtr& from, const std::string& output,
            const ActorPtr& to, const std::string& input) {
    diagram->getSDFGraph()->addEdge(from, to, from->getOutConnector(output), to->getInConnector(input), 1, 1,
                                    0);
  }

  void global(const std::string& name, float value) {
    ASSERT_TRUE(project->addGlobalVariable(name, floatType));
    project->globalVariableByName(name)->write(Variant(value));
  }

  /// P adds 1 to h; Q accumulates h into c (its state starts at 0.5 whenever Q starts); R adds
  /// 0.25 to c into s. The chart runs P until h > 2.5, then Q, and either goes back to P
  /// (c <= 10) or runs R once and ends.
  void fixtureProject() {
    global("h", 0.0f);
    global("c", 0.0f);
    global("s", 0.0f);
    const auto q = addProgram("Q");
    const auto r = addProgram("R");
    const std::string reader = "TYK GmbH Global Variable Reader Float";
    const std::string writer = "TYK GmbH Global Variable Writer Float";
    const auto readH = unitIn(program, reader, "h");
    const auto add = unitIn(program, "Oracle Adder", "A");
    add->getInConnector("b")->write(Variant(1.0f));
    const auto writeH = unitIn(program, writer, "h");
    edge(program, readH, "value", add, "a");
    edge(program, add, "y", writeH, "new_value");

    const auto readQ = unitIn(q, reader, "h");
    const auto accu = unitIn(q, "Oracle Accu", "C");
    accu->getStateVariable("acc")->write(Variant(0.5f));
    const auto writeC = unitIn(q, writer, "c");
    edge(q, readQ, "value", accu, "u");
    edge(q, accu, "y", writeC, "new_value");

    const auto readR = unitIn(r, reader, "c");
    const auto add2 = unitIn(r, "Oracle Adder", "B");
    add2->getInConnector("b")->write(Variant(0.25f));
    const auto writeS = unitIn(r, writer, "s");
    edge(r, readR, "value", add2, "a");
    edge(r, add2, "y", writeS, "new_value");

    chart = morlin::sfc::Model::create(project.get());
    project->addSFCModel(chart);
    sfctest::buildChart(chart, project, util::XTime(0.002),
                        "S1@P T(h > 2.5) S2@Q A[T(c > 10) S3@R T(true) J() | T(c <= 10) J(S1)]", items);
  }

  /// The globals after every diagram step of the engine's run of the chart, as the generated
  /// program prints them (the conditions evaluated first after each step record them).
  std::string engineRun() {
    const std::set<const morlin::sfc::SFCItem*> first = {
        items.at("T(h > 2.5)").get(), items.at("T(c > 10)").get(), items.at("T(true)").get()};
    const morlin::sim::session::ExecutionSessionPtr session =
        morlin::sim::session::SimulationSession::create(project);
    std::ostringstream lines;
    const auto snapshot = [&]() {
      char buffer[64];
      const char* separator = "";
      for (const char* name : {"h", "c", "s"}) {
        const auto variable = session->getGlobalVariableSession(project->globalVariableByName(name));
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(variable->read().toFloat()));
        lines << separator << buffer;
        separator = " ";
      }
      lines << "\n";
    };
    SFCTransition::setParseHook([&](SFCTransition& transition) -> SFCTransition::ExpressionPtr {
      const auto globals = morlin::gen::session::InterfaceSession::create();
      for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
        globals->addInterface(it->first, it->second, false);
      }
      const auto none = morlin::gen::session::InterfaceSession::create();
      const SFCTransition::ExpressionPtr parsed =
          morlin::expr::model::Parser::singleton().parseBooleanExpression(transition.getExprStr(), *globals,
                                                                          *none, true);
      if (!parsed || first.count(static_cast<const morlin::sfc::SFCItem*>(&transition)) == 0) {
        return parsed;
      }
      return SFCTransition::ExpressionPtr(new RecordingCondition(parsed, snapshot));
    });
    morlin::sim::ExecutionState state{morlin::sim::ExecutionState::RUNNING};
    morlin::sfc::sim::Simulator interpreter(state, session);
    try {
      chart->acceptGenerator(interpreter);
      ADD_FAILURE() << "the chart did not end the run";
    } catch (const morlin::sim::ExecutionTerminatedException&) {
    }
    SFCTransition::setParseHook(SFCTransition::ParseHook());
    // Conditions parsed by the hook are parsed anew for the generator.
    for (const auto& item : items) {
      if (const auto transition = boost::dynamic_pointer_cast<SFCTransition>(item.second)) {
        transition->refresh();
      }
    }
    return lines.str();
  }

  /// The generated program's lines, without the one it prints after the chart ended.
  std::string generatedRun(morlin::gen::ServiceLevel level) {
    const fs::path out = *folder / "out";
    {
      const auto platform = codegentest::hostPlatform(*folder / "platform", "host", {"h", "c", "s"});
      morlin::gen::StandardGenerator generator(out, level, 2, morlin::gen::report::ReportSet::create(),
                                               "app_", platform, codegentest::testToolChain());
      project->acceptGenerator(generator);
      platform->acceptGenerator(generator);
    }
    std::string printed = codegentest::cmakeBuildAndRun(out, *folder / "build");
    const std::size_t last = printed.rfind('\n', printed.size() >= 2 ? printed.size() - 2 : 0);
    return last == std::string::npos ? printed : printed.substr(0, last + 1);
  }

  morlin::sfc::ModelPtr chart;
  std::map<std::string, morlin::sfc::SFCItemPtr> items;
};

TEST_P(StandardGeneratorOracleTest, TheGeneratedChartPrintsWhatTheEngineComputes) {
  fixtureProject();
  const std::string engine = engineRun();
  // h grows in P; Q's accumulator restarts at 0.5 with every start of S2.
  EXPECT_EQ("1 0 0\n2 0 0\n3 0 0\n3 3.5 0\n4 3.5 0\n4 4.5 0\n5 4.5 0\n5 5.5 0\n6 5.5 0\n6 6.5 0\n7 6.5 0\n"
            "7 7.5 0\n8 7.5 0\n8 8.5 0\n9 8.5 0\n9 9.5 0\n10 9.5 0\n10 10.5 0\n10 10.5 10.75\n",
            engine);
  EXPECT_EQ(engine, generatedRun(GetParam().level));
}

const LevelCase levelCases[] = {{"plain", morlin::gen::SERVICE_LEVEL_PLAIN},
                                {"service", morlin::gen::SERVICE_LEVEL_SERVICE},
                                {"debug", morlin::gen::SERVICE_LEVEL_DEBUG}};

INSTANTIATE_TEST_SUITE_P(StandardGeneratorOracle, StandardGeneratorOracleTest,
                         ::testing::ValuesIn(levelCases),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

} // namespace
