// One drag step of a dot on a 50-point curve in the shown curve editor: the mouse move through
// the graphics view, the point model's edit, the re-placing of the dot with every line, and the
// repaint of the view.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/discreteapproximator/schematic/Point.h"
#include "tyk/qt/discreteapproximator/schematic/View.h"

namespace da = tyk::qt::discreteapproximator;

namespace {

const double kLimitMs = 5.0;

void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  QMouseEvent event(type, at, target->mapToGlobal(at), button,
                    type == QEvent::MouseMove ? Qt::LeftButton : button, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

void BM_CurveEditorDragStep(benchmark::State& state) {
  da::View editor;
  da::Model::Points curve;
  for (int i = 0; i < 50; ++i) {
    curve.append(tyk::core::PointF(i, std::sin(i * 0.2)));
  }
  editor.setData(curve);
  editor.resize(800, 600);
  editor.show();
  QApplication::processEvents();
  QWidget* viewport = editor.graphicsView()->viewport();
  const QPoint dot = editor.graphicsView()->mapFromScene(editor.scene()->points()[25]->pos());
  sendMouse(viewport, QEvent::MouseButtonPress, dot, Qt::LeftButton);
  const QPoint steps[] = {dot + QPoint(2, 10), dot + QPoint(-2, -10)};
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    sendMouse(viewport, QEvent::MouseMove, steps[i++ & 1], Qt::NoButton);
    viewport->repaint();
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  sendMouse(viewport, QEvent::MouseButtonRelease, steps[0], Qt::LeftButton);
  state.counters["drag_step_ms"] = state.iterations() ? elapsed.count() / double(state.iterations()) : 0.0;
  state.counters["limit_ms"] = kLimitMs;
  if (editor.model()->data(25).y() == std::sin(25 * 0.2)) {
    state.SkipWithError("the drag did not move the point");
  }
}
BENCHMARK(BM_CurveEditorDragStep)->Unit(benchmark::kMillisecond);

} // namespace
