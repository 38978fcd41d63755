// The marker generator: the wizard built and shown with its 1024 marker icons, and all 1024 pages
// written at 210 x 236 beside a bare loop of QImage::save over the same pages (made beforehand).
#include <chrono>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "MainWindow.h"
#include "MarkerImage.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times building, showing and the first event handling of a fresh window per iteration. The clock
// is read before the window goes out of scope, so ms_per_window leaves out its destruction, which
// the library's own real time includes.
void BM_WindowWithIcons(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    markerprint::MainWindow window;
    window.show();
    QApplication::processEvents();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["ms_per_window"] = 1000.0 * seconds / state.iterations();
}
BENCHMARK(BM_WindowWithIcons)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WriteAll1024(benchmark::State& state) {
  QTemporaryDir folder;
  std::vector<QImage> pages;
  for (int id = 0; id < 1024; ++id) {
    // Ids are pushed in order from 0, so pages[id] is the page of that id; drawing them here keeps
    // that cost out of the bare loop.
    pages.push_back(markerprint::markerPage(id, true, "M"));
  }
  double written = 0, bare = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int id = 0; id < 1024; ++id) {
      markerprint::writeMarker(folder.path(), id, true, "M");
    }
    written += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    for (int id = 0; id < 1024; ++id) {
      // The "bare" prefix keeps these files apart from those writeMarker names by id alone.
      pages[id].save(folder.path() + QStringLiteral("/bare%1.png").arg(id), "PNG");
    }
    bare += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["s_all_1024"] = written / state.iterations();
  state.counters["s_bare_save_loop"] = bare / state.iterations();
  // Both sums cover the same iterations, so the count cancels out: 3 s against 2 s gives 1.5.
  state.counters["ratio_to_bare"] = written / bare;
}
BENCHMARK(BM_WriteAll1024)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so the variable has to be set
  // before that.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
