// The OPC UA dialog fetching and logging 1,000 queued messages on a change of "numMessages" (goal:
// at most 20 ms, counter "fetch_and_log_ms" beside "limit_ms"), the lines taken into the log
// document before the time stops. The reference posts and takes the same lines into a bare log
// document in the same run. A third run does the same with the dialog shown, so that the log view
// lays out and paints what it took before the time stops.
#include <chrono>
#include <string>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "Dialog.h"
#include "DialogTestHost.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/Log.h"

namespace {

using devicedialogtest::Variant;

const int MessageCount = 1000;

std::string message(int i) {
  return "Node written in" + std::to_string(i % 8 + 1) + " with value " + std::to_string(i);
}

void fetchAndLog(benchmark::State& state, bool shown) {
  tyk::core::StringList messages;
  for (int i = 0; i < MessageCount; ++i) {
    messages.append(message(i));
  }
  devicedialogtest::DialogHost host;
  bool queued = false;
  host.gui.script = [&](const Variant&, const Variant&) {
    return queued ? Variant(messages) : Variant(tyk::core::StringList());
  };
  opcuaservergui::Dialog dialog(host.delegate);
  if (shown) {
    dialog.resize(600, 400);
    dialog.show();
    QCoreApplication::sendPostedEvents();
  }
  queued = true;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host.refreshState({{"numMessages", {Variant(MessageCount)}}});
    QCoreApplication::sendPostedEvents(dialog.logDocument());
    if (shown) {
      // The view's layout and repaint requests the new lines caused.
      QCoreApplication::sendPostedEvents();
    }
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["fetch_and_log_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["limit_ms"] = 20;
}

void BM_OpcUaDialogFetchAndLog(benchmark::State& state) { fetchAndLog(state, false); }
BENCHMARK(BM_OpcUaDialogFetchAndLog)->Unit(benchmark::kMillisecond);

void BM_OpcUaDialogShownFetchLogAndPaint(benchmark::State& state) { fetchAndLog(state, true); }
BENCHMARK(BM_OpcUaDialogShownFetchLogAndPaint)->Unit(benchmark::kMillisecond);

void BM_BareLogReference(benchmark::State& state) {
  QStringList lines;
  for (int i = 0; i < MessageCount; ++i) {
    lines << QString::fromStdString(message(i));
  }
  tyk::qt::log::Log document(nullptr);
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (const QString& line : lines) {
      document.postLog(line, 255);
    }
    QCoreApplication::sendPostedEvents(&document);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["fetch_and_log_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["limit_ms"] = 20;
}
BENCHMARK(BM_BareLogReference)->Unit(benchmark::kMillisecond);

} // namespace
