// The local camera block's dialog showing 640 x 480 frames at 25 per second for 10 s, shown on the
// offscreen platform and painted as frames come: the process's CPU time (getrusage) as a share of
// one core, beside the bare image view fed the same frames at the same rate.
#include <sys/resource.h>

#include <functional>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "CameraDialog.h"
#include "DialogHarness.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/image/Image.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace {

typedef tyk::core::variant::Variant Variant;

const int FramesPerSecond = 25;
const int Seconds = 10;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

tyk::core::image::Image frame(int seed) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR));
  for (unsigned byte = 0; byte < unsigned(image.step()) * 480u; ++byte) {
    image.data()[byte] = static_cast<unsigned char>(byte * (seed + 3));
  }
  return image;
}

/// Calls `show` with frame 0, 1, 0, ... at the frame rate for the run's length; the share of one
/// core the process used meanwhile, in percent.
double cpuPercentWhile(const std::function<void(int)>& show) {
  QEventLoop loop;
  QTimer frames;
  frames.setTimerType(Qt::PreciseTimer);
  frames.setInterval(1000 / FramesPerSecond);
  int shown = 0;
  QObject::connect(&frames, &QTimer::timeout, [&] { show(shown++ & 1); });
  QTimer::singleShot(Seconds * 1000, &loop, &QEventLoop::quit);
  QElapsedTimer wall;
  const double before = cpuSeconds();
  wall.start();
  frames.start();
  loop.exec();
  const double used = cpuSeconds() - before;
  return 100.0 * used / (wall.nsecsElapsed() / 1e9);
}

void BM_CameraDialogAt25Fps(benchmark::State& state) {
  const tyk::core::image::Image images[2] = {frame(0), frame(1)};
  plugin::gui::UnitHistoryBundle bundles[2];
  for (int k = 0; k < 2; ++k) {
    const auto history = plugin::gui::VariableHistoryBuffer::create(1);
    history->insert(Variant(images[k]));
    bundles[k].addOutputHistory("image", history);
  }
  blocktest::DialogHarness harness;
  localcamerablock::Camera dialog(harness.delegate());
  dialog.resize(660, 500);
  dialog.show();
  tyk::qt::gui::widgets::ImageView bare;
  bare.resize(660, 500);
  double dialogPercent = 0.0, barePercent = 0.0;
  for (auto _ : state) {
    dialogPercent = cpuPercentWhile([&](int k) { dialog.update(bundles[k]); });
    dialog.hide();
    bare.show();
    barePercent = cpuPercentWhile([&](int k) { bare.setImage(images[k], true); });
    bare.hide();
  }
  state.counters["dialog_cpu_percent"] = dialogPercent;
  state.counters["bare_view_cpu_percent"] = barePercent;
  state.counters["limit_cpu_percent"] = 10.0;
}
BENCHMARK(BM_CameraDialogAt25Fps)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
