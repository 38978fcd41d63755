// Start-up load of a unit library: 200 unit descriptions of ten connectors each, read and
// validated against the installed schema, as the programs do before their first window or run;
// and the whole start-up: that unit library followed by a device folder of 50 descriptions.
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using morlin::device::model::DeviceTypeRegistry;
using morlin::sdf::ActorTypeRegistry;

// These two counts drive both the generation of files and the checks after loading, so changing
// one here keeps the two in step.
const int unitCount = 200;
const int deviceCount = 50;

/// The XML library, the catalogue and a generated unit library, as start-up leaves them.
class UnitLibrary {
public:
  static const UnitLibrary& get() {
    // The files are generated once, at the first call, and shared by both benchmarks; they are
    // removed when the static object is destroyed at exit.
    static UnitLibrary library;
    return library;
  }
  const fs::path& folder() const { return _folder; }
  // This folder lies inside folder(), beside the unit groups, so the unit load is handed a tree
  // that also contains the device files. The size checks in the benchmarks confirm that exactly
  // the units were counted.
  fs::path deviceFolder() const { return _folder / "devices"; }

private:
  // The percent signs are replaced by random hexadecimal digits, so two runs at the same time do
  // not write into each other's folder.
  UnitLibrary() : _folder(fs::temp_directory_path() / fs::unique_path("vantel-unit-bench-%%%%-%%%%")) {
    // Built first, so that they are destroyed after the XML library's text is released here.
    morlin::model::TypeRegistry::singleton();
    ActorTypeRegistry::singleton();
    DeviceTypeRegistry::singleton();
    // Xerces comes first because the transcoder, the serializer and the parsing of types.xml
    // depend on it.
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    // The basic types are loaded once here, since the descriptions refer to types such as float
    // and int and to the group numeric. The unit and device files are only written in this
    // constructor; loading them is what the benchmarks time.
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    for (int i = 0; i < unitCount; ++i) {
      // The units are spread over ten groups of 20: number 37 becomes group7/unit37.unit/unit.xml.
      // The loader therefore has to walk nested folders, not one flat list.
      const fs::path unit =
          _folder / ("group" + std::to_string(i % 10)) / ("unit" + std::to_string(i) + ".unit");
      fs::create_directories(unit);
      // The temporary stream closes the file at the end of the statement, so the files are
      // complete before a benchmark loads them.
      std::ofstream((unit / "unit.xml").string()) << description(i);
    }
    for (int i = 0; i < deviceCount; ++i) {
      // Five vendor folders get ten devices each: number 12 becomes vendor2/device12.xml.
      const fs::path folder = deviceFolder() / ("vendor" + std::to_string(i % 5));
      fs::create_directories(folder);
      std::ofstream((folder / ("device" + std::to_string(i) + ".xml")).string()) << deviceDescription(i);
    }
  }
  ~UnitLibrary() {
    // The registries are emptied from the most dependent to the least: devices name units, and
    // both name basic types. All of it happens before the XML library is shut down.
    DeviceTypeRegistry::done();
    ActorTypeRegistry::singleton()->done();
    morlin::model::TypeRegistry::singleton().done();
    util::DeprecatedTypeMap::done();
    delete _serializer;
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
    // The error code keeps a failed removal from throwing out of the destructor.
    boost::system::error_code error;
    fs::remove_all(_folder, error);
  }

  /// Five inputs and five outputs over a type template, two state variables, layout, descriptions
  /// and plug-ins: a typical block.
  static std::string description(int index) {
    // One loop fills five fragments, which are placed in separate sections below. The connector,
    // layout and info entries belong together only through their names, in0 to in4 and out0 to
    // out4, so a renamed connector must change in all of them.
    std::string inputs, outputs, layoutIn, layoutOut, info;
    for (int c = 0; c < 5; ++c) {
      const std::string n = std::to_string(c);
      // The inputs have the template type T, while the outputs are plain float, so only the inputs
      // exercise the handling of type templates.
      inputs +=
          "<unit:connector var:varname=\"in" + n +
          "\" var:type=\"T\"><var:default var:val=\"1\"><var:specializationGroup var:group=\"numeric\"/>"
          "</var:default></unit:connector>";
      outputs += "<unit:connector var:varname=\"out" + n + "\" var:type=\"float\"/>";
      layoutIn += "<unit:layout unit:varname=\"in" + n + "\" unit:side=\"left\"/>";
      layoutOut += "<unit:layout unit:varname=\"out" + n + "\" unit:side=\"right\"/>";
      info += "<unit:info unit:varname=\"in" + n + "\"><unit:description>input " + n +
              "</unit:description></unit:info>";
    }
    // Only the id depends on the index, so the 200 files cost nearly the same to parse. The ids
    // run from "Bench Unit 0" to "Bench Unit 199", and the device descriptions refer to them by
    // exactly this text.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
           " xmlns:var=\"http://vantel.invalid/schema/variable\" "
           "xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
           " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
           "<unit:unittype unit:id=\"Bench Unit " +
           std::to_string(index) +
           "\"><unit:typeTemplates><unit:typeTemplate var:typename=\"T\"><var:default var:type=\"float\"/>"
           "<var:specializationGroup var:group=\"numeric\"/></unit:typeTemplate></unit:typeTemplates>"
           "<unit:connectors><unit:in>" +
           inputs + "</unit:in><unit:out>" + outputs +
           "</unit:out></unit:connectors><unit:state><unit:statevar var:varname=\"count\" var:type=\"int\"/>"
           "<unit:statevar var:varname=\"name\" var:type=\"string\"/></unit:state>"
           "<unit:guiinfo><unit:connectors><unit:in>" +
           layoutIn + "</unit:in><unit:out>" + layoutOut +
           "</unit:out></unit:connectors><unit:description><unit:name>Bench</unit:name>"
           "<unit:icon unit:filename=\"bench.png\"/><unit:connectors><unit:in>" +
           info +
           "</unit:in><unit:out/></unit:connectors></unit:description>"
           "<unit:annotations><kv:item kv:key=\"description\" kv:value=\"A "
           "block\"/></unit:annotations></unit:guiinfo>"
           "<unit:plugins><unit:plugin plugin:type=\"simulation\" plugin:library=\"blk_bench_sim\"/>"
           "<unit:plugin plugin:type=\"dialog\" plugin:library=\"blk_bench_gui\"/></unit:plugins>"
           "</unit:unittype></unit:unittypes></unit:units>\n";
  }

  /// Four variables of each kind, two inline sub-devices providing resources, a reference to the
  /// previous device, three unit variants of bench units (one specialised), plug-ins and GUI
  /// information: a typical robot peripheral.
  static std::string deviceDescription(int index) {
    const std::string id = "Bench Device " + std::to_string(index);
    std::string variables;
    // Each pair holds the name of the enclosing section and the name of its entries, which differ:
    // the section "state" contains "statevar" elements.
    static const char* const kinds[][2] = {
        {"inputs", "input"}, {"outputs", "output"}, {"state", "statevar"}, {"config", "configvar"}};
    // Four kinds with four variables each give 16 per device. The entry name also forms the
    // variable name, as in input0 or configvar3, so names do not clash between kinds.
    for (const auto& kind : kinds) {
      variables += std::string("<dev:") + kind[0] + ">";
      for (int v = 0; v < 4; ++v) {
        variables += std::string("<dev:") + kind[1] + " var:type=\"float\" var:varname=\"" + kind[1] +
                     std::to_string(v) +
                     "\"><var:default var:val=\"1.5\"/><var:access>read-only</var:access>"
                     "</dev:" +
                     kind[1] + ">";
      }
      variables += std::string("</dev:") + kind[0] + ">";
    }
    std::string subdevices = "<dev:subdevices>";
    for (int s = 0; s < 2; ++s) {
      const std::string n = std::to_string(s);
      // The part's id is built from the device's id, such as "Bench Device 7 Part 0", which keeps
      // it distinct across all files. The resources are named motor0 and motor1, and the unit
      // variants below ask for motor0.
      subdevices += "<dev:device dev:id=\"" + id + " Part " + n +
                    "\"><dev:inputs><dev:input var:type=\"int\""
                    " var:varname=\"value\"/></dev:inputs><dev:provides><dev:resource dev:class=\"motor\""
                    " dev:name=\"motor" +
                    n + "\" dev:address=\"" + n + "\"/></dev:provides></dev:device>";
    }
    // Device 0 has no predecessor and gets no reference. The others form a chain whose neighbours
    // always sit in different vendor folders: device 5 in vendor0 refers to device 4 in vendor4.
    // The loader therefore cannot count on finding a referenced device in the same folder.
    if (index > 0) {
      subdevices += "<dev:deviceref dev:id=\"Bench Device " + std::to_string(index - 1) +
                    "\" dev:instanceName=\"previous\"/>";
    }
    subdevices += "</dev:subdevices>";
    std::string units = "<dev:units>";
    for (int u = 0; u < 3; ++u) {
      // Each device takes the next three units: device 0 uses 0, 1 and 2, and device 49 uses 147,
      // 148 and 149. The remainder has no effect with 50 devices, but keeps the ids within the
      // library if there are more than 66. Only the first variant names "spec", which is defined
      // further down in the same document and sets the type T to int.
      units += "<dev:unit dev:type=\"Bench Unit " + std::to_string((index * 3 + u) % unitCount) +
               "\" dev:name=\"v" + std::to_string(u) + "\"" + (u == 0 ? " dev:utspec=\"spec\"" : "") +
               "><dev:inConnectorExprs><md:varExpr md:varname=\"in0\" md:value=\"2\"/></dev:inConnectorExprs>"
               "<dev:unitRequirements><dev:resource dev:name=\"motor0\" dev:quantity=\"1\"/>"
               "</dev:unitRequirements></dev:unit>";
    }
    units += "</dev:units>";
    // The parts gathered above are joined here. The id "spec" in the utspecs section must stay
    // equal to the one the first unit variant names.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\""
           " xmlns:var=\"http://vantel.invalid/schema/variable\" "
           "xmlns:md=\"http://vantel.invalid/schema/model\""
           " xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" dev:id=\"" +
           id + "\" dev:toplevel=\"true\">" + variables + subdevices +
           "<dev:provides><dev:resource dev:class=\"led\" dev:name=\"status\"/></dev:provides>"
           "<dev:utspecs><dev:utspec md:id=\"spec\"><md:spec md:type=\"T\" md:curr=\"int\"/></dev:utspec>"
           "</dev:utspecs>" +
           units +
           "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"dev_bench_sim\"/>"
           "<dev:plugin plugin:type=\"dialog\" plugin:library=\"dev_bench_gui\"/></dev:plugins>"
           "<dev:guiinfo><dev:description><dev:name>Bench device</dev:name><dev:icon "
           "dev:filename=\"bench.png\"/>"
           "</dev:description></dev:guiinfo></dev:device>\n";
  }

  fs::path _folder;
  util::XmlSerializer* _serializer;
};

void BM_StartUpLoadOf200Units(benchmark::State& state) {
  const UnitLibrary& library = UnitLibrary::get();
  ActorTypeRegistry* registry = ActorTypeRegistry::singleton();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied with the clock stopped, so that each pass loads into an empty registry and only the
    // loading is timed.
    registry->clearTypes();
    state.ResumeTiming();
    registry->loadActorTypes(library.folder());
  }
  // The check runs once, after the loop, and so judges the last load. Without it, a load that
  // rejected files would show up as a good time.
  if (registry->size() != static_cast<std::size_t>(unitCount)) {
    state.SkipWithError("not every unit description loaded");
  }
  state.counters["units"] = static_cast<double>(registry->size());
  // The flag multiplies the value by the number of iterations before dividing by the time: 10
  // loads of 200 units in 2 seconds give 1000 units per second.
  state.counters["units_per_second"] =
      benchmark::Counter(static_cast<double>(unitCount), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StartUpLoadOf200Units)->Unit(benchmark::kMillisecond);

/// What the programs do before their first window or run: the unit library, then a device folder
/// whose unit variants refer to its units.
void BM_StartUpLoadOf200UnitsAnd50Devices(benchmark::State& state) {
  const UnitLibrary& library = UnitLibrary::get();
  ActorTypeRegistry* units = ActorTypeRegistry::singleton();
  DeviceTypeRegistry* devices = DeviceTypeRegistry::singleton();
  std::size_t variants = 0;
  for (auto _ : state) {
    // The preparation of both registries is kept off the clock, so the time covers just the two
    // loads below.
    state.PauseTiming();
    units->clearTypes();
    DeviceTypeRegistry::init();
    state.ResumeTiming();
    // Units come first because the device descriptions name them by id in their unit variants.
    units->loadActorTypes(library.folder());
    devices->loadDeviceTypes(library.deviceFolder());
  }
  // The variants are counted after the timing, over all the device types that the last pass left
  // behind.
  for (auto it = devices->getByXmlIdBegin(); it != devices->getByXmlIdEnd(); ++it) {
    variants += it->second->actorVariants().size();
  }
  // The expected variant total is 3 times 50, or 150, one for each dev:unit element. The registry
  // size is expected to be 50, so the 100 inline parts must not count as devices of their own. The
  // unsigned 3u keeps the comparison with the unsigned total free of mixed signs.
  if (units->size() != static_cast<std::size_t>(unitCount) ||
      devices->size() != static_cast<std::size_t>(deviceCount) || variants != 3u * deviceCount) {
    state.SkipWithError("not every unit or device description loaded");
  }
  state.counters["units"] = static_cast<double>(units->size());
  state.counters["devices"] = static_cast<double>(devices->size());
  state.counters["unit_variants"] = static_cast<double>(variants);
}
BENCHMARK(BM_StartUpLoadOf200UnitsAnd50Devices)->Unit(benchmark::kMillisecond);

} // namespace
