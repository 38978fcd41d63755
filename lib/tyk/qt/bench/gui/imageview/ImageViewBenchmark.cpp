// The image view with a camera-sized picture full of overlays: a new image rebuilt, rescaled and
// painted at 960 x 540, and a resize alone (rescale and paint of the prepared display image).
#include <QApplication>
#include <QWidget>

#include <chrono>
#include <random>

#include <benchmark/benchmark.h>

#include "tyk/qt/gui/widgets/ImageView.h"

using tyk::qt::gui::widgets::ImageView;
namespace core = tyk::core;

namespace {

// An earlier build of this view took 10 ms for a new image.
const double kNewImagePrototypeMs = 10.0;
const double kNewImageLimitMs = 16.0;
const double kResizeLimitMs = 8.0;

/// 1920 x 1080 BGR noise with 20 lines, 20 points, 5 circles and 10 segments of 100 runs.
core::image::Image cameraImage(unsigned seed) {
  std::mt19937 random(seed);
  core::image::Image image(core::image::ImageInfo(1920, 1080, core::image::BGR));
  unsigned char* data = image.data();
  for (int y = 0; y < 1080; ++y) {
    unsigned char* row = data + y * image.step();
    for (int x = 0; x < 3 * 1920; ++x) {
      row[x] = static_cast<unsigned char>(random());
    }
  }
  for (int i = 0; i < 20; ++i) {
    core::Line line(i * 90, 10, 1900 - i * 90, 1070);
    line.setColor(core::Color(0xFFFF0000u));
    core::image::addLine(image, line);
    core::Point point(50 + i * 90, 540);
    point.setColor(core::Color(0xFF00FF00u));
    core::image::getPoints(image).append(point);
  }
  for (int i = 0; i < 5; ++i) {
    core::Circle circle(core::Point(300 + i * 300, 300), 40.0f + 10.0f * i);
    circle.setColor(core::Color(0xFF0000FFu));
    core::image::addCircle(image, circle);
  }
  core::image::SegmentList segments;
  for (int s = 0; s < 10; ++s) {
    core::image::Segment segment;
    segment.classIndex = s;
    segment.color = core::Color(0xFF000000u | (random() & 0xFFFFFFu));
    const int left = 100 + s * 170;
    const int top = 700;
    for (int r = 0; r < 100; ++r) {
      segment.lines << core::Line(left, top + r, left + 120, top + r);
      segment.size += 121;
    }
    segment.center = core::Point(left + 60, top + 50);
    segments << segment;
  }
  core::image::setSegmentList(image, segments);
  return image;
}

double perIteration(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return state.iterations() ? elapsed.count() / double(state.iterations()) : 0.0;
}

/// A shown window holding the view, so resizing the view is synchronous.
struct Window {
  Window() : view(new ImageView(&window)) {
    window.resize(1000, 600);
    view->setGeometry(0, 0, 960, 540);
    view->setLineDrawingEnabled(true);
    view->setSegmentDrawingEnabled(true);
    view->setHighlightedSegment(3);
    window.show();
    QApplication::processEvents();
  }
  QWidget window;
  ImageView* view;
};

void BM_ImageViewNewImage(benchmark::State& state) {
  Window w;
  const core::image::Image images[] = {cameraImage(1), cameraImage(2)};
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Rebuild, rescale and a synchronous repaint.
    w.view->setImage(images[i++ & 1]);
  }
  state.counters["new_image_ms"] = perIteration(state, start);
  state.counters["prototype_ms"] = kNewImagePrototypeMs;
  state.counters["limit_ms"] = kNewImageLimitMs;
  if (w.view->imageRect() != QRect(0, 0, 960, 540)) {
    state.SkipWithError("the picture does not fill 960 x 540");
  }
}
BENCHMARK(BM_ImageViewNewImage)->Unit(benchmark::kMillisecond);

void BM_ImageViewResize(benchmark::State& state) {
  Window w;
  w.view->setImage(cameraImage(1));
  const QSize sizes[] = {QSize(960, 540), QSize(959, 539)};
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    w.view->resize(sizes[i++ & 1]);
    w.view->repaint();
  }
  state.counters["resize_ms"] = perIteration(state, start);
  state.counters["limit_ms"] = kResizeLimitMs;
}
BENCHMARK(BM_ImageViewResize)->Unit(benchmark::kMillisecond);

} // namespace
