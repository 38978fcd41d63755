// Diagram steps with a zero time slice: chains of one-input, one-output units fired through their
// run-time plug-in with a new value at the head every step, and a chain whose inputs never change,
// so that every unit is skipped. ns_per_firing is the step's time per fired or skipped unit;
// cpu_ns_per_firing the same in the thread's processor time, which on a busy machine leaves out
// the time other processes ran. A fired unit yields the processor once, so the cost of one yield
// is measured beside them (ns_per_yield), and the chains with changing inputs also step every
// other time through a pass that leaves the yield out (ns_per_firing_without_yield,
// cpu_ns_per_firing_without_yield): what the rest of a firing costs.
#include <chrono>
#include <ctime>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"
#include "morlin/sdf/sim/session/SimulationSession.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

const char* const unitType = "Bench Add One";

/// The XML library, the type catalogue and the description of the bench unit with its plug-in
/// library beside it, as a program's start-up leaves them.
class UnitLibrary {
public:
  static const UnitLibrary& get() {
    static UnitLibrary library;
    return library;
  }

private:
  UnitLibrary() : _folder(fs::temp_directory_path() / fs::unique_path("vantel-sim-bench-%%%%-%%%%")) {
    morlin::model::TypeRegistry::singleton();
    morlin::sdf::ActorTypeRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    const fs::path unit = _folder / "bench.unit";
    fs::create_directories(unit);
    std::ofstream((unit / "unit.xml").string())
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
           " xmlns:var=\"http://vantel.invalid/schema/variable\""
           " xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
           "<unit:unittype unit:id=\""
        << unitType
        << "\"><unit:typeTemplates/><unit:connectors><unit:in>"
           "<unit:connector var:varname=\"in\" var:type=\"int16\"/></unit:in><unit:out>"
           "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors>"
           "<unit:state/><unit:plugins><unit:plugin plugin:type=\"simulation\" "
           "plugin:library=\"sim_bench_units\"/></unit:plugins></unit:unittype></unit:unittypes></"
           "unit:units>\n";
    fs::copy_file(fs::path(SIM_BENCH_PLUGINS) / "libsim_bench_units.so", unit / "libsim_bench_units.so");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(unit);
  }
  ~UnitLibrary() {
    morlin::sdf::ActorTypeRegistry::singleton()->done();
    morlin::model::TypeRegistry::singleton().done();
    util::DeprecatedTypeMap::done();
    delete _serializer;
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
    boost::system::error_code error;
    fs::remove_all(_folder, error);
  }

  fs::path _folder;
  util::XmlSerializer* _serializer;
};

/// The step pass without the yield after each firing; never used outside this benchmark.
class StepWithoutYield : public morlin::sdf::sim::SimulationStepGenerator {
public:
  using SimulationStepGenerator::SimulationStepGenerator;

protected:
  void yieldAfterFiring() override {}
};

/// A running diagram: a chain of `length` bench units, started.
class Chain {
public:
  explicit Chain(int length) {
    UnitLibrary::get();
    _project = morlin::model::Project::create();
    _device =
        morlin::device::model::DeviceInstance::create({}, _project.get(), util::XmlString("Blocks"), nullptr);
    _project->addDeviceInstance(_device);
    _program = morlin::sdf::Model::create(_project.get(), util::XmlString("P"));
    _project->addSDFModel(_program);
    const morlin::sdf::ActorTypeId id =
        morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(unitType));
    const auto variant = morlin::sdf::ActorVariantDescriptor::create(
        _program.get(), _device.get(), util::XmlString("Bench"), id, {}, {}, {});
    const morlin::sdf::SDFGraphPtr& graph = _program->getSDFGraph();
    _program->beginUpdate();
    for (int i = 0; i < length; ++i) {
      _units.push_back(
          graph->addVertex(id, util::XmlString("U" + std::to_string(i)), _device.get(), variant->id()));
      if (i > 0) {
        graph->addEdge(_units[i - 1], _units[i], _units[i - 1]->getOutConnector("out"),
                       _units[i]->getInConnector("in"));
      }
    }
    _program->endUpdate(true);
    _projectSession = morlin::sim::session::ExecutionSession::create(_project);
    _session = morlin::sdf::sim::session::SimulationSession::create(_program, _projectSession.get());
    morlin::sdf::sim::SimulationStartGenerator start(_session);
    _program->acceptGenerator(start);
    step();
  }
  ~Chain() {
    morlin::sdf::sim::SimulationStopGenerator stop(_session);
    _program->acceptGenerator(stop);
  }

  /// A new value at the head of the chain, which then fires as a whole.
  void change(int value) { _session->write(_units.front()->getInConnector("in"), Variant::fromInt(value)); }
  void step() {
    morlin::sdf::sim::SimulationStepGenerator pass(_session, util::XTime(0.0));
    _program->acceptStepGenerator(pass, true, true);
  }
  void stepWithoutYield() {
    StepWithoutYield pass(_session, util::XTime(0.0));
    _program->acceptStepGenerator(pass, true, true);
  }
  int tail() const { return _session->getActorExecutionSession(_units.back())->readOutput("out").toInt(); }

private:
  morlin::model::ProjectPtr _project;
  morlin::device::model::DeviceInstancePtr _device;
  morlin::sdf::ModelPtr _program;
  std::vector<ActorPtr> _units;
  morlin::sim::session::ExecutionSessionPtr _projectSession;
  morlin::sdf::sim::session::ExecutionSessionPtr _session;
};

/// The calling thread's processor time.
std::chrono::nanoseconds threadTime() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// Wall and processor time of the measured parts of a benchmark.
struct Spent {
  std::chrono::nanoseconds wall{};
  std::chrono::nanoseconds cpu{};

  template <typename F> void measure(F&& work) {
    const auto wallBegin = std::chrono::steady_clock::now();
    const auto cpuBegin = threadTime();
    work();
    cpu += threadTime() - cpuBegin;
    wall +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - wallBegin);
  }
};

void report(benchmark::State& state, const Spent& spent, int units, const char* wallName,
            const char* cpuName) {
  const double count = static_cast<double>(state.iterations()) * units;
  state.counters[wallName] = count > 0 ? static_cast<double>(spent.wall.count()) / count : 0.0;
  state.counters[cpuName] = count > 0 ? static_cast<double>(spent.cpu.count()) / count : 0.0;
}

void BM_ChainWithChangingInputs(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  Chain chain(length);
  int value = 0;
  Spent spent;
  Spent spentWithoutYield;
  bool travelled = true;
  for (auto _ : state) {
    chain.change(++value % 1000);
    spent.measure([&] { chain.step(); });
    chain.change(++value % 1000);
    spentWithoutYield.measure([&] { chain.stepWithoutYield(); });
    travelled = travelled && chain.tail() == (value + length) % 1000;
  }
  if (!travelled) {
    state.SkipWithError("the value did not travel the chain");
  }
  report(state, spent, length, "ns_per_firing", "cpu_ns_per_firing");
  report(state, spentWithoutYield, length, "ns_per_firing_without_yield", "cpu_ns_per_firing_without_yield");
}
BENCHMARK(BM_ChainWithChangingInputs)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ChainWithConstantInputs(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  Chain chain(length);
  Spent spent;
  for (auto _ : state) {
    spent.measure([&] { chain.step(); });
  }
  report(state, spent, length, "ns_per_firing", "cpu_ns_per_firing");
}
BENCHMARK(BM_ChainWithConstantInputs)->Arg(500)->Unit(benchmark::kMicrosecond);

/// The processor yield that every fired unit makes, alone.
void BM_ThreadYield(benchmark::State& state) {
  const int yields = 1000;
  Spent spent;
  for (auto _ : state) {
    spent.measure([&] {
      for (int i = 0; i < yields; ++i) {
        std::this_thread::yield();
      }
    });
  }
  report(state, spent, yields, "ns_per_yield", "cpu_ns_per_yield");
}
BENCHMARK(BM_ThreadYield)->Unit(benchmark::kMicrosecond);

} // namespace
