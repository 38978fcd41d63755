// Filling the insertion-ordered map.
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "tessil/unordered_map.h"

namespace {

void InsertionOrderedMapInsert10000(benchmark::State& state) {
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; ++i) {
    // 7919 shares no factor with 10000, so the keys are all distinct but out of numeric order:
    // key0, key7919, key5838 and so on.
    keys.push_back("key" + std::to_string((i * 7919) % 10000));
  }
  for (auto _ : state) {
    // Built and destroyed inside the loop, so both are timed along with the inserts.
    util::unordered_map<std::string, int> map;
    for (const std::string& key : keys) {
      map.insert(std::make_pair(key, 1));
    }
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(InsertionOrderedMapInsert10000)->Unit(benchmark::kMillisecond);

} // namespace
