// The per-step device work of a run and the editor's poll, over 20 devices of 50 inputs and 50
// outputs each, driven through their run-time plug-ins and device sessions.
//
// BM_DeviceReadWrite: one step's device read and write (the read and write visitors over every
// device); us_per_step is the time per step, slice_percent its share of a 10 ms time slice. "Bench
// Noop" devices do nothing in their read and write; "Bench Busy" ones write their 50 inputs and
// read their 50 outputs through the callback.
// BM_PollAndFlush: one poll of every device session after four steps in which all 1000 inputs
// changed (the editor polls every 40 ms, a step takes 10 ms), each model variable observed;
// ms_per_poll is the time of the poll alone, with the history depth the argument. The cpu_ figures
// are the thread's own CPU time, which other load on the machine does not stretch.
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/sim/ReadSimulator.h"
#include "morlin/device/sim/WriteSimulator.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceTypePtr;
using tyk::core::variant::Variant;

const int deviceCount = 20;
const int channels = 50;

/// The XML library and the type catalogue, as a program's start-up leaves them.
class Catalogue {
public:
  static void ensure() { static Catalogue catalogue; }

private:
  Catalogue() {
    morlin::model::TypeRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
  }
  ~Catalogue() {
    morlin::model::TypeRegistry::singleton().done();
    util::DeprecatedTypeMap::done();
    delete _serializer;
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  }

  util::XmlSerializer* _serializer;
};

/// The CPU time of the calling thread, which load from other processes does not stretch.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

/// Counts the histories a variable announces, as a device dialog takes them.
class HistorySink : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const Variant&) override {
    ++received;
  }
  long received = 0;
};

/// A project of 20 devices of the type, in a run: their sessions made and started.
class DeviceRun {
public:
  explicit DeviceRun(const std::string& typeId) {
    Catalogue::ensure();
    const DeviceTypePtr type = morlin::device::model::DeviceType::create(util::XmlString(typeId),
                                                                         DEVICE_BENCH_PLUGINS, "device.xml");
    type->setTopLevel(true);
    const auto info = util::PluginInfo::create(DEVICE_BENCH_PLUGINS, nullptr, "dev", {});
    info->setPluginLibraryName(util::XmlString("simulation"), util::XmlString("device_bench_plugins"));
    type->setPluginInfo(info);
    const auto int16 = morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
    for (int i = 0; i < channels; ++i) {
      type->addInputType(int16, "i" + std::to_string(i));
      type->addOutputType(int16, "o" + std::to_string(i));
    }
    _project = morlin::model::Project::create();
    for (int d = 0; d < deviceCount; ++d) {
      const DeviceInstancePtr device = morlin::device::model::DeviceInstance::create(
          type, _project.get(), util::XmlString("Device " + std::to_string(d)), nullptr);
      _project->addDeviceInstance(device);
      _devices.push_back(device);
    }
    _session = morlin::sim::session::SimulationSession::create(_project);
    for (const DeviceInstancePtr& device : _devices) {
      const auto deviceSession = _session->getDeviceExecutionSession(device);
      if (!deviceSession) {
        throw std::runtime_error("a device of the benchmark got no session: its plug-in did not load");
      }
      deviceSession->start();
    }
  }
  ~DeviceRun() {
    for (const DeviceInstancePtr& device : _devices) {
      _session->getDeviceExecutionSession(device)->stop();
    }
  }

  void step() {
    morlin::device::sim::ReadSimulator read(_session);
    morlin::device::sim::WriteSimulator write(_session);
    for (const DeviceInstancePtr& device : _devices) {
      device->acceptGenerator(read);
    }
    for (const DeviceInstancePtr& device : _devices) {
      device->acceptGenerator(write);
    }
  }

  void poll() {
    for (const DeviceInstancePtr& device : _devices) {
      _session->getDeviceExecutionSession(device)->pollHistory();
    }
  }

  const std::vector<DeviceInstancePtr>& devices() const { return _devices; }
  morlin::device::sim::session::DeviceExecutionSessionPtr session(const DeviceInstancePtr& device) const {
    return _session->getDeviceExecutionSession(device);
  }

private:
  morlin::model::ProjectPtr _project;
  std::vector<DeviceInstancePtr> _devices;
  morlin::sim::session::SimulationSessionPtr _session;
};

void BM_DeviceReadWrite(benchmark::State& state, const char* typeId) {
  DeviceRun run(typeId);
  const auto begin = std::chrono::steady_clock::now();
  const double cpuBegin = threadSeconds();
  for (auto _ : state) {
    run.step();
  }
  const double steps = state.iterations() ? double(state.iterations()) : 1.0;
  const double perStep =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / steps;
  state.counters["us_per_step"] = 1e6 * perStep;
  state.counters["cpu_us_per_step"] = 1e6 * (threadSeconds() - cpuBegin) / steps;
  state.counters["slice_percent"] = 1e2 * perStep / 0.010;
}
BENCHMARK_CAPTURE(BM_DeviceReadWrite, noop, "Bench Noop");
BENCHMARK_CAPTURE(BM_DeviceReadWrite, busy, "Bench Busy");

void BM_PollAndFlush(benchmark::State& state) {
  DeviceRun run("Bench Busy");
  std::vector<HistorySink> sinks(std::size_t(deviceCount) * channels);
  std::size_t next = 0;
  for (const DeviceInstancePtr& device : run.devices()) {
    const auto session = run.session(device);
    for (int i = 0; i < channels; ++i) {
      const std::string name = "i" + std::to_string(i);
      device->getInput(name)->registerObserver(morlin::observer::VALUE_HISTORY, &sinks[next++]);
      session->registerInputBufferSize(name.c_str(), unsigned(state.range(0)));
    }
  }
  double polling = 0;
  double pollingCpu = 0;
  for (auto _ : state) {
    for (int step = 0; step < 4; ++step) {
      run.step();
    }
    const auto begin = std::chrono::steady_clock::now();
    const double cpuBegin = threadSeconds();
    run.poll();
    pollingCpu += threadSeconds() - cpuBegin;
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    polling += took;
    state.SetIterationTime(took);
  }
  long received = 0;
  for (const HistorySink& sink : sinks) {
    received += sink.received;
  }
  const double polls = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["ms_per_poll"] = 1e3 * polling / polls;
  state.counters["cpu_ms_per_poll"] = 1e3 * pollingCpu / polls;
  state.counters["histories_per_poll"] =
      state.iterations() ? double(received) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_PollAndFlush)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
