// The output of global variables for a project of 1000 float global variables that the run writes
// in every step of 10 ms, reported every 100 ms into /dev/null.
// BM_OutputThread runs the output thread for 3 s beside such a run: cpu_percent is the output
// thread's CPU time in percent of one core, reports the number of reports it wrote.
// BM_Report times one report (the poll of the run and the writing of 1000 lines): report_ms, of
// which poll_ms is the poll (the framework's part, filling the buffer).
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "../tests/FrameworkStart.h"
#include "lumbra/interpreter/GlobalVariableOutputThread.h"
#include "lumbra/interpreter/GlobalVariableValueBuffer.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/XmlString.h"

namespace {

using Clock = std::chrono::steady_clock;
using lumbra::interpreter::GlobalVariableOutputThread;
using lumbra::interpreter::GlobalVariableValueBuffer;
using tyk::core::variant::Variant;

const int variableCount = 1000;
const std::int32_t intervalMs = 100;
const std::chrono::milliseconds stepTime(10);

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The project and the session tree of a run over it, the framework started once.
struct Run {
  Run() {
    interpretertest::startFramework();
    project = morlin::model::Project::create();
    const auto type = morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));
    for (int i = 0; i < variableCount; ++i) {
      const std::string name = "variable" + std::to_string(i);
      project->addGlobalVariable(name, type);
      variables.push_back(project->globalVariableByName(name));
    }
    session = morlin::sim::session::ExecutionSession::create(project);
  }

  /// One step of the run: every global variable gets a new value.
  void step(int number) {
    for (std::size_t i = 0; i < variables.size(); ++i) {
      session->write(variables[i],
                     Variant::fromFloat(static_cast<float>(number) + static_cast<float>(i) * 0.001f));
    }
  }

  morlin::model::ProjectPtr project;
  std::vector<morlin::model::GlobalVariablePtr> variables;
  morlin::sim::session::ExecutionSessionPtr session;
};

/// The output thread, measuring the CPU time its worker uses.
class MeasuredOutputThread : public GlobalVariableOutputThread {
public:
  using GlobalVariableOutputThread::GlobalVariableOutputThread;
  ~MeasuredOutputThread() override { stop(); }
  std::atomic<double> cpuSeconds{0.0};

protected:
  void run() override {
    const double begin = threadCpuSeconds();
    GlobalVariableOutputThread::run();
    cpuSeconds = threadCpuSeconds() - begin;
  }
};

void BM_OutputThread(benchmark::State& state) {
  Run run;
  std::ofstream devNull("/dev/null");
  for (auto _ : state) {
    MeasuredOutputThread thread(
        run.project, [&run] { return run.session; }, intervalMs, devNull);
    const auto begin = Clock::now();
    thread.start();
    int step = 0;
    for (auto next = begin; Clock::now() - begin < std::chrono::seconds(3); next += stepTime) {
      run.step(++step);
      std::this_thread::sleep_until(next + stepTime);
    }
    thread.stop();
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    state.counters["cpu_percent"] = 100.0 * thread.cpuSeconds / wall;
    state.counters["steps"] = step;
  }
}
BENCHMARK(BM_OutputThread)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Report(benchmark::State& state) {
  Run run;
  std::ofstream devNull("/dev/null");
  GlobalVariableValueBuffer buffer(run.project);
  double total = 0.0, polling = 0.0;
  int step = 0;
  for (auto _ : state) {
    run.step(++step);
    const auto begin = Clock::now();
    run.session->pollHistory();
    const auto polled = Clock::now();
    buffer.output(devNull, true);
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    total += std::chrono::duration<double>(end - begin).count();
    polling += std::chrono::duration<double>(polled - begin).count();
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["report_ms"] = 1000.0 * total / iterations;
  state.counters["poll_ms"] = 1000.0 * polling / iterations;
  // One more report, kept, to show that a report holds every variable.
  run.step(++step);
  run.session->pollHistory();
  std::ostringstream report;
  buffer.output(report, true);
  const std::string text = report.str();
  state.counters["lines_per_report"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}
BENCHMARK(BM_Report)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
