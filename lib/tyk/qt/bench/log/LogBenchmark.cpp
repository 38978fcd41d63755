// Lines posted into a full 50,000-block log shown in a view that follows the end, as the editor
// shows a burst of device errors; each batch is delivered and painted by the event loop. The
// counter "lines_per_s" is the rate of lines that reached the view. The reference trims one block
// per line (the document's own limit), which re-lays out the whole view for every line.
#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>

#include <benchmark/benchmark.h>

#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"

namespace {

const int limit = 50000;

template <class Append> void fill(QTextDocument& document, Append append) {
  document.setMaximumBlockCount(limit);
  for (int i = 0; i < limit; ++i) {
    append(QStringLiteral("device 7: no answer within 100 ms (%1)").arg(i));
  }
}

void BM_PostIntoFullLogView(benchmark::State& state) {
  tyk::qt::log::Log log;
  fill(log, [&log](const QString& line) { log.log(line); });
  tyk::qt::log::View view;
  view.setDocument(&log);
  view.resize(800, 300);
  view.show();
  QApplication::processEvents();
  const int batch = static_cast<int>(state.range(0));
  int n = 0;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) {
      log.postLog(QStringLiteral("device 7: no answer within 100 ms (#%1)").arg(++n), 255);
    }
    QApplication::processEvents();
  }
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * batch, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PostIntoFullLogView)->Arg(1)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PerLineTrimReference(benchmark::State& state) {
  QTextDocument document;
  const auto append = [&document](const QString& line) {
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(line);
  };
  fill(document, append);
  tyk::qt::log::View view;
  view.setDocument(&document);
  view.resize(800, 300);
  view.show();
  QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    append(QStringLiteral("device 7: no answer within 100 ms (#%1)").arg(++n));
    QApplication::processEvents();
  }
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerLineTrimReference)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
