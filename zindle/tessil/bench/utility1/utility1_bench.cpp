/*
 * Times schema-validated XML loading, string transcoding, log delivery, variable resolution and
 * map insertion. Each benchmark prepares its input before the timed loop, so the set-up is not
 * measured. The two XML benchmarks call serializer() first, because it brings up the library and
 * the transcoder they share.
 */
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/dom/DOM.hpp>

#include "tessil/KeyValue.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/unordered_map.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

const char* const Schema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="items"><xs:complexType><xs:sequence>
    <xs:element name="item" minOccurs="0" maxOccurs="unbounded"><xs:complexType><xs:simpleContent>
      <xs:extension base="xs:string"><xs:attribute name="n" type="xs:int" use="required"/></xs:extension>
    </xs:simpleContent></xs:complexType></xs:element>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

// The XML library stays up for the whole run, as in the programs.
util::XmlSerializer& serializer() {
  static util::XmlSerializer instance;
  // The comma expression runs the initialisation for its side effect and stores true. As a static
  // declared after the serializer, it runs once and only when the serializer exists.
  static bool transcoder = (util::XmlString::transcoder_init("UTF-8"), true);
  (void)transcoder;
  return instance;
}

// Owns a temporary folder with a schema and a matching document, and deletes both when it goes out
// of scope.
struct GeneratedDocument {
  GeneratedDocument() {
    folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("utility1-bench-%%%%%%");
    boost::filesystem::create_directories(folder);
    // This unnamed stream ends with the statement, so the schema is flushed and closed at once;
    // out is closed when the constructor returns, before a caller can load the file.
    std::ofstream((folder / "bench.xsd").string()) << Schema;
    std::ofstream out((folder / "bench.xml").string());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"bench.xsd\">\n";
    for (int i = 0; i < 10000; ++i) {
      out << "  <item n=\"" << i << "\">value " << i << "</item>\n";
    }
    out << "</items>\n";
  }
  ~GeneratedDocument() { boost::filesystem::remove_all(folder); }
  boost::filesystem::path folder;
};

void LoadAndValidate10000Elements(benchmark::State& state) {
  util::XmlSerializer& xml = serializer();
  GeneratedDocument document;
  for (auto _ : state) {
    xercesc::DOMDocument* loaded = xml.load(document.folder / "bench.xml", true);
    benchmark::DoNotOptimize(loaded);
    // The caller gives each loaded document back; otherwise every iteration would keep another
    // 10000-element tree in memory.
    loaded->release();
  }
}
BENCHMARK(LoadAndValidate10000Elements)->Unit(benchmark::kMillisecond);

void XmlStringRoundTrip1KB(benchmark::State& state) {
  serializer();
  std::string text;
  // One piece is 18 bytes, so 57 pieces give 1026. The cut to 1024 drops only the final "e " and
  // leaves the last two-byte character whole.
  while (text.size() < 1024) {
    text += "settings \xC3\xA4 value ";
  }
  text.resize(1024);
  for (auto _ : state) {
    const util::XmlString wide(text);
    std::string back = wide.toStdString();
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(XmlStringRoundTrip1KB)->Unit(benchmark::kMicrosecond);

void LogLineToOneReceiver(benchmark::State& state) {
  std::size_t delivered = 0;
  const tessil::Log::ReceiverId id = tessil::Log::registerReceiver(
      [&delivered](tessil::Log::LogMessageVerbosity, const std::string& text) { delivered += text.size(); },
      tessil::Log::VerbosityAlways);
  tessil::Log& log = tessil::Log::singleton();
  for (auto _ : state) {
    log << tessil::Log::Warning << "device " << 3 << " disconnected after " << 1.5 << " s" << '\n';
  }
  benchmark::DoNotOptimize(delivered);
  // The receiver holds a reference to the local delivered, so it must be gone before this function
  // returns.
  tessil::Log::unregisterReceiver(id);
}
BENCHMARK(LogLineToOneReceiver)->Unit(benchmark::kMicrosecond);

void ResolveVariables1KBTenReferences(benchmark::State& state) {
  util::KeyValue tree;
  for (int i = 0; i < 10; ++i) {
    tree.setValue("VAR" + std::to_string(i), "/opt/value/" + std::to_string(i));
  }
  std::string text;
  for (int i = 0; i < 10; ++i) {
    // Each round adds 90 + 9 = 99 bytes, 990 in all; the resize below pads with 34 "y" to 1024.
    text += std::string(90, 'x') + "${var" + std::to_string(i) + ":/}";
  }
  text.resize(1024, 'y');
  std::string result;
  for (auto _ : state) {
    tree.resolveVariables(text, &result);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(ResolveVariables1KBTenReferences)->Unit(benchmark::kMicrosecond);

void InsertionOrderedMapInsert10000(benchmark::State& state) {
  std::vector<std::string> keys;
  for (int i = 0; i < 10000; ++i) {
    // 7919 shares no factor with 10000, so the keys are all distinct but out of order: 0, 7919,
    // 5838 and so on. The largest product, 9999 * 7919, still fits a 32-bit int.
    keys.push_back("key" + std::to_string((i * 7919) % 10000));
  }
  for (auto _ : state) {
    // A new map per iteration makes every insert meet an absent key; its construction and
    // destruction are timed too.
    util::unordered_map<std::string, int> map;
    for (const std::string& key : keys) {
      map.insert(std::make_pair(key, 1));
    }
    benchmark::DoNotOptimize(map);
  }
}
BENCHMARK(InsertionOrderedMapInsert10000)->Unit(benchmark::kMillisecond);

} // namespace
