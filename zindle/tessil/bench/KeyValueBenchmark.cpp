// Variable substitution in settings text.
#include <string>

#include <benchmark/benchmark.h>

#include "tessil/KeyValue.h"

namespace {

void ResolveVariables1KBTenReferences(benchmark::State& state) {
  util::KeyValue tree;
  for (int i = 0; i < 10; ++i) {
    tree.setValue("VAR" + std::to_string(i), "/opt/value/" + std::to_string(i));
  }
  std::string text;
  for (int i = 0; i < 10; ++i) {
    text += std::string(90, 'x') + "${var" + std::to_string(i) + ":/}";
  }
  // Ten pieces of 90 + 9 characters make 990, so this only appends 34 fillers and cuts no
  // reference.
  text.resize(1024, 'y');
  // Declared outside the loop so that every pass writes to the same string object.
  std::string result;
  for (auto _ : state) {
    tree.resolveVariables(text, &result);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ResolveVariables1KBTenReferences)->Unit(benchmark::kMicrosecond);

} // namespace
