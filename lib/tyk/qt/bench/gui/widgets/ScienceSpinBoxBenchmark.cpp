// The worst validation of the scientific spin box: a number below a large range whose digits
// appear in none of the numbers the digit search examines, so it runs to its limit of 500,001.

#include <chrono>

#include <benchmark/benchmark.h>

#include "tyk/qt/gui/widgets/ScienceSpinBox.h"

using tyk::qt::gui::widgets::ScienceSpinBox;

namespace {

// The same search in an earlier build of this box took 9 ms.
const double kPrototypeMs = 9.0;
const double kLimitMs = 20.0;

void BM_ScienceSpinBoxWorstValidation(benchmark::State& state) {
  ScienceSpinBox box;
  box.setRange(1e11, 999999999999.0);
  // Two texts with the same number: the second is not the cached one, so every call searches.
  const QString texts[] = {QStringLiteral("8888888"), QStringLiteral(" 8888888")};
  int i = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    QString text = texts[i++ & 1];
    int pos = text.size();
    const QValidator::State result = box.validate(text, pos);
    benchmark::DoNotOptimize(result);
    if (result != QValidator::Intermediate) {
      state.SkipWithError("the worst text is not Intermediate");
      break;
    }
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["worst_validation_ms"] =
      state.iterations() ? elapsed.count() / double(state.iterations()) : 0.0;
  state.counters["prototype_ms"] = kPrototypeMs;
  state.counters["limit_ms"] = kLimitMs;
}
BENCHMARK(BM_ScienceSpinBoxWorstValidation)->Unit(benchmark::kMillisecond);

} // namespace
