// The OPC UA dialog fetching and logging 1,000 queued messages on a change of "numMessages" (goal:
// at most 20 ms, counter "fetch_and_log_ms" beside "limit_ms"), the lines taken into the log
// document before the time stops. The reference posts and takes the same lines into a bare log
// document in the same run.
#include <chrono>
#include <string>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "DeviceDialogHost.h"
#include "Dialog.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/Log.h"

namespace {

using devicetest::Variant;

const int MessageCount = 1000;

std::string message(int i) { return "Node written in" + std::to_string(i % 8 + 1) + " with value " + std::to_string(i); }

void BM_OpcUaDialogFetchAndLog(benchmark::State& state) {
  tyk::core::StringList messages;
  for (int i = 0; i < MessageCount; ++i) {
    messages.append(message(i));
  }
  devicetest::DeviceDialogHost host;
  bool queued = false;
  host.directExec = [&](const Variant&, const Variant&) { return queued ? Variant(messages) : Variant(tyk::core::StringList()); };
  opcuaservergui::Dialog dialog(host.delegate());
  queued = true;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host.refreshStates({{"numMessages", Variant(MessageCount)}});
    QCoreApplication::sendPostedEvents(dialog.logDocument());
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["fetch_and_log_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["limit_ms"] = 20;
}
BENCHMARK(BM_OpcUaDialogFetchAndLog)->Unit(benchmark::kMillisecond);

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
