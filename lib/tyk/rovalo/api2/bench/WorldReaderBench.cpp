// The world file reader on hostile shapes just under its size limit of 1 MiB: deep nesting, wide
// siblings, long names, many attributes and namespaces, long text, numbers and comments. Each
// file must be refused at its first fault or read in well under a second.
//   WorldReaderHostile/<shape>  one file read from memory
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HostileWorlds.h"
#include "tyk/rovalo/api2/RovaloException.h"
#include "tyk/rovalo/api2/WorldReader.h"

namespace {

const std::vector<api2test::HostileWorld>& shapes() {
  static const std::vector<api2test::HostileWorld> all =
      api2test::hostileWorlds(std::size_t(tyk::rovalo::api2::WorldReader::MaxFileBytes) - 200);
  return all;
}

void WorldReaderHostile(benchmark::State& state) {
  const api2test::HostileWorld& shape = shapes()[std::size_t(state.range(0))];
  state.SetLabel(shape.name);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(tyk::rovalo::api2::WorldReader::readText(shape.content, shape.name));
    } catch (const tyk::rovalo::api2::RovaloException&) {
    }
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(shape.content.size()));
}

void allShapes(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < shapes().size(); ++i) {
    b->Arg(int(i));
  }
}

} // namespace

BENCHMARK(WorldReaderHostile)->Apply(allShapes)->Unit(benchmark::kMillisecond);
