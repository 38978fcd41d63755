/*
 * Times convert() for a float variant asked for as float, the case where source and target types
 * are the same.
 */
#include <benchmark/benchmark.h>

#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Variant.h"

using namespace tyk::core::variant;

namespace {

void ConvertSameKind(benchmark::State& state) {
  const Converter& c = Converter::singleton();
  const Variant v = Variant::fromFloat(1.0f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.convert(v, typeid(float)));
  }
}
BENCHMARK(ConvertSameKind);

} // namespace
