// A run's timing and its polling. BM_StepTiming runs 10 000 steps at 0.01 s of a diagram of 100
// units that all fire in every step, the way the execution thread loops (step, run-state check),
// under the default policy and under SCHED_FIFO at the highest priority (skipped where
// real-time scheduling is not permitted). Counters: mean period, p99 and maximum lateness of the
// step's end behind its deadline, in milliseconds, and beside them the machine's own figures from
// cyclictest (rt-tests) with the same interval and policy, in microseconds, when it is installed.
// BM_ChartUnderLoad runs a whole chart (the execution thread with its priority, the session tree,
// the chart interpreter) whose one step runs that diagram at 0.01 s, for 10 s on the machine as it
// is and then for 10 s with twice as many busy processes as the machine has processors (normal
// priority, as a build beside the robot program); it prints both step rates, their ratio in percent,
// the late steps of each half from the run's cycle figures and the load average before the busy
// processes began.
// BM_PollHistory polls 1000 global variables with a registered history of 100, each written 4
// times between polls; poll_ms is the time of one poll.
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <numeric>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/SimulationSession.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using Clock = std::chrono::steady_clock;
using tyk::core::variant::Variant;

const char* const chainUnit = "Bench Add One";

/// What the programs set up before they load a project: the XML library, the type catalogue and
/// the description of the chain's unit, its plug-in library beside it.
struct Framework {
  static void ensure() { static Framework framework; }

  Framework() : folder(fs::temp_directory_path() / fs::unique_path("vantel-run-bench-%%%%-%%%%")) {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    serializer.reset(new util::XmlSerializer);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    const fs::path unit = folder / "chain.unit";
    fs::create_directories(unit);
    const std::string connector = "<unit:connector var:type=\"int16\" var:varname=";
    std::ofstream(unit.string() + "/unit.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit:units"
        << " xmlns:unit=\"http://vantel.invalid/schema/unit\" "
           "xmlns:var=\"http://vantel.invalid/schema/variable\""
        << " xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
        << " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
        << " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\">"
        << "<unit:unittypes><unit:unittype unit:id=\"" << chainUnit << "\"><unit:typeTemplates/>"
        << "<unit:connectors><unit:in>" << connector << "\"in\"/></unit:in><unit:out>" << connector
        << "\"out\"/></unit:out></unit:connectors><unit:state/><unit:plugins>"
        << "<unit:plugin plugin:library=\"sim_bench_units\" plugin:type=\"simulation\"/>"
        << "</unit:plugins></unit:unittype></unit:unittypes></unit:units>\n";
    fs::copy_file(fs::path(SIM_BENCH_PLUGINS) / "libsim_bench_units.so", unit / "libsim_bench_units.so");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(unit);
  }
  ~Framework() {
    boost::system::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::unique_ptr<util::XmlSerializer> serializer;
};

/// A project with one diagram of `units` chained units, run through the engine's run-time tree.
struct ChainRun {
  explicit ChainRun(int units) {
    Framework::ensure();
    project = morlin::model::Project::create();
    const auto blocks =
        morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Blocks"), nullptr);
    project->addDeviceInstance(blocks);
    diagram = morlin::sdf::Model::create(project.get(), util::XmlString("Chain"));
    project->addSDFModel(diagram);
    const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(chainUnit));
    const auto variant = morlin::sdf::ActorVariantDescriptor::create(
        diagram.get(), blocks.get(), util::XmlString("Link"), type, {}, {}, {});
    diagram->beginUpdate();
    morlin::sdf::ActorPtr previous;
    for (int i = 0; i < units; ++i) {
      const auto unit = diagram->getSDFGraph()->addVertex(type, util::XmlString("L" + std::to_string(i)),
                                                          blocks.get(), variant->id());
      if (previous) {
        diagram->getSDFGraph()->addEdge(previous, unit, previous->getOutConnector("out"),
                                        unit->getInConnector("in"));
      } else {
        head = unit;
      }
      previous = unit;
    }
    diagram->endUpdate(true);
    root = morlin::sim::session::SimulationSession::create(project);
    session = root->getSDFSession(diagram);
    morlin::sdf::sim::SimulationStartGenerator start(session);
    diagram->acceptGenerator(start);
  }
  ~ChainRun() {
    morlin::sdf::sim::SimulationStopGenerator stop(session);
    diagram->acceptGenerator(stop);
  }

  morlin::model::ProjectPtr project;
  morlin::sdf::ModelPtr diagram;
  morlin::sdf::ActorPtr head;
  morlin::sim::session::ExecutionSessionPtr root;
  morlin::sdf::sim::session::ExecutionSessionPtr session;
};

/// The figures cyclictest reports for one thread, in microseconds; all -1 when it is missing or
/// its output cannot be read.
struct Cyclictest {
  double min = -1, avg = -1, max = -1;
};

Cyclictest runCyclictest(int intervalUs, int loops, bool fifo) {
  Cyclictest result;
  if (!fs::exists("/usr/bin/cyclictest")) {
    return result;
  }
  const std::string command = "/usr/bin/cyclictest -q -m -t1 -i" + std::to_string(intervalUs) + " -l" +
                              std::to_string(loops) + (fifo ? " -p99" : "") + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    return result;
  }
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) {
    output += buffer;
  }
  pclose(pipe);
  std::smatch match;
  if (std::regex_search(output, match, std::regex("Min:\\s*(\\d+).*Avg:\\s*(\\d+)\\s+Max:\\s*(\\d+)"))) {
    result.min = std::stod(match[1]);
    result.avg = std::stod(match[2]);
    result.max = std::stod(match[3]);
  }
  return result;
}

/// Steps the chain as the execution thread does and keeps each step's start and its lateness: the
/// time from its deadline to its end, in milliseconds.
void stepChain(ChainRun& run, int steps, double slice, std::vector<Clock::time_point>& starts,
               std::vector<double>& lateness) {
  const morlin::sim::ExecutionState state(morlin::sim::ExecutionState::RUNNING);
  const morlin::model::VariablePtr input = run.head->getInConnector("in");
  for (int i = 0; i < steps; ++i) {
    // A new value at the head each step, so that every unit of the chain fires.
    run.session->write(input, Variant::fromInt(i % 1000));
    starts.push_back(Clock::now());
    morlin::sdf::sim::SimulationStepGenerator step(run.session, util::XTime(slice));
    run.diagram->acceptGenerator(step);
    util::XTime late = util::XTime::steadyNow();
    late -= run.session->getStepDeadlines().deadline();
    lateness.push_back(late.toSeconds() * 1000.0);
    state.eval();
  }
}

void BM_StepTiming(benchmark::State& state) {
  const bool fifo = state.range(0) != 0;
  const int steps = 10000;
  const double slice = 0.01;
  ChainRun run(100);
  std::vector<Clock::time_point> starts;
  std::vector<double> lateness;
  starts.reserve(steps);
  lateness.reserve(steps);
  bool permitted = true;
  for (auto _ : state) {
    std::thread executor([&]() {
      if (fifo) {
        sched_param highest{};
        highest.sched_priority = sched_get_priority_max(SCHED_FIFO);
        permitted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &highest) == 0;
        if (!permitted) {
          return;
        }
      }
      // As the execution thread does: wake up at the deadlines without the default timer slack.
      prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
      stepChain(run, steps, slice, starts, lateness);
    });
    executor.join();
  }
  if (!permitted) {
    state.SkipWithError("real-time scheduling is not permitted here");
    return;
  }
  std::sort(lateness.begin(), lateness.end());
  const double totalMs = std::chrono::duration<double, std::milli>(starts.back() - starts.front()).count();
  state.counters["mean_period_ms"] = totalMs / static_cast<double>(starts.size() - 1);
  state.counters["p99_lateness_ms"] = lateness[lateness.size() * 99 / 100];
  state.counters["max_lateness_ms"] = lateness.back();
  const Cyclictest machine = runCyclictest(static_cast<int>(slice * 1e6), 1000, fifo);
  state.counters["cyclictest_avg_us"] = machine.avg;
  state.counters["cyclictest_max_us"] = machine.max;
}
BENCHMARK(BM_StepTiming)->ArgName("fifo")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

/// Keeps the root session a run announces.
class SessionCatcher : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant& value) override {
    if (role == morlin::observer::EXECUTION_SESSION_CHANGED) {
      std::lock_guard<std::mutex> lock(mutex);
      if (const auto root = value.get<morlin::sim::session::ExecutionSessionPtr>()) {
        session = root;
      }
    }
  }
  morlin::sim::session::ExecutionSessionPtr get() {
    std::lock_guard<std::mutex> lock(mutex);
    return session;
  }

private:
  std::mutex mutex;
  morlin::sim::session::ExecutionSessionPtr session;
};

/// Processes that keep a processor busy each, at normal priority, until destroyed.
class BusyProcesses {
public:
  explicit BusyProcesses(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        // Only a loop in the child: nothing of the parent's threads is touched.
        for (volatile unsigned long spin = 0;; spin = spin + 1) {
        }
      }
      if (child > 0) {
        _children.push_back(child);
      }
    }
  }
  ~BusyProcesses() {
    for (const pid_t child : _children) {
      kill(child, SIGKILL);
    }
    for (const pid_t child : _children) {
      waitpid(child, nullptr, 0);
    }
  }
  int count() const { return static_cast<int>(_children.size()); }

private:
  std::vector<pid_t> _children;
};

struct Window {
  double stepsPerSecond = 0;
  std::uint64_t steps = 0;
  std::uint64_t late = 0;
};

/// The steps and late steps of the chart's diagram during `seconds` from now.
Window measure(const morlin::sim::session::ExecutionSessionPtr& root, double seconds) {
  const auto sample = [&root]() {
    const auto figures = root->cycleFigures();
    return figures.empty() ? morlin::sdf::sim::session::CycleFigures::Counts() : figures.front().counts;
  };
  const auto before = sample();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto after = sample();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  Window window;
  window.steps = after.steps - before.steps;
  window.late = after.late - before.late;
  window.stepsPerSecond = static_cast<double>(window.steps) / elapsed;
  return window;
}

void BM_ChartUnderLoad(benchmark::State& state) {
  const double seconds = 10.0;
  const double slice = 0.01;
  ChainRun chain(100);
  const morlin::sfc::ModelPtr chart = morlin::sfc::Model::create(chain.project.get());
  chain.project->addSFCModel(chart);
  const morlin::sfc::SFCSimplePtr step = morlin::sfc::SFCSimple::create(chart, util::XTime(slice));
  step->setName(util::XmlString("Chain"));
  step->setSDFModel(chain.diagram);
  chart->setRootItem(step);
  // Never true: the step runs again and again.
  const morlin::sfc::SFCTransitionPtr stay = morlin::sfc::SFCTransition::create(chart);
  stay->setExprStr(util::XmlString("false"));
  step->insertAfter(stay);
  const int busy = 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  Window idle;
  Window loaded;
  double loadBefore = -1;
  for (auto _ : state) {
    SessionCatcher catcher;
    morlin::sim::SimulationThread thread(chain.project, chart, util::XTime(slice));
    const morlin::sim::ExecutionPtr execution = thread.getExecution();
    execution->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, &catcher);
    execution->sync();
    execution->start();
    while (!catcher.get()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto root = catcher.get();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    getloadavg(&loadBefore, 1);
    idle = measure(root, seconds);
    {
      BusyProcesses processes(busy);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      loaded = measure(root, seconds);
    }
    execution->terminate();
    execution->sync();
    execution->deregisterObserverAllRoles(&catcher);
  }
  state.counters["idle_steps_per_s"] = idle.stepsPerSecond;
  state.counters["loaded_steps_per_s"] = loaded.stepsPerSecond;
  state.counters["loaded_of_idle_percent"] =
      idle.stepsPerSecond > 0 ? 100.0 * loaded.stepsPerSecond / idle.stepsPerSecond : 0.0;
  state.counters["idle_late"] = static_cast<double>(idle.late);
  state.counters["loaded_late"] = static_cast<double>(loaded.late);
  state.counters["busy_processes"] = busy;
  state.counters["load_average_before"] = loadBefore;
}
BENCHMARK(BM_ChartUnderLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

/// Counts the histories a variable hands out, as a display does.
class HistoryCounter : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant&) override {
    ++histories;
  }
  long histories = 0;
};

void BM_PollHistory(benchmark::State& state) {
  Framework::ensure();
  const int channels = 1000;
  const auto project = morlin::model::Project::create();
  const auto int16 = morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
  std::vector<morlin::model::GlobalVariablePtr> variables;
  for (int i = 0; i < channels; ++i) {
    project->addGlobalVariable("v" + std::to_string(i), int16);
    variables.push_back(project->globalVariableByName("v" + std::to_string(i)));
  }
  const auto root = morlin::sim::session::ExecutionSession::create(project);
  std::vector<HistoryCounter> counters(channels);
  std::vector<morlin::sim::session::VariableSessionPtr> sessions;
  for (int i = 0; i < channels; ++i) {
    variables[i]->registerObserver(morlin::observer::VALUE_HISTORY, &counters[i]);
    sessions.push_back(root->getGlobalVariableSession(variables[i]));
    sessions.back()->registerBufferSize(100);
  }
  int value = 0;
  double spentMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& session : sessions) {
      for (int write = 0; write < 4; ++write) {
        session->write(Variant::fromInt(++value % 1000));
      }
    }
    state.ResumeTiming();
    const auto begin = Clock::now();
    root->pollHistory();
    spentMs += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  }
  state.counters["poll_ms"] = spentMs / static_cast<double>(state.iterations());
  if (counters.front().histories != static_cast<long>(state.iterations())) {
    state.SkipWithError("a poll did not hand out the written values");
  }
  for (int i = 0; i < channels; ++i) {
    variables[i]->deregisterObserver(morlin::observer::VALUE_HISTORY, &counters[i]);
  }
}
BENCHMARK(BM_PollHistory)->Unit(benchmark::kMillisecond);

} // namespace
