// The printing wizard's selection lists: the 1024 icons as the page makes them (each marker at
// 28 pixels with its watermark, grey to RGB), and the whole page with both lists filled.
#include <benchmark/benchmark.h>

#include "SelectMarkersPage.h"

namespace {

using kavrik::units::imageprocessing::marker::dialog::SelectMarkersPage;

void BM_WizardIconsAsShown(benchmark::State& state) {
  for (auto _ : state) {
    for (int id = 0; id < SelectMarkersPage::MarkerCount; ++id) {
      const QImage icon = SelectMarkersPage::markerIcon(id);
      benchmark::DoNotOptimize(icon.constBits());
    }
  }
}

void BM_SelectionPageBuilt(benchmark::State& state) {
  for (auto _ : state) {
    SelectMarkersPage page(nullptr, [](const QString& text) { return text; });
    benchmark::DoNotOptimize(&page);
  }
}

} // namespace

BENCHMARK(BM_WizardIconsAsShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionPageBuilt)->Unit(benchmark::kMillisecond);
