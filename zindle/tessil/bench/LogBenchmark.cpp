// One log line delivered to one receiver.
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "tessil/Log.h"

namespace {

void LogLineToOneReceiver(benchmark::State& state) {
  std::size_t delivered = 0;
  // The receiver adds up text sizes in a local variable, which gives the delivery a result that
  // can be observed after the loop.
  const tessil::Log::ReceiverId id = tessil::Log::registerReceiver(
      [&delivered](tessil::Log::LogMessageVerbosity, const std::string& text) { delivered += text.size(); },
      tessil::Log::VerbosityAlways);
  tessil::Log& log = tessil::Log::singleton();
  for (auto _ : state) {
    log << tessil::Log::Warning << "device " << 3 << " disconnected after " << 1.5 << " s" << '\n';
  }
  benchmark::DoNotOptimize(delivered);
  // The receiver holds a reference to delivered, so it must be unregistered before this function
  // returns.
  tessil::Log::unregisterReceiver(id);
}
BENCHMARK(LogLineToOneReceiver)->Unit(benchmark::kMicrosecond);

} // namespace
