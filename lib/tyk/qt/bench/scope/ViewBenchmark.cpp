// Redraw of the oscilloscope view at 640 x 480 with 8 or 16 enabled channels of 10,000 samples
// each (a sine with noise of +-0.3 divisions, fixed seed), beside the same traces drawn the plain
// way, one QPainter::drawLine per pair of samples.
#include <QPainter>
#include <QPixmap>

#include <chrono>
#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "tyk/qt/scope/View.h"

using tyk::qt::scope::View;

namespace {

const int kSamples = 10000;

void fill(View& view, int channels) {
  view.setNumChannels(channels);
  std::mt19937 random(42);
  std::uniform_real_distribution<double> noise(-0.3, 0.3);
  for (int c = 0; c < channels; ++c) {
    for (int i = 0; i < kSamples; ++i) {
      // 0.1 ms apart: 10,000 samples fill the 1,000 ms of the default time base.
      view.addPoint(c, i * 0.1, 3.0 * std::sin(i * 0.002 + c) + noise(random));
    }
  }
}

double millisecondsPer(const std::chrono::steady_clock::time_point& start, double n) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
}

/// The plain drawing of the same traces, for comparison.
double segmentDrawingMs(const View& view) {
  const QRect plot = view.plotRect();
  QPixmap picture(view.size());
  const int rounds = 3;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (int c = 0; c < view.numChannels(); ++c) {
      const tyk::qt::scope::Channel& ch = view.channels()[c];
      painter.setPen(QPen(ch.color, 1));
      QPoint previous;
      for (int i = 0; i < ch.points.size(); ++i) {
        int row = 0;
        view.rowOf(ch, ch.points[i].y(), &row);
        const QPoint p(int(plot.left() + (ch.points[i].x() - ch.points[0].x()) * ch.xPixelsPerUnit), row);
        if (i > 0) {
          painter.drawLine(previous, p);
        }
        previous = p;
      }
    }
  }
  return millisecondsPer(start, rounds);
}

void BM_ScopeRedraw(benchmark::State& state) {
  const int channels = int(state.range(0));
  View view;
  view.resize(640, 480);
  view.setCurrentChannel(0);
  fill(view, channels);
  view.redraw();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    view.redraw();
  }
  state.counters["redraw_ms"] = state.iterations() ? millisecondsPer(start, double(state.iterations())) : 0.0;
  state.counters["limit_ms"] = channels <= 8 ? 16.0 : 30.0;
  state.counters["segment_drawline_ms"] = segmentDrawingMs(view);
  if (view.channels()[channels - 1].points.size() != kSamples) {
    state.SkipWithError("the traces were trimmed");
  }
}
BENCHMARK(BM_ScopeRedraw)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
