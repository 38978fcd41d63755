// Speed of the code generator's text work and of its loaders: resolving the tokens of a large
// template beside a single find-and-copy pass over the same text, and scanning a large folder tree
// for platform descriptions.
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/session/CodegenSession.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;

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

/// The XML library, the transcoder and the schema folder, set up on first use; the registry is
/// emptied before the library goes.
class XmlRuntime {
public:
  static void ensure() { static XmlRuntime runtime; }

private:
  XmlRuntime() {
    morlin::gen::build::PlatformRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
  }
  ~XmlRuntime() {
    morlin::gen::build::PlatformRegistry::singleton().done();
    delete _serializer;
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  }
  util::XmlSerializer* _serializer;
};

/// 100 folders of 100 files each, one of which is a platform description; removed at exit.
class PlatformTree {
public:
  static const fs::path& path() {
    static PlatformTree tree;
    return tree._path;
  }

private:
  PlatformTree() : _path(fs::temp_directory_path() / fs::unique_path("vantel-platforms-%%%%-%%%%")) {
    for (int folder = 0; folder < 100; ++folder) {
      const fs::path dir = _path / ("board" + std::to_string(folder)) / "src";
      fs::create_directories(dir);
      std::ofstream(dir / "platform.xml")
          << "<?xml version=\"1.0\"?>\n<pt:platform xmlns:pt=\"http://vantel.invalid/schema/platform\""
             " xmlns:path=\"http://vantel.invalid/schema/path\""
             " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
             " xsi:schemaLocation=\"http://vantel.invalid/schema/platform platform.xsd\" pt:id=\"board"
          << folder
          << "\"><pt:files><pt:toolchains><pt:tc pt:id=\"gcc\"/></pt:toolchains><pt:templates/><pt:libraries>"
             "<pt:lib path:path=\"lib/a.a\" path:base=\"platform\"/></pt:libraries><pt:sources/><pt:headers/>"
             "</pt:files><pt:paths><pt:ldpaths/><pt:inclpaths/></pt:paths></pt:platform>\n";
      for (int file = 1; file < 100; ++file) {
        std::ofstream(dir / ("file" + std::to_string(file) + ".c")) << "int x;\n";
      }
    }
  }
  ~PlatformTree() {
    boost::system::error_code ignored;
    fs::remove_all(_path, ignored);
  }
  fs::path _path;
};

void BM_ScanPlatformTree(benchmark::State& state) {
  XmlRuntime::ensure();
  const fs::path& tree = PlatformTree::path();
  for (auto _ : state) {
    morlin::gen::build::PlatformRegistry::singleton().init();
    morlin::gen::build::PlatformRegistry::loadPlatforms(tree);
  }
  state.counters["platforms"] = static_cast<double>(morlin::gen::build::PlatformRegistry::singleton().size());
}
BENCHMARK(BM_ScanPlatformTree)->Unit(benchmark::kMillisecond);

} // namespace
