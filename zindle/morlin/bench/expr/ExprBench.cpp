// Speed of transition conditions: one evaluation of a five-operator condition over three globals
// against a running session tree (goal: at most 20 us), and one parse of it (goal: at most 200 us).
// Each reports its time per operation in microseconds beside the goal. The parse of an "||" chain
// of growing length reports its time per 1000 operators, which must stay flat within 1.5 times
// from 1000 to 8000 operators, or show that the parser refuses the chain by its operator bound.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/expr/model/Parser.h"
#include "morlin/expr/sim/Simulator.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

const char* const condition = "(a + b) * c > 2 && a < b";

/// The XML library, the catalogue and a project with the globals a, b and c (float) and its run.
class Setting {
public:
  static Setting& instance() {
    static Setting setting;
    return setting;
  }

  morlin::gen::session::InterfaceSessionPtr globals = morlin::gen::session::InterfaceSession::create();
  morlin::gen::session::InterfaceSessionPtr interfaces = morlin::gen::session::InterfaceSession::create();
  morlin::sim::session::ExecutionSessionPtr run;

private:
  Setting() {
    morlin::model::TypeRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(MODEL_CONFIG_DIR) / "types.xml");
    _project = morlin::model::Project::create();
    const morlin::model::TypePtr floatType =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));
    for (const char* name : {"a", "b", "c"}) {
      _project->addGlobalVariable(name, floatType);
      globals->addInterface(name, _project->globalVariableByName(name), false);
    }
    run = morlin::sim::session::SimulationSession::create(_project);
    run->write(_project->globalVariableByName("a"), tyk::core::variant::Variant(1.0f));
    run->write(_project->globalVariableByName("b"), tyk::core::variant::Variant(2.0f));
    run->write(_project->globalVariableByName("c"), tyk::core::variant::Variant(1.5f));
  }

  morlin::model::ProjectPtr _project;
  util::XmlSerializer* _serializer;
};

/// Wall-clock microseconds per operation since `start`, beside the goal.
void report(benchmark::State& state, std::chrono::steady_clock::time_point start, double goalMicroseconds) {
  const double elapsed =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  state.counters["us_per_op"] = state.iterations() ? elapsed / static_cast<double>(state.iterations()) : 0.0;
  state.counters["goal_us"] = goalMicroseconds;
}

void BM_EvaluateCondition(benchmark::State& state) {
  Setting& setting = Setting::instance();
  const morlin::expr::model::BooleanExpressionPtr expression =
      morlin::expr::model::Parser::singleton().parseBooleanExpression(
          util::XmlString(condition), *setting.globals, *setting.interfaces, false);
  if (!expression) {
    state.SkipWithError("the condition does not parse");
    return;
  }
  bool result = false;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const morlin::expr::sim::session::ExprSessionPtr session =
        morlin::expr::sim::session::ExprSession::create();
    morlin::expr::sim::Simulator simulator(session, setting.run.get());
    expression->acceptGenerator(simulator);
    result = session->getBooleanResult();
    benchmark::DoNotOptimize(result);
  }
  if (!result) {
    state.SkipWithError("the condition should hold");
  }
  report(state, start, 20.0);
}
BENCHMARK(BM_EvaluateCondition);

void BM_ParseCondition(benchmark::State& state) {
  Setting& setting = Setting::instance();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const morlin::expr::model::BooleanExpressionPtr expression =
        morlin::expr::model::Parser::singleton().parseBooleanExpression(
            util::XmlString(condition), *setting.globals, *setting.interfaces, false);
    benchmark::DoNotOptimize(expression.get());
  }
  report(state, start, 200.0);
}
BENCHMARK(BM_ParseCondition);

void BM_ParseOperatorChain(benchmark::State& state) {
  Setting& setting = Setting::instance();
  const std::size_t operators = static_cast<std::size_t>(state.range(0));
  std::string text = "a";
  for (std::size_t i = 0; i < operators; ++i) {
    text += " || a";
  }
  const util::XmlString condition(text);
  bool parsed = false;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const morlin::expr::model::BooleanExpressionPtr expression =
        morlin::expr::model::Parser::singleton().parseBooleanExpression(condition, *setting.globals,
                                                                        *setting.interfaces, true);
    parsed = static_cast<bool>(expression);
    benchmark::DoNotOptimize(expression.get());
  }
  const double elapsed =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  const double perParse = state.iterations() ? elapsed / static_cast<double>(state.iterations()) : 0.0;
  state.counters["us_per_1000_operators"] = perParse * 1000.0 / static_cast<double>(operators);
  state.counters["refused"] = parsed ? 0.0 : 1.0;
}
BENCHMARK(BM_ParseOperatorChain)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000);

} // namespace
