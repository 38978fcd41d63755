// Rescheduling of diagram programs, as every structural edit does under the program's exclusive
// lock (an edit during a run waits for the step and must not stretch it): 50, 200 and 1000
// units, homogeneous and multi-rate, the diagrams of the scheduler benchmark.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "sched/BenchDiagrams.h"
#include "tessil/XmlString.h"

namespace {

using namespace morlin::sdf;

const int unitInputs = 8;

/// The text transcoder and a unit type with eight int16 inputs and one output, set up once.
class Runtime {
public:
  static const Runtime& get() {
    static Runtime runtime;
    return runtime;
  }
  ActorTypeId unitType;

private:
  Runtime() {
    morlin::model::TypeRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    const morlin::model::TypePtr int16 = morlin::model::PrimitiveType::create("int16", 16, true, "0");
    const ActorTypePtr type = BasicActorType::create("Bench Unit");
    for (int i = 0; i < unitInputs; ++i) {
      type->addInConnectorType(int16, "i" + std::to_string(i));
    }
    type->addOutConnectorType(int16, "out");
    ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);
    unitType = type->getId();
  }
};

/// A program holding the generated diagram, built inside one edit bracket.
ModelPtr program(int units, bool multiRate) {
  const Runtime& runtime = Runtime::get();
  const ModelPtr model = Model::create(nullptr, "Bench");
  const auto graph = model->getSDFGraph();
  model->beginUpdate();
  std::vector<ActorPtr> actors;
  for (int i = 0; i < units; ++i) {
    actors.emplace_back(new Actor(graph, runtime.unitType, util::XmlString("u" + std::to_string(i)), nullptr,
                                  Actor::VariantId::null));
    graph->addActor(actors.back());
  }
  std::vector<int> used(static_cast<std::size_t>(units), 0);
  for (const auto& e : sdfbench::benchDiagram(units, multiRate, unitInputs)) {
    const ActorPtr& from = actors[static_cast<std::size_t>(e.from)];
    const ActorPtr& to = actors[static_cast<std::size_t>(e.to)];
    graph->addEdge(from, to, from->getOutConnector("out"),
                   to->getInConnector("i" + std::to_string(used[static_cast<std::size_t>(e.to)]++)),
                   e.production, e.consumption, e.delay);
  }
  model->endUpdate(true);
  return model;
}

void reschedule(benchmark::State& state, bool multiRate) {
  const ModelPtr model = program(static_cast<int>(state.range(0)), multiRate);
  if (!model->getSchedule()) {
    state.SkipWithError("the diagram has no schedule");
    return;
  }
  for (auto _ : state) {
    model->reschedule();
    benchmark::DoNotOptimize(model->getSchedule().get());
  }
  const auto& g = model->getSDFGraph()->getGraph();
  state.counters["units"] = static_cast<double>(num_vertices(g));
  state.counters["edges"] = static_cast<double>(num_edges(g));
  state.counters["leaves"] = static_cast<double>(model->getSchedule()->getNumChildren());
}

void BM_ModelRescheduleHomogeneous(benchmark::State& state) { reschedule(state, false); }
void BM_ModelRescheduleMultiRate(benchmark::State& state) { reschedule(state, true); }

BENCHMARK(BM_ModelRescheduleHomogeneous)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelRescheduleMultiRate)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
