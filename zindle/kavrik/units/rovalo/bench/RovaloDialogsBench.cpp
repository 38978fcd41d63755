// The refresh cost of the robot block dialogs beside the shared views they feed, in the same run:
// the laser dialog's update with a 1,081-range scan beside the scene's setData of that scan, the
// motor debug dialog's update with a 1,000-sample record (and its one redraw) beside 4,000
// addPoint calls and a redraw on a bare scope, the camera dialog's update with a 640 x 480 image
// beside ImageView::setImage, with allocations per call (a pixel copy would show as one more), and
// one spin box step of the motor dialog on a fake editor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include <QSpinBox>
#include <QVBoxLayout>
#include <QTest>

#include "AllocationCounter.h"
#include "Camera.h"
#include "DialogHarness.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinder.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Motor.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/MotorDebug.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/laserrangefinder/Scene.h"
#include "tyk/qt/scope/View.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace {

using blocktest::DialogHarness;
using tyk::core::variant::Variant;
namespace dialog = kavrik::units::rovalo::dialog;
typedef std::chrono::steady_clock Clock;

double msSince(const Clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

plugin::gui::UnitHistoryBundle outputBundle(const char* name, const Variant& value) {
  plugin::gui::UnitHistoryBundle bundle;
  const auto history = plugin::gui::VariableHistoryBuffer::create(1);
  history->insert(value);
  bundle.addOutputHistory(name, history);
  return bundle;
}

tyk::core::LaserScanMessage roomScan(float phase) {
  const int ranges = 1081;
  tyk::core::LaserScanMessage scan;
  scan.angle_min = -2.35619449f;
  scan.angle_max = 2.35619449f;
  scan.angle_increment = (scan.angle_max - scan.angle_min) / (ranges - 1);
  scan.range_max = 30.0f;
  for (int k = 0; k < ranges; ++k) {
    scan.ranges.append(3.0f + std::sin(k * 0.05f + phase));
    scan.intensities.append(k % 50 == 0 ? 2.0f : 0.5f);
  }
  return scan;
}

// Laser dialog update beside Scene::setData alone, alternating two scans in both.
void BM_LaserDialogUpdate(benchmark::State& state) {
  DialogHarness harness;
  dialog::LaserRangeFinder made(harness.delegate());
  tyk::qt::laserrangefinder::Scene bare;
  const plugin::gui::UnitHistoryBundle bundles[] = {outputBundle("scan", Variant(roomScan(0.0f))),
                                                    outputBundle("scan", Variant(roomScan(1.0f)))};
  const tyk::core::LaserScanMessage scans[] = {roomScan(0.0f), roomScan(1.0f)};
  made.update(bundles[1]);
  bare.setData(scans[1]);
  double updateMs = 0.0, setDataMs = 0.0;
  int i = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    made.update(bundles[i & 1]);
    updateMs += msSince(start);
    start = Clock::now();
    bare.setData(scans[i & 1]);
    setDataMs += msSince(start);
    ++i;
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  state.counters["scene_set_data_ms"] = setDataMs / n;
  state.counters["ratio"] = setDataMs > 0 ? updateMs / setDataMs : 0.0;
  state.counters["limit_ratio"] = 1.2;
}
BENCHMARK(BM_LaserDialogUpdate)->Unit(benchmark::kMillisecond);

// Motor debug dialog update with a 1,000-sample record beside 4,000 addPoint calls and one redraw
// on a bare scope of the same size.
void BM_MotorDebugUpdate(benchmark::State& state) {
  DialogHarness harness;
  dialog::MotorDebug made(harness.delegate());
  made.resize(640, 480);
  tyk::qt::scope::View bare;
  bare.setNumChannels(4);
  bare.resize(made.view()->size());
  tyk::rovalo::api2::MotorDebugData record;
  for (int i = 0; i < 1000; ++i) {
    record.times << unsigned(i);
    record.speedSetpoints << 100.0f;
    record.speeds << 90.0f + float(i % 7);
    record.currents << 0.3f;
    record.controlPoints << float(i % 50);
  }
  const plugin::gui::UnitHistoryBundle bundle = outputBundle("data", Variant(record));
  double updateMs = 0.0, bareMs = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    made.update(bundle);
    updateMs += msSince(start);
    start = Clock::now();
    for (int i = 0; i < 1000; ++i) {
      const qreal t = record.times[i];
      bare.addPoint(0, t, record.speedSetpoints[i]);
      bare.addPoint(1, t, record.speeds[i]);
      bare.addPoint(2, t, record.currents[i]);
      bare.addPoint(3, t, record.controlPoints[i]);
    }
    bare.redraw();
    bareMs += msSince(start);
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  state.counters["bare_scope_ms"] = bareMs / n;
  state.counters["ratio"] = bareMs > 0 ? updateMs / bareMs : 0.0;
  state.counters["limit_ms"] = 10.0;
  state.counters["limit_ratio"] = 1.2;
}
BENCHMARK(BM_MotorDebugUpdate)->Unit(benchmark::kMillisecond);

// Camera dialog update with a 640 x 480 image beside ImageView::setImage alone. The bare view sits
// in a plain window laid out as the dialog lays out its view, so that both draw as a child widget
// does (a child's repaint draws the window's background under it: as a window of its own the bare
// view draws about a quarter faster). Argument 1: both are shown, as an open dialog is, so that
// each call draws the frame; 0: both hidden, where a call only hands the image on and the row
// shows the dialog's own bookkeeping beside a handle copy.
void BM_CameraUpdate(benchmark::State& state) {
  DialogHarness harness;
  dialog::Camera made(harness.delegate());
  made.resize(640, 480);
  QWidget window;
  auto* const layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const view = new tyk::qt::gui::widgets::ImageView(&window);
  layout->addWidget(view);
  window.resize(made.size());
  tyk::qt::gui::widgets::ImageView& bare = *view;
  if (state.range(0) == 1) {
    made.show();
    window.show();
    if (!QTest::qWaitForWindowExposed(&made) || !QTest::qWaitForWindowExposed(&window) ||
        bare.size() != made.view()->size()) {
      state.SkipWithError("the views are not shown");
      return;
    }
  }
  tyk::core::image::Image images[2] = {
      tyk::core::image::Image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR)),
      tyk::core::image::Image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR))};
  for (int k = 0; k < 2; ++k) {
    for (unsigned byte = 0; byte < unsigned(images[k].step()) * 480u; ++byte) {
      images[k].data()[byte] = static_cast<unsigned char>(byte * (k + 3));
    }
  }
  const plugin::gui::UnitHistoryBundle bundles[] = {outputBundle("image", Variant(images[0])),
                                                    outputBundle("image", Variant(images[1]))};
  double updateMs = 0.0, setImageMs = 0.0;
  std::size_t updateAllocations = 0, setImageAllocations = 0;
  int i = 0;
  for (auto _ : state) {
    std::size_t before = plugin_bench::allocations();
    auto start = Clock::now();
    made.update(bundles[i & 1]);
    updateMs += msSince(start);
    updateAllocations += plugin_bench::allocations() - before;
    before = plugin_bench::allocations();
    start = Clock::now();
    bare.setImage(images[i & 1], true);
    setImageMs += msSince(start);
    setImageAllocations += plugin_bench::allocations() - before;
    ++i;
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  state.counters["set_image_ms"] = setImageMs / n;
  state.counters["ratio"] = setImageMs > 0 ? updateMs / setImageMs : 0.0;
  state.counters["limit_ratio"] = 1.1;
  state.counters["update_allocations"] = double(updateAllocations) / n;
  state.counters["set_image_allocations"] = double(setImageAllocations) / n;
}
BENCHMARK(BM_CameraUpdate)->Arg(1)->Arg(0)->ArgName("shown")->Unit(benchmark::kMillisecond);

// One step of the motor dialog's "kp" spin box and the write it makes, on a fake editor.
void BM_MotorSpinBoxStep(benchmark::State& state) {
  DialogHarness harness;
  dialog::Motor made(harness.delegate());
  QSpinBox* kp = made.findChild<tyk::qt::gui::widgets::LabeledSpinBox*>("kp")->spinbox();
  int step = 1;
  for (auto _ : state) {
    kp->stepBy(step);
    step = -step;
    if (harness.host().calls.size() > 10000) {
      state.PauseTiming();
      harness.host().calls.clear();
      state.ResumeTiming();
    }
  }
  state.counters["limit_ms"] = 2.0;
}
BENCHMARK(BM_MotorSpinBoxStep)->Unit(benchmark::kMicrosecond);

} // namespace
