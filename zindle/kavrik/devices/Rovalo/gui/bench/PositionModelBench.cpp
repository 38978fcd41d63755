// The Manipulator tab's position table with 100 stored positions: one full repaint of the table
// beside the same view over a QStandardItemModel holding the same texts (the reference it is held
// to), and one `update` with news of all 100 positions.
#include <chrono>
#include <string>

#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include "DialogTestHost.h"
#include "ManipulatorDialog.h"
#include "PositionModel.h"
#include "PositionView.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/Vector.h"

namespace {

// A steady clock is not moved by changes to the system time, so no measured span comes out
// negative.
typedef std::chrono::steady_clock Clock;
typedef tyk::core::variant::Variant Variant;

const int Rows = 100;

// The count is a double in milliseconds, so a span of 250 µs gives 0.25 instead of being cut to 0.
double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A device holding 100 full positions with names.
void fill(devicedialogtest::DialogHost& host) {
  host.setConfig("num_pos_max", Variant(Rows));
  host.setConfig("num_pos", Variant(Rows));
  for (int n = 0; n < Rows; ++n) {
    tyk::core::Vector<float> position;
    for (int k = 0; k < 18; ++k) {
      // Spreads the values between 0.4 and 299.4: n = 0, k = 0 gives 0.4, and n = 99, k = 17 gives
      // 914 % 300 = 14, so 14.4. The added 0.4 gives each value a decimal part to format.
      position.append(float((n * 7 + k * 13) % 300) + 0.4f);
    }
    host.setConfig(rovalogui::PositionModel::positionName(n), Variant(position));
    host.setConfig(rovalogui::PositionModel::nameName(n), Variant("Position " + std::to_string(n)));
  }
}

/// Paints the whole view now.
void paint(QTableView& view) { view.viewport()->repaint(); }

void BM_PositionTableRepaint100(benchmark::State& state) {
  devicedialogtest::DialogHost host;
  fill(host);
  // Nothing is refreshed between here and the copying of the texts below, so the host has to be
  // filled before the tab is built.
  rovalogui::ManipulatorDialog tab(host.delegate, nullptr);
  tab.translate();
  QTableView& view = *tab.view();
  QStandardItemModel texts(Rows, rovalogui::PositionModel::Columns);
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < rovalogui::PositionModel::Columns; ++column) {
      // The model takes ownership of each item. Only the display text is copied, so the reference
      // paints the same strings without the cost of the tab's own model.
      texts.setItem(row, column, new QStandardItem(tab.model()->index(row, column).data().toString()));
    }
  }
  for (int column = 0; column < rovalogui::PositionModel::Columns; ++column) {
    texts.setHeaderData(column, Qt::Horizontal, tab.model()->headerData(column, Qt::Horizontal));
  }
  // Declared after its model, so it is destroyed before it.
  QTableView reference;
  reference.setModel(&texts);
  // Tall enough for every row; both views get the same size.
  tab.resize(1100, Rows * 32 + 300);
  tab.show();
  // Handles the pending layout and paint events now, which keeps them out of the measured loop and
  // gives the view its final size for the reference to copy.
  QApplication::processEvents();
  reference.resize(view.size());
  reference.show();
  QApplication::processEvents();

  // The top of the last row plus its height is its lower edge. A row below the viewport would not
  // be painted, and the time would look too good.
  if (view.rowViewportPosition(Rows - 1) + view.rowHeight(Rows - 1) > view.viewport()->height()) {
    state.SkipWithError("the view does not show every row");
    return;
  }
  double tableMs = 0.0, referenceMs = 0.0;
  for (auto _ : state) {
    auto start = Clock::now();
    paint(view);
    tableMs += msSince(start);
    start = Clock::now();
    paint(reference);
    referenceMs += msSince(start);
  }
  // With no iterations the divisor is 1, so the counters read 0 instead of dividing by zero.
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["repaint_ms"] = tableMs / n;
  state.counters["reference_ms"] = referenceMs / n;
  state.counters["repaint_per_reference"] = referenceMs > 0.0 ? tableMs / referenceMs : 0.0;
  state.counters["limit_repaint_ms"] = 50.0;
  state.counters["limit_repaint_per_reference"] = 1.5;
}
BENCHMARK(BM_PositionTableRepaint100)->Unit(benchmark::kMillisecond);

void BM_PositionTableUpdate100(benchmark::State& state) {
  devicedialogtest::DialogHost host;
  fill(host);
  rovalogui::ManipulatorDialog tab(host.delegate, nullptr);
  tab.translate();
  // One history holding an empty vector serves all the names.
  auto history = plugin::gui::VariableHistoryBuffer::create(1);
  history->insert(Variant(tyk::core::Vector<float>()));
  double updateMs = 0.0;
  for (auto _ : state) {
    for (int n = 0; n < Rows; ++n) {
      host.delegate.bundle().addConfigVariableHistory(rovalogui::PositionModel::positionName(n).c_str(),
                                                      history);
    }
    // The bundle is filled before the clock starts, so only its delivery is timed.
    const auto start = Clock::now();
    host.delegate.flush();
    updateMs += msSince(start);
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  state.counters["limit_update_ms"] = 2.0;
}
BENCHMARK(BM_PositionTableUpdate100)->Unit(benchmark::kMillisecond);

} // namespace
