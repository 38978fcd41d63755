// Repaint of an 800 x 600 laser view after a zoom step about a point, with a scan of 1,080
// ranges and a 30 m grid.
#include <QPixmap>

#include <benchmark/benchmark.h>

#include "LaserBenchSupport.h"
#include "tyk/qt/laserrangefinder/Scene.h"
#include "tyk/qt/laserrangefinder/View.h"

namespace {

using namespace tyk::qt::laserrangefinder::bench;

// An earlier build of this view took 8.6 ms.
const double kPrototypeMs = 8.6;
const double kLimitMs = 16.0;

void BM_LaserViewRepaintAfterZoom(benchmark::State& state) {
  tyk::qt::laserrangefinder::Scene scene;
  scene.setData(roomScan(0.0f));
  tyk::qt::laserrangefinder::View view;
  view.setScene(&scene);
  view.resize(800, 600);
  view.show();
  view.fit();
  view.zoomAt(QPoint(400, 300), 4.0);
  QPixmap target(view.viewport()->size());
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    view.zoomAt(QPoint(380, 290), (i++ & 1) ? 0.8 : 1.25);
    view.viewport()->render(&target);
  }
  state.counters["repaint_after_zoom_ms"] =
      state.iterations() ? millisecondsSince(start) / double(state.iterations()) : 0.0;
  state.counters["prototype_ms"] = kPrototypeMs;
  state.counters["limit_ms"] = kLimitMs;
}
BENCHMARK(BM_LaserViewRepaintAfterZoom)->Unit(benchmark::kMillisecond);

} // namespace
