// Speed of the code generator's text work: resolving the tokens of a large template beside a
// single find-and-copy pass over the same text.
#include <string>

#include <benchmark/benchmark.h>

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"

namespace {

/// About 1 MB of C text holding 10,000 long tokens, one per line.
const std::string& largeTemplate() {
  static const std::string text = [] {
    std::string result;
    const std::string token = "/*$in(\"u\")*/1/**/";
    for (int i = 0; i < 10000; ++i) {
      const std::string line = "\tvalue_" + std::to_string(i) + " = " + token + " + offset;";
      result += line + std::string(100 - line.size() - 1, ' ') + "\n";
    }
    return result;
  }();
  return text;
}

void BM_ResolveTokens(benchmark::State& state) {
  const auto session = morlin::gen::session::CodegenSession::create("app_");
  session->replacementMap()["u"].expression = "buf[3]";
  session->setCodeTemplateInlined(state.range(0) != 0);
  const std::string& text = largeTemplate();
  for (auto _ : state) {
    benchmark::DoNotOptimize(morlin::CodeTemplate::replaceCodeTokens(text, *session));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ResolveTokens)->Arg(0)->Arg(1)->ArgName("inlined")->Unit(benchmark::kMillisecond);

// The floor: one pass that finds every comment opener and copies the text around it.
void BM_FindAndCopy(benchmark::State& state) {
  const std::string& text = largeTemplate();
  for (auto _ : state) {
    std::string out;
    out.reserve(text.size());
    std::string::size_type copied = 0;
    for (std::string::size_type at = text.find("/*"); at != std::string::npos; at = text.find("/*", at + 2)) {
      out.append(text, copied, at - copied);
      out += "u";
      copied = at + 2;
    }
    out.append(text, copied, std::string::npos);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindAndCopy)->Unit(benchmark::kMillisecond);

} // namespace
