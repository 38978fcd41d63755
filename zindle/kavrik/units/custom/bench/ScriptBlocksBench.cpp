// The script blocks' steps on the plug-in host stub (one shared input value, outputs dropped, the
// blocks' settings answered by name), with 1, 10 and 50 blocks stepped in turn; ns_per_firing is
// the wall time per block step. References in the same run: the Python step called directly in
// its sub-interpreter (a loop in the script's start), a C++ unit making the Lua block's 20 reads
// and 20 writes, and a bare lua_pcall of the generated step function.
//
// The execution thread's situation is reproduced: the embedded interpreter started as the programs
// start it, its lock held by the benchmark thread for the whole benchmark.
#include "PythonUnit.h"

#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "HostStub.h"
#include "Lua.h"
#include "LuaScript.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/core/PythonSetup.h"

namespace {

using tyk::core::variant::Variant;
typedef std::chrono::steady_clock Clock;

/// The stub host with the script blocks' settings answered by name: every other input reads the
/// stub's one value, outputs and state variables are dropped, so that the inputs stay as they are.
class ScriptHost : public plugin_bench::HostStub {
public:
  Variant readInput(const char* name) const override {
    if (name[0] == 'i' && name[1] == 'n') {
      return value;
    }
    const auto found = settings.find(name);
    return found == settings.end() ? Variant() : found->second;
  }
  Variant readStateVariable(const char*) const override { return noChange; }
  void writeOutput(const char*, const Variant& v) override { last = v; }
  void writeStateVariable(const char*, const Variant&) override {}

  std::map<std::string, Variant> settings;
  Variant noChange = Variant(false);
  Variant last;
};

/// The embedded interpreter, started once, with its settings in a folder of their own.
void startPython() {
  static bool started = false;
  if (started) {
    return;
  }
  started = true;
  static int argc = 1;
  static char name[] = "custom_script_blocks_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
  const boost::filesystem::path settings =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("script-bench-%%%%%%%%");
  boost::filesystem::create_directories(settings);
  setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
  tyk::core::pythonSetup("\"\"");
}

/// The interpreter's lock held by the benchmark thread, as the execution thread holds it.
class InterpreterLock {
public:
  InterpreterLock() : _state((startPython(), PyGILState_Ensure())) {}
  ~InterpreterLock() { PyGILState_Release(_state); }

private:
  PyGILState_STATE _state;
};

/// Blocks of one kind on hosts of their own, started; stopped (and cleaned up) when it goes.
template <class Block> class Blocks {
public:
  Blocks(int count, const std::map<std::string, Variant>& settings) {
    for (int i = 0; i < count; ++i) {
      _hosts.emplace_back(new ScriptHost);
      _hosts.back()->settings = settings;
      _delegates.emplace_back(new plugin::simulation::UnitDelegate(_hosts.back().get()));
      _blocks.emplace_back(new Block(*_delegates.back()));
      _blocks.back()->start();
    }
  }
  ~Blocks() {
    for (auto& block : _blocks) {
      block->stop();
      block->cleanup();
      block.release()->remove();
    }
  }
  void step() {
    for (auto& block : _blocks) {
      block->step();
    }
  }
  Block& first() { return *_blocks.front(); }
  ScriptHost& host() { return *_hosts.front(); }

private:
  std::vector<std::unique_ptr<ScriptHost>> _hosts;
  std::vector<std::unique_ptr<plugin::simulation::UnitDelegate>> _delegates;
  std::vector<std::unique_ptr<Block>> _blocks;
};

void report(benchmark::State& state, Clock::duration spent, double firingsPerIteration) {
  const double firings = static_cast<double>(state.iterations()) * firingsPerIteration;
  state.counters["ns_per_firing"] =
      firings > 0
          ? static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count()) / firings
          : 0.0;
}

const std::string pythonStep = "import sys, io\n"
                               "sys.stdout = io.StringIO()\n"
                               "sys.stderr = io.StringIO()\n"
                               "def step(u):\n"
                               "  u.writeFloat(1, u.readFloat(1) * 2)\n";

void BM_PythonStep(benchmark::State& state) {
  InterpreterLock lock;
  const int count = static_cast<int>(state.range(0));
  Blocks<kavrik::units::custom::PythonUnit> blocks(
      count, {{"run_script_from_file", Variant(false)}, {"script_data", Variant(pythonStep)}});
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    blocks.step();
  }
  report(state, Clock::now() - begin, count);
  if (blocks.host().last.toFloat() != 2.0f) {
    state.SkipWithError("the script did not write its output");
  }
}
BENCHMARK(BM_PythonStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

/// The same step(u) called by the script itself, 1000 times per start, in the block's
/// sub-interpreter: what the block adds is the switch of thread states and the flushes.
void BM_PythonStepCalledDirectly(benchmark::State& state) {
  InterpreterLock lock;
  const std::string script = pythonStep + "def start(u):\n  for i in range(1000): step(u)\n";
  Blocks<kavrik::units::custom::PythonUnit> blocks(
      1, {{"run_script_from_file", Variant(false)}, {"script_data", Variant(script)}});
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    blocks.first().start();
  }
  report(state, Clock::now() - begin, 1000);
}
BENCHMARK(BM_PythonStepCalledDirectly)->Unit(benchmark::kMicrosecond);

const std::map<std::string, Variant> luaSettings(bool deterministic) {
  return {{"script", Variant(std::string("__SEPARATOR__out1 = in1 * 2"))},
          {"usejit", Variant(false)},
          {"deterministic", Variant(deterministic)}};
}

void BM_LuaStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Blocks<kavrik::units::custom::Lua> blocks(count, luaSettings(false));
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    blocks.step();
  }
  report(state, Clock::now() - begin, count);
  if (blocks.host().last.toDouble() != 0.0) {
    // out20 is written last and stays 0.
    state.SkipWithError("the block did not write its outputs");
  }
}
BENCHMARK(BM_LuaStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

/// With no input changing, a deterministic block only reads its inputs and flags.
void BM_LuaDeterministicSkip(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Blocks<kavrik::units::custom::Lua> blocks(count, luaSettings(true));
  blocks.step();
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    blocks.step();
  }
  report(state, Clock::now() - begin, count);
}
BENCHMARK(BM_LuaDeterministicSkip)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

/// A C++ unit making the Lua block's 20 reads and 20 writes through the same host.
class ReadWriteUnit : public plugin::simulation::Unit {
public:
  explicit ReadWriteUnit(plugin::simulation::UnitDelegate& delegate)
      : Unit(delegate, plugin::simulation::UnitBehavior_t(1)) {
    for (int n = 1; n <= 20; ++n) {
      _in.push_back("in" + std::to_string(n));
      _out.push_back("out" + std::to_string(n));
    }
  }
  void step() override {
    Variant values[20];
    for (int n = 0; n < 20; ++n) {
      values[n] = readInput(_in[n].c_str());
    }
    for (int n = 0; n < 20; ++n) {
      writeOutput(_out[n].c_str(), Variant::fromDouble(n == 0 ? values[n].toDouble() * 2 : 0.0));
    }
  }

private:
  std::vector<std::string> _in;
  std::vector<std::string> _out;
};

void BM_ReadWriteReference(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Blocks<ReadWriteUnit> blocks(count, {});
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    blocks.step();
  }
  report(state, Clock::now() - begin, count);
}
BENCHMARK(BM_ReadWriteReference)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

/// lua_pcall of the generated step with 20 numbers, 20 results popped.
void BM_LuaBarePcall(benchmark::State& state) {
  tyk::lua::Lua lua;
  lua.setJitEnabled(false);
  lua.createState();
  lua.loadScript(kavrik::units::custom::LuaScript::chunk("", "out1 = in1 * 2"));
  lua.runScript();
  lua_State* L = lua.state();
  const Clock::time_point begin = Clock::now();
  for (auto _ : state) {
    lua_getglobal(L, "step");
    for (int n = 0; n < 20; ++n) {
      lua_pushnumber(L, 1.0);
    }
    lua_pcall(L, 20, 20, 0);
    lua_settop(L, 0);
  }
  report(state, Clock::now() - begin, 1);
}
BENCHMARK(BM_LuaBarePcall)->Unit(benchmark::kMicrosecond);

} // namespace
