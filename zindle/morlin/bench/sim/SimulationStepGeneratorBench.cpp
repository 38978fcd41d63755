// Diagram steps with a zero time slice: chains of one-input, one-output units fired through their
// run-time plug-in with a new value at the head every step, and a chain whose inputs never change,
// so that every unit is skipped. ns_per_firing is the step's time per fired or skipped unit;
// cpu_ns_per_firing the same in the thread's processor time, which on a busy machine leaves out
// the time other processes ran.
//
// At scale: chains of 10 000 and 100 000 units and a fan-out of one unit to 1000 consumers, each
// heading a chain, with the resident memory the diagram and its run took per unit (bytes_per_unit)
// and the seconds that the end of the run takes: its stop pass and the release of the run and the
// diagram (end_s).
// BM_StepTiming runs a 500-unit chain at a 1 ms slice for 10 s and reports how late each step
// began against its scheduled start, beside the lateness of a bare absolute clock_nanosleep loop
// at 1 ms in the same process (the floor of this machine), in alternate one-second blocks.
// BM_Profile rows step a fixed number of times with callgrind's instrumentation on only during the
// steps; scripts/engine-profile.sh turns their dumps into instructions and misses per firing.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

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

/// The process's resident memory in bytes.
long residentBytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

/// A running diagram of bench units, started: a chain of `length` units, or a fan-out of one unit
/// to 1000 consumers, each heading a chain, `length` units in all (rounded up to whole branches).
class Chain {
public:
  enum Shape { Line, FanOut };
  static constexpr int fanOutWidth = 1000;

  explicit Chain(int length, Shape shape = Line) {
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
    const auto add = [&] {
      _units.push_back(graph->addVertex(id, util::XmlString("U" + std::to_string(_units.size())),
                                        _device.get(), variant->id()));
      return _units.back();
    };
    const auto connect = [&](const ActorPtr& from, const ActorPtr& to) {
      graph->addEdge(from, to, from->getOutConnector("out"), to->getInConnector("in"));
    };
    _program->beginUpdate();
    if (shape == Line) {
      for (int i = 0; i < length; ++i) {
        add();
        if (i > 0) {
          connect(_units[i - 1], _units[i]);
        }
      }
      _depth = length;
    } else {
      const ActorPtr head = add();
      const int branch = (length - 1 + fanOutWidth - 1) / fanOutWidth;
      for (int b = 0; b < fanOutWidth; ++b) {
        ActorPtr previous = head;
        for (int i = 0; i < branch; ++i) {
          const ActorPtr unit = add();
          connect(previous, unit);
          previous = unit;
        }
      }
      _depth = branch + 1;
    }
    _program->endUpdate(true);
    malloc_trim(0);
    modelBytes = residentBytes();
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

  int units() const { return static_cast<int>(_units.size()); }
  /// The process's resident memory once the diagram was built, before its run began.
  long modelBytes = 0;
  /// Units on the longest path from the head.
  int depth() const { return _depth; }
  /// A new value at the head of the chain, which then fires as a whole.
  void change(int value) { _session->write(_units.front()->getInConnector("in"), Variant::fromInt(value)); }
  void step(const util::XTime& slice = util::XTime(0.0)) {
    morlin::sdf::sim::SimulationStepGenerator pass(_session, slice);
    _program->acceptStepGenerator(pass, true, true);
  }
  int tail() const { return _session->getActorExecutionSession(_units.back())->readOutput("out").toInt(); }
  /// The deadline of the last step, on the monotonic clock.
  util::XTime lastDeadline() const { return _session->getStepDeadlines().deadline(); }

private:
  morlin::model::ProjectPtr _project;
  morlin::device::model::DeviceInstancePtr _device;
  morlin::sdf::ModelPtr _program;
  std::vector<ActorPtr> _units;
  int _depth = 0;
  morlin::sim::session::ExecutionSessionPtr _projectSession;
  morlin::sdf::sim::session::ExecutionSessionPtr _session;
};

/// A diagram built for a benchmark, with the resident memory its building and start took.
struct Measured {
  Measured(int length, Chain::Shape shape) {
    malloc_trim(0);
    const long before = residentBytes();
    chain.reset(new Chain(length, shape));
    const double units = chain->units();
    bytesPerUnit = static_cast<double>(residentBytes() - before) / units;
    modelBytesPerUnit = static_cast<double>(chain->modelBytes - before) / units;
  }
  std::unique_ptr<Chain> chain;
  /// The diagram and its run.
  double bytesPerUnit = 0.0;
  /// The diagram alone, before its run began.
  double modelBytesPerUnit = 0.0;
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
    // The wall clock inside the processor clock: reading the thread's processor time is a system
    // call of several hundred nanoseconds, which would otherwise count as the step's own time.
    const auto cpuBegin = threadTime();
    const auto wallBegin = std::chrono::steady_clock::now();
    work();
    const auto wallEnd = std::chrono::steady_clock::now();
    cpu += threadTime() - cpuBegin;
    wall += std::chrono::duration_cast<std::chrono::nanoseconds>(wallEnd - wallBegin);
  }
};

void report(benchmark::State& state, const Spent& spent, int units, const char* wallName,
            const char* cpuName) {
  const double count = static_cast<double>(state.iterations()) * units;
  state.counters[wallName] = count > 0 ? static_cast<double>(spent.wall.count()) / count : 0.0;
  state.counters[cpuName] = count > 0 ? static_cast<double>(spent.cpu.count()) / count : 0.0;
}

void changingInputs(benchmark::State& state, Chain::Shape shape) {
  Measured measured(static_cast<int>(state.range(0)), shape);
  Chain& chain = *measured.chain;
  const int units = chain.units();
  int value = 0;
  Spent spent;
  bool travelled = true;
  for (auto _ : state) {
    chain.change(++value % 1000);
    spent.measure([&] { chain.step(); });
    travelled = travelled && chain.tail() == (value + chain.depth()) % 1000;
  }
  if (!travelled) {
    state.SkipWithError("the value did not travel the chain");
  }
  report(state, spent, units, "ns_per_firing", "cpu_ns_per_firing");
  state.counters["units"] = units;
  state.counters["bytes_per_unit"] = measured.bytesPerUnit;
  state.counters["model_bytes_per_unit"] = measured.modelBytesPerUnit;
  // The end of the run: the stop pass, then the run and the diagram released.
  const auto endBegin = std::chrono::steady_clock::now();
  measured.chain.reset();
  state.counters["end_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - endBegin).count();
}

void BM_ChainWithChangingInputs(benchmark::State& state) { changingInputs(state, Chain::Line); }
BENCHMARK(BM_ChainWithChangingInputs)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

void BM_FanOutWithChangingInputs(benchmark::State& state) { changingInputs(state, Chain::FanOut); }
BENCHMARK(BM_FanOutWithChangingInputs)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

/// Microseconds at the given fraction of the sorted lateness list.
double percentile(std::vector<double>& late, double fraction) {
  if (late.empty()) {
    return 0.0;
  }
  std::sort(late.begin(), late.end());
  const std::size_t at = std::min(late.size() - 1, static_cast<std::size_t>(fraction * late.size()));
  return late[at];
}

double microseconds(const util::XTime& later, const util::XTime& earlier) {
  return (static_cast<double>(later.getSec() - earlier.getSec()) * 1e9 +
          static_cast<double>(later.getNanoSec() - earlier.getNanoSec())) /
         1e3;
}

void reportLateness(benchmark::State& state, const char* prefix, std::vector<double>& late) {
  const std::string name(prefix);
  state.counters[name + "_p50_us"] = percentile(late, 0.50);
  state.counters[name + "_p99_us"] = percentile(late, 0.99);
  state.counters[name + "_max_us"] = late.empty() ? 0.0 : late.back();
  state.counters[name + "_count"] = static_cast<double>(late.size());
}

/// Steps of a 500-unit chain at 1 ms: how late each step begins against its scheduled start (the
/// previous step's deadline), beside a bare absolute sleep loop at the same period.
void BM_StepTiming(benchmark::State& state) {
  const int blocks = 10;
  const util::XTime slice(0.001);
  const std::int64_t sliceNs = 1000000;
  Chain chain(500);
  std::vector<double> stepLate;
  std::vector<double> floorLate;
  int value = 0;
  for (auto _ : state) {
    for (int block = 0; block < blocks; ++block) {
      // The floor: an absolute sleep to the next millisecond, and how much later it woke up.
      timespec target;
      clock_gettime(CLOCK_MONOTONIC, &target);
      for (int i = 0; i < 1000; ++i) {
        target.tv_nsec += sliceNs;
        if (target.tv_nsec >= 1000000000) {
          target.tv_nsec -= 1000000000;
          ++target.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
        }
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        floorLate.push_back(
            static_cast<double>((now.tv_sec - target.tv_sec) * 1000000000 + (now.tv_nsec - target.tv_nsec)) /
            1e3);
      }
      // The diagram: a step's scheduled start is the deadline of the step before it.
      chain.change(++value % 1000);
      chain.step(slice);
      for (int i = 0; i < 1000; ++i) {
        const util::XTime scheduled = chain.lastDeadline();
        chain.change(++value % 1000);
        const util::XTime start = util::XTime::steadyNow();
        chain.step(slice);
        stepLate.push_back(std::max(0.0, microseconds(start, scheduled)));
      }
    }
  }
  reportLateness(state, "step_late", stepLate);
  reportLateness(state, "floor_late", floorLate);
}
BENCHMARK(BM_StepTiming)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Steps a diagram `steps` times with callgrind's instrumentation on only inside the steps, then
/// dumps the figures under a name that carries the number of firings.
void profile(benchmark::State& state, const char* what, bool changing) {
  const int length = static_cast<int>(state.range(0));
  const int steps = 50;
  Chain chain(length);
  int value = 0;
  for (auto _ : state) {
    // Warm: the first steps after the start touch everything once.
    for (int i = 0; i < 3; ++i) {
      chain.change(changing ? ++value % 1000 : 0);
      chain.step();
    }
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < steps; ++i) {
      if (changing) {
        chain.change(++value % 1000);
      }
      CALLGRIND_START_INSTRUMENTATION;
      chain.step();
      CALLGRIND_STOP_INSTRUMENTATION;
    }
    const std::string name = std::string(what) + "-" + std::to_string(length) + "-firings-" +
                             std::to_string(static_cast<long>(steps) * length);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
  }
}

void BM_ProfileFiring(benchmark::State& state) { profile(state, "firing", true); }
BENCHMARK(BM_ProfileFiring)->Arg(100)->Arg(2000)->Iterations(1);

void BM_ProfileSkip(benchmark::State& state) { profile(state, "skip", false); }
BENCHMARK(BM_ProfileSkip)->Arg(500)->Iterations(1);

} // namespace
