// The program-start dialog's "Update list": the device's program list read, split and put into
// the choice, for 10,000 names (goal: at most 50 ms, counter "fill_ms" beside "limit_ms") and for
// 1 MiB of text (goal: the handler back within 100 ms). The reference fills a bare combo box with
// the same, already split names in the same run.
#include <chrono>
#include <string>

#include <QComboBox>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "CobottaStart.h"
#include "DialogHarness.h"
#include "FakeDeviceCallback.h"

namespace {

typedef tyk::core::variant::Variant Variant;
using kavrik::units::cobotta::dialog::CobottaStart;

class ArmDevice : public plugin_test::FakeDeviceCallback {
public:
  Variant readConfigVariable(const char*) const override { return Variant(programList); }
  std::string programList;
};

QStringList names(int count, int length) {
  QStringList list;
  for (int i = 0; i < count; ++i) {
    list << QStringLiteral("program%1").arg(i).leftJustified(length, QLatin1Char('_'));
  }
  return list;
}

void report(benchmark::State& state, double totalMs, double limitMs) {
  state.counters["fill_ms"] = benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
  state.counters["limit_ms"] = limitMs;
}

// range(0): names; range(1): characters per name (10,000 x 12 and 10,000 x ~105, about 1 MiB of text).
void BM_CobottaStartUpdateList(benchmark::State& state) {
  blocktest::DialogHarness harness;
  ArmDevice device;
  device.programList = names(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))).join(';').toStdString();
  harness.host().deviceCallback = &device;
  CobottaStart dialog(harness.delegate());
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    dialog.updateList();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  report(state, totalMs, state.range(1) > 20 ? 100.0 : 50.0);
  state.counters["program_list_bytes"] = static_cast<double>(device.programList.size());
}
BENCHMARK(BM_CobottaStartUpdateList)->Args({10000, 12})->Args({10000, 105})->Unit(benchmark::kMillisecond);

void BM_BareComboBoxReference(benchmark::State& state) {
  const QStringList list = names(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QComboBox box;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    box.clear();
    box.addItems(list);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  report(state, totalMs, state.range(1) > 20 ? 100.0 : 50.0);
}
BENCHMARK(BM_BareComboBoxReference)->Args({10000, 12})->Args({10000, 105})->Unit(benchmark::kMillisecond);

} // namespace
