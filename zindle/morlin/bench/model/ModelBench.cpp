// Speed of the paths the execution thread and the loaders take most: program locks around a unit
// firing, variable writes, and loading a catalogue.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/model/PrimitiveType.h"
#include "morlin/model/Program.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using namespace morlin::model;
using tyk::core::variant::Variant;

/// The XML library and transcoder, as the framework start-up leaves them; set up on first use.
class XmlRuntime {
public:
  // The static object makes repeated calls cheap: the constructor runs once, at the first call,
  // and the destructor runs at process exit.
  static void ensure() { static XmlRuntime runtime; }

private:
  XmlRuntime() {
    // Built first, so that it is destroyed after the XML library's text is released here.
    TypeRegistry::singleton();
    // The platform has to be up before the transcoder and the serializer are created; the
    // destructor takes them down in the opposite order.
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
  }
  ~XmlRuntime() {
    // The registry is emptied while the XML library still runs, since the text it holds must be
    // released before Terminate().
    TypeRegistry::singleton().done();
    delete _serializer;
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  }
  util::XmlSerializer* _serializer;
};

// The three programs form a parent chain, chart to diagram to unit, and the lock is requested on
// the innermost one. The lock object lives inside the loop, so its construction and destruction
// are timed along with the request.
void BM_SharedLockOfAUnit(benchmark::State& state) {
  Program chart(nullptr, 1);
  Program diagram(&chart, 1);
  Program unit(&diagram, 1);
  for (auto _ : state) {
    Program::ScopedLock lock;
    unit.getSharedLock(lock, 1);
  }
}
BENCHMARK(BM_SharedLockOfAUnit);

// An observer that does next to nothing, so the benchmark measures the cost of notifying rather
// than of reacting. The count shows how many notifications arrived.
class Ignoring : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole&, const morlin::observer::Observable*,
                 const Variant& value) override {
    benchmark::DoNotOptimize(&value);
    ++calls;
  }
  std::int64_t calls = 0;
};

void BM_VariableWrite(benchmark::State& state) {
  XmlRuntime::ensure();
  const TypePtr floatType = PrimitiveType::create("float", 32, true, "0");
  const VariableTypePtr description = VariableType::create(floatType, "speed");
  description->addInitialValue(floatType, "0");
  const VariablePtr variable = Variable::create(description, floatType, VariableType::READ_WRITE);
  // Three observers are always made, but only the first state.range(0) are registered. A larger
  // argument on the benchmark would need a larger array.
  Ignoring observers[3];
  for (int i = 0; i < state.range(0); ++i) {
    variable->registerObserver(&observers[i]);
  }
  // Two different values, so that no write in the loop repeats the value of the one before it.
  const Variant values[2] = {Variant(1.0f), Variant(2.0f)};
  std::size_t i = 0;
  for (auto _ : state) {
    // The index goes 1, 0, 1, 0, so 2.0 is written first, then 1.0, and so on.
    variable->write(values[++i & 1]);
  }
  // Observers that were not registered add zero. If three are notified once per write, 1000 writes
  // give 3000 calls and the counter shows 3.
  state.counters["calls per write"] =
      static_cast<double>(observers[0].calls + observers[1].calls + observers[2].calls) / state.iterations();
}
BENCHMARK(BM_VariableWrite)->Arg(0)->Arg(3);

/// A catalogue of 50 types and 20 groups using every kind of rule.
boost::filesystem::path writeCatalogue() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<types:types xmlns:types=\"http://vantel.invalid/schema/types\""
      << " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
      << " xsi:schemaLocation=\"http://vantel.invalid/schema/types types.xsd\">\n<types:primitive>\n";
  for (int t = 0; t < 50; ++t) {
    xml << "<types:type types:id=\"t" << t
        << "\" types:width=\"32\" types:signed=\"true\" types:defaultval=\"0\"/>\n";
  }
  xml << "</types:primitive>\n<types:groups>\n";
  for (int g = 0; g < 20; ++g) {
    xml << "<types:group types:name=\"g" << g << "\" types:default=\"t" << g << "\">";
    // Groups 0, 4, 8, 12 and 16 start from all types and drop one: g4 has default t4 and excludes
    // t5.
    if (g % 4 == 0) {
      xml << "<types:includeAll/><types:exclude types:type=\"t" << g + 1 << "\"/>";
    } else {
      // The others list ten types from their own number on: g5 includes t5 to t14. The last, g19,
      // reaches t28, within the 50 types declared above.
      for (int t = g; t < g + 10; ++t) {
        xml << "<types:include types:type=\"t" << t << "\"/>";
      }
      // The group named here was written just before this one. Zero is handled by the other
      // branch, so g - 1 is never negative.
      xml << "<types:includeGroup types:group=\"g" << g - 1 << "\"/><types:excludeGroup types:group=\"g0\"/>";
    }
    xml << "</types:group>\n";
  }
  xml << "</types:groups>\n</types:types>\n";
  const boost::filesystem::path file =
      boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("catalogue-%%%%%%.xml");
  std::ofstream(file.string()) << xml.str();
  return file;
}

void BM_CatalogueLoad(benchmark::State& state) {
  XmlRuntime::ensure();
  const boost::filesystem::path file = writeCatalogue();
  for (auto _ : state) {
    // Emptying the registry is part of each timed pass; without it, later passes would load on top
    // of the types already there.
    TypeRegistry::singleton().done();
    TypeRegistry::loadTypes(file);
  }
  // Read after the loop, so it shows what the last load left in the registry.
  state.counters["types"] = static_cast<double>(TypeRegistry::singleton().size());
  boost::filesystem::remove(file);
}
BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond);

} // namespace
