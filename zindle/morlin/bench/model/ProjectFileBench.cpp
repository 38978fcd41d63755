// Reading and writing a large project file, plain (".vtp2") and gzip (".vtpx"): 200 global
// variables, 30 device instances and 20 diagrams of 100 units each (chains joined by edges). The counter
// seconds_per_file is the time of one whole read or write (the goal is at most one second each).
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchProject.h"
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using benchproject::Devices;
using benchproject::Diagrams;
using benchproject::Environment;
using benchproject::GlobalVariables;
using benchproject::UnitsPerDiagram;
using morlin::model::ProjectFile;
using morlin::model::ProjectPtr;

// Call it after the timing loop, when the iteration count is final. The rate is iterations divided
// by time, and the inversion turns it into time per iteration: 10 files in 2 seconds give 5 per
// second, shown as 0.2 seconds.
void report(benchmark::State& state) {
  state.counters["seconds_per_file"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["global_variables"] = GlobalVariables;
  state.counters["devices"] = Devices;
  state.counters["units"] = Diagrams * UnitsPerDiagram;
}

void BM_WriteProject(benchmark::State& state, const char* name) {
  // Fetched before the loop, so that building the project is not timed even when this benchmark is
  // the first to ask for it.
  Environment& environment = Environment::get();
  for (auto _ : state) {
    // Each pass writes to the same path, so files do not pile up in the temporary folder, which
    // the environment removes at exit.
    ProjectFile::write(environment.project(), environment.file(name));
  }
  report(state);
}
// With real time chosen, the seconds in the counter are elapsed time, including waits for the
// disk, rather than processor time.
BENCHMARK_CAPTURE(BM_WriteProject, plain, "bench.vtp2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WriteProject, gzip, "bench.vtpx")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadProject(benchmark::State& state, const char* name) {
  Environment& environment = Environment::get();
  // Writes its own input, so the read benchmark also works when the write benchmarks are filtered
  // out or run later.
  ProjectFile::write(environment.project(), environment.file(name));
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(environment.file(name)));
  // One read outside the timing checks that the round trip kept the units; a reader that dropped
  // them would otherwise look fast.
  const ProjectPtr check =
      ProjectFile::read(environment.file(name), morlin::gen::session::SerializationIdSession::create());
  std::size_t units = 0;
  for (auto it = check->getSDFModelsBegin(); it != check->getSDFModelsEnd(); ++it) {
    units += boost::num_vertices(morlin::model::Project::sdfModelFromIterator(it)->getSDFGraph()->getGraph());
  }
  // The expected total is 20 diagrams of 100 units, 2000 vertices.
  if (units != static_cast<std::size_t>(Diagrams * UnitsPerDiagram)) {
    // After this call the timing loop runs no passes and the benchmark is reported as failed.
    state.SkipWithError("the file read back does not hold every unit");
  }
  for (auto _ : state) {
    // Each read gets a new id session, so no pass shares one with an earlier read. The project is
    // released at the end of the pass, so its destruction is timed too.
    const ProjectPtr project =
        ProjectFile::read(environment.file(name), morlin::gen::session::SerializationIdSession::create());
    benchmark::DoNotOptimize(project.get());
  }
  report(state);
}
BENCHMARK_CAPTURE(BM_ReadProject, plain, "bench.vtp2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReadProject, gzip, "bench.vtpx")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
