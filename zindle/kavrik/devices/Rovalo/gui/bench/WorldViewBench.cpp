// One paint of the world view, into an image of 640 × 480 pixels, of the largest room the world
// reader takes (100 m × 100 m) holding 1000 boxes and poles, fitted, zoomed in as far as the wheel
// goes and zoomed out as far as it goes: the grid draws only the lines in sight, so none of the
// three costs more than the thousand items do (measured: 6 ms fitted and zoomed out, 2.4 ms zoomed
// in, 0.6 ms for the standard room).
//   WorldViewPaint/0  the standard room, fitted (the reference)
//   WorldViewPaint/1  the largest room, fitted
//   WorldViewPaint/2  the largest room, zoomed in as far as it goes
//   WorldViewPaint/3  the largest room, zoomed out as far as it goes
#include <memory>

#include <QCoreApplication>
#include <QImage>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include "WorldView.h"
#include "tyk/rovalo/api2/WorldReader.h"

namespace {

using tyk::rovalo::api2::SimulatorSnapshot;
using tyk::rovalo::api2::World;

std::shared_ptr<const World> largestRoom() {
  auto w = std::make_shared<World>();
  w->name = "Largest";
  w->width = w->height = tyk::rovalo::api2::WorldReader::MaxRoomSide;
  for (int i = 0; i < 1000; ++i) {
    const double x = 1 + (i % 40) * 2.4, y = 1 + (i / 40) * 3.8;
    if (i % 2) {
      w->boxes.push_back({x, y, x + 1.0, y + 1.5});
    } else {
      w->poles.push_back({x + 0.5, y + 0.5, 0.3, 30, 100, 220});
    }
  }
  return w;
}

void zoom(rovalogui::WorldView& view, int steps) {
  const QPointF at(320, 240);
  for (int i = 0; i < std::abs(steps); ++i) {
    QWheelEvent wheel(at, at, QPoint(), QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
  }
}

void WorldViewPaint(benchmark::State& state) {
  rovalogui::WorldView view;
  view.resize(640, 480);
  SimulatorSnapshot snapshot;
  if (state.range(0) == 0) {
    snapshot.world = std::shared_ptr<const World>(&World::standard(), [](const World*) {});
    snapshot.pose = {1.0, 1.5, 0.0};
  } else {
    snapshot.world = largestRoom();
    snapshot.pose = {50.0, 50.0, 0.0};
  }
  snapshot.odometry = snapshot.pose;
  view.setSnapshot(snapshot);
  zoom(view, state.range(0) == 2 ? 100 : state.range(0) == 3 ? -100 : 0);
  QImage image(view.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    view.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["pixelsPerMetre"] = view.scale();
}

} // namespace

BENCHMARK(WorldViewPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
