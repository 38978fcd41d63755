// Loading a generated document with schema validation.
#include <fstream>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/dom/DOM.hpp>

#include "BenchXml.h"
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

// Puts schema and document side by side in a uniquely named folder, because the document names its
// schema by the relative location "bench.xsd".
struct GeneratedDocument {
  GeneratedDocument() {
    folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("tessil-bench-%%%%%%");
    boost::filesystem::create_directories(folder);
    // The schema stream is a temporary, closed at the end of this statement; the document stream
    // closes when the constructor ends. Both files are therefore complete before the first load.
    std::ofstream((folder / "bench.xsd").string()) << Schema;
    std::ofstream out((folder / "bench.xml").string());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<items "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"bench.xsd\">\n";
    // Writes n from 0 to 9999, so each item has the required integer attribute and the document
    // validates.
    for (int i = 0; i < 10000; ++i) {
      out << "  <item n=\"" << i << "\">value " << i << "</item>\n";
    }
    out << "</items>\n";
  }
  ~GeneratedDocument() { boost::filesystem::remove_all(folder); }
  boost::filesystem::path folder;
};

void LoadAndValidate10000Elements(benchmark::State& state) {
  // Fetched before the timed loop, so the one-time library start-up is not measured.
  util::XmlSerializer& xml = benchsupport::serializer();
  GeneratedDocument document;
  for (auto _ : state) {
    xercesc::DOMDocument* loaded = xml.load(document.folder / "bench.xml", true);
    benchmark::DoNotOptimize(loaded);
    // Frees the tree within the iteration, so memory does not grow with the iteration count; the
    // release is part of the measured time.
    loaded->release();
  }
}
BENCHMARK(LoadAndValidate10000Elements)->Unit(benchmark::kMillisecond);

} // namespace
