// Transcoding to the XML library's strings and back.
#include <string>

#include <benchmark/benchmark.h>

#include "BenchXml.h"
#include "tessil/XmlString.h"

namespace {

void XmlStringRoundTrip1KB(benchmark::State& state) {
  benchsupport::serializer();
  std::string text;
  while (text.size() < 1024) {
    text += "settings \xC3\xA4 value ";
  }
  // The 18-byte piece is repeated 57 times to 1026 bytes; the cut removes only the final "e " and
  // so splits no two-byte character.
  text.resize(1024);
  for (auto _ : state) {
    const util::XmlString wide(text);
    std::string back = wide.toStdString();
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(XmlStringRoundTrip1KB)->Unit(benchmark::kMicrosecond);

} // namespace
