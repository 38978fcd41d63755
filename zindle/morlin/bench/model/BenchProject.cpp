/*
 * Keeps one large in-memory project for the benchmarks to read and write. The first call of the
 * accessor runs the constructor, which starts the XML library, writes a device and two unit types
 * to a temporary folder, loads them into the global registries and then builds the project from
 * them. That order matters: basic types come before the descriptions that name them, and the
 * registries are filled before the project looks anything up. The destructor releases the project
 * first, then the registries, the XML library and the folder.
 */
#include "BenchProject.h"

#include <fstream>
#include <string>

#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace benchproject {

namespace fs = boost::filesystem;

Environment& Environment::get() {
  // Built at the first call and kept until the process exits, so benchmarks that call this ahead
  // of their timing loop leave the whole set-up out of the measurement.
  static Environment environment;
  return environment;
}

Environment::Environment()
    : _folder(fs::temp_directory_path() / fs::unique_path("vantel-project-bench-%%%%-%%%%")) {
  // The registries are touched while this constructor is still running, so that those with static
  // storage outlive this object, whose destructor still calls them.
  morlin::model::TypeRegistry::singleton();
  morlin::sdf::ActorTypeRegistry::singleton();
  morlin::device::model::DeviceTypeRegistry::singleton();
  // Xerces must be initialised before the transcoder and the serializer below, which build on it.
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
  util::XmlString::transcoder_init("UTF-8");
  util::DeprecatedTypeMap::init();
  _serializer = new util::XmlSerializer;
  // The descriptions written below name their schemas as bare file names, device.xsd and unit.xsd,
  // which are not in the temporary folder; this search path is where they can be found.
  util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
  morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
  fs::create_directories(_folder / "devices");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the registry reads it. The id "Bench Camera" must match the lookup in build().
  std::ofstream((_folder / "devices" / "camera.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\""
         " xmlns:var=\"http://vantel.invalid/schema/variable\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" dev:id=\"Bench Camera\""
         " dev:toplevel=\"true\"><dev:config>"
         "<dev:configvar var:type=\"int16\" var:varname=\"port\"><var:default "
         "var:val=\"3\"/></dev:configvar>"
         "<dev:configvar var:type=\"string\" var:varname=\"host\"/>"
         "<dev:configvar var:type=\"float\" var:varname=\"rate\"/>"
         "<dev:configvar var:type=\"bool\" var:varname=\"mirror\"/>"
         "</dev:config></dev:device>\n";
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(_folder / "devices");
  fs::create_directories(_folder / "units" / "bench.unit");
  // The source type has only an output and the pass type has one input and one output, all int16,
  // so units can be joined in a chain. build() refers to both type ids and to the connector names
  // "in" and "out" literally.
  std::ofstream((_folder / "units" / "bench.unit" / "unit.xml").string())
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
         " xmlns:var=\"http://vantel.invalid/schema/variable\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
         "<unit:unittype unit:id=\"Bench "
         "Source\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out>"
         "<unit:connector var:varname=\"out\" "
         "var:type=\"int16\"/></unit:out></unit:connectors><unit:state/>"
         "</unit:unittype><unit:unittype unit:id=\"Bench "
         "Pass\"><unit:typeTemplates/><unit:connectors><unit:in>"
         "<unit:connector var:varname=\"in\" var:type=\"int16\"/></unit:in><unit:out>"
         "<unit:connector var:varname=\"out\" "
         "var:type=\"int16\"/></unit:out></unit:connectors><unit:state/>"
         "</unit:unittype></unit:unittypes></unit:units>\n";
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(_folder / "units");
  build();
}
Environment::~Environment() {
  // The project was built from types held in the registries, so it goes before they are emptied.
  _project.reset();
  morlin::device::model::DeviceTypeRegistry::done();
  morlin::sdf::ActorTypeRegistry::singleton()->done();
  morlin::model::TypeRegistry::singleton().done();
  util::DeprecatedTypeMap::done();
  // The serializer has to go before Terminate(), after which no Xerces object may be used.
  delete _serializer;
  util::XmlString::transcoder_done();
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  // With an error code, remove_all reports failure instead of throwing, which would end the
  // program if it left a destructor.
  boost::system::error_code error;
  fs::remove_all(_folder, error);
}

void Environment::build() {
  _project = morlin::model::Project::create();
  const morlin::model::TypeRegistry& catalogue = morlin::model::TypeRegistry::singleton();
  const char* const types[] = {"int16", "float", "string", "bool"};
  for (int i = 0; i < GlobalVariables; ++i) {
    // The types repeat in a cycle of four: global_0 is int16, global_1 float, global_4 int16
    // again. 200 variables give 50 of each type.
    _project->addGlobalVariable("global_" + std::to_string(i),
                                catalogue.getType(util::XmlString(types[i % 4])));
  }
  const auto camera =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Bench Camera"));
  morlin::device::model::DeviceInstancePtr first;
  for (int i = 0; i < Devices; ++i) {
    const auto instance = camera->createDeviceInstance(_project.get(), util::XmlString("Camera"));
    _project->addDeviceInstance(instance, false);
    // Remembers only the first instance; the units of all the diagrams are placed on that device.
    first = first ? first : instance;
  }
  for (const char* type : {"Bench Source", "Bench Pass"}) {
    // The variants are registered under the type's own name on the first device, before the
    // diagrams below ask for them by the same type, name and device.
    first->addDynamicActorVariant(util::XmlString(type), util::XmlString(type), true, true, util::XmlString(),
                                  util::XmlString(), 0, nullptr);
  }
  // Each diagram a chain: one source, then units that pass its value on.
  morlin::sdf::ActorTypeRegistry& units = *morlin::sdf::ActorTypeRegistry::singleton();
  for (int d = 0; d < Diagrams; ++d) {
    const auto diagram =
        morlin::sdf::Model::create(_project.get(), util::XmlString("Diagram" + std::to_string(d)));
    _project->addSDFModel(diagram);
    const morlin::sdf::SDFGraphPtr& graph = diagram->getSDFGraph();
    // The whole chain is built between beginUpdate() and endUpdate(), so the two calls must stay
    // paired around the edits.
    diagram->beginUpdate();
    // Declared inside the diagram loop, so it starts empty for each diagram and no edge crosses
    // from one diagram to the next.
    morlin::sdf::ActorPtr previous;
    for (int u = 0; u < UnitsPerDiagram; ++u) {
      const char* type = u == 0 ? "Bench Source" : "Bench Pass";
      const auto typeId = units.getId(util::XmlString(type));
      const auto variant =
          _project->actorVariantRegistry()->getAVD(diagram, typeId, util::XmlString(type), first.get());
      const morlin::sdf::ActorPtr unit =
          graph->addVertex(typeId, util::XmlString("U" + std::to_string(u)), first.get(), variant->id());
      // The first unit has no predecessor, so 100 units get 99 edges, or 1980 edges over the 20
      // diagrams.
      if (previous) {
        graph->addEdge(previous, unit, previous->getOutConnector("out"), unit->getInConnector("in"));
      }
      previous = unit;
    }
    diagram->endUpdate(true);
  }
}

} // namespace benchproject
