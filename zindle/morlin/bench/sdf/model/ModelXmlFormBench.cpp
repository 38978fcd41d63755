// Loading and saving the diagram sections of a project file: 20 programs of 200 units each, whose
// units come from 5 devices and from a device of 50 global variables (a reader and a writer
// variant each). The figure of interest is the time to read the sections (counter
// "seconds_per_load"), which includes binding every device's variants to each new program.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using morlin::gen::session::SerializationIdSession;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;
using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;

// The elements written and the schema location both use this namespace, so a change here reaches
// both.
const char kNamespace[] = "http://vantel.invalid/schema/model";
const int kPrograms = 20;
// fill adds units in groups of four, so this should be a multiple of four: with 202 it would still
// place only 200, while the units_per_load counter would say 202.
const int kUnits = 200;
const int kDevices = 5;
// Each global brings two variants, so the variables device has 100 of them. A program has 200 / 4
// = 50 groups, so it uses each global exactly once.
const int kGlobals = 50;

/// The XML library, the catalogue and the bench's unit types, set up once.
class Runtime {
public:
  static Runtime& instance() {
    static Runtime runtime;
    return runtime;
  }
  util::XmlSerializer& serializer() { return *_serializer; }

private:
  Runtime() {
    morlin::model::TypeRegistry::singleton();
    // Xerces has to be initialised before the transcoder, the serializer and the loading of
    // types.xml, which all follow.
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(VANTEL_CONFIG_DIR) / "types.xml");
    const morlin::model::TypePtr int16 =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
    const morlin::model::TypePtr floatType =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));
    // Registers a type under both its id and its XML id. It is called for each type after its
    // connectors have been added.
    const auto add = [](const morlin::sdf::ActorTypePtr& type) {
      morlin::sdf::ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);
    };
    const auto source = morlin::sdf::BasicActorType::create(util::XmlString("Bench Source"));
    source->addOutConnectorType(int16, "out");
    add(source);
    const auto pass = morlin::sdf::BasicActorType::create(util::XmlString("Bench Pass"));
    pass->addInConnectorType(int16, "in");
    pass->addOutConnectorType(int16, "out");
    pass->addStateVariableType(int16, "gain");
    add(pass);
    const auto generic = morlin::sdf::BasicActorType::create(util::XmlString("Bench Generic"));
    const morlin::model::TypePtr created = morlin::model::TypeTemplate::create(util::XmlString("T"));
    // create answers the general type pointer, so the cast is needed to reach the specialisation
    // calls.
    auto& typeTemplate = static_cast<morlin::model::TypeTemplate&>(*created);
    typeTemplate.addSpecialization(int16->getId(true));
    typeTemplate.addSpecialization(floatType->getId(true));
    typeTemplate.setDefaultSpecializationId(int16->getId(true));
    // Default and current specialisation are both int16, the type that the pass unit delivers to
    // this unit in fill.
    typeTemplate.setCurrentSpecializationId(int16->getId(true));
    generic->addType(created->getId(true), util::XmlString("T"), created);
    // Input and output use the same template object, so both refer to the one type T.
    generic->addInConnectorType(created, "a");
    generic->addOutConnectorType(created, "out");
    add(generic);
    const auto reader = morlin::sdf::BasicActorType::create(util::XmlString("Bench Reader"));
    reader->addOutConnectorType(int16, "value");
    add(reader);
    const auto writer = morlin::sdf::BasicActorType::create(util::XmlString("Bench Writer"));
    writer->addInConnectorType(int16, "new_value");
    add(writer);
    // Only errors reach the log receivers of the bench.
    tessil::Log::singleton();
  }
  util::XmlSerializer* _serializer;
};

/// A project with the devices and their variants, and optionally the programs.
struct BenchProject {
  // The order of the devices matters: the five ordinary ones take the indices 0 to 4 and the
  // variables device comes last, at index kDevices, where fill looks for it. Together they hold 5
  // * 3 + 100 = 115 variants.
  BenchProject() : project(morlin::model::Project::create()) {
    for (int d = 0; d < kDevices; ++d) {
      addDevice("Device " + std::to_string(d),
                {{"Source", "Bench Source"}, {"Pass", "Bench Pass"}, {"Generic", "Bench Generic"}});
    }
    std::vector<std::pair<std::string, std::string>> globals;
    for (int g = 0; g < kGlobals; ++g) {
      // fill builds the same strings, such as "g7 reader", to find these variants again, so the
      // wording must match in both places.
      globals.push_back({"g" + std::to_string(g) + " reader", "Bench Reader"});
      globals.push_back({"g" + std::to_string(g) + " writer", "Bench Writer"});
    }
    addDevice("Variables", globals);
  }

  void addDevice(const std::string& name, const std::vector<std::pair<std::string, std::string>>& variants) {
    const auto device =
        morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString(name), nullptr);
    project->addDeviceInstance(device);
    for (const auto& variant : variants) {
      device->addDynamicActorVariant(util::XmlString(variant.first), util::XmlString(variant.second), false,
                                     true, util::XmlString(), util::XmlString(), 0, nullptr);
    }
    devices.push_back(device);
  }

  // Looks up the variant by program, type, name and device, then adds a vertex bound to it. The
  // result is used without a check, so the variant and type names must be a pair that addDevice
  // registered on that device.
  ActorPtr unit(const ModelPtr& program, int device, const std::string& variant, const std::string& type,
                const std::string& name) {
    const auto& instance = devices[static_cast<std::size_t>(device)];
    const auto bound = project->actorVariantRegistry()->getAVD(
        program, morlin::sdf::ActorTypeRegistry::singleton()->getType(util::XmlString(type))->getId(),
        util::XmlString(variant), instance.get());
    return program->getSDFGraph()->addVertex(bound->actorTypeId(), util::XmlString(name), instance.get(),
                                             bound->id());
  }

  void fill() {
    for (int p = 0; p < kPrograms; ++p) {
      const ModelPtr program =
          morlin::sdf::Model::create(project.get(), util::XmlString("Program " + std::to_string(p)));
      // The program joins the project before any unit is placed, because unit asks the project's
      // registry for variants belonging to this program.
      project->addSDFModel(program);
      program->beginUpdate();
      const auto graph = program->getSDFGraph();
      // Each turn adds one group of four units. For i = 28 the group number is 7, which gives
      // device 7 % 5 = 2, global 7 and, the number being odd, a writer.
      for (int i = 0; i + 4 <= kUnits; i += 4) {
        const int device = (i / 4) % kDevices;
        const int global = (i / 4) % kGlobals;
        const ActorPtr source = unit(program, device, "Source", "Bench Source", "S" + std::to_string(i));
        const ActorPtr pass = unit(program, device, "Pass", "Bench Pass", "P" + std::to_string(i));
        const ActorPtr generic = unit(program, device, "Generic", "Bench Generic", "G" + std::to_string(i));
        const bool reads = (i / 4) % 2 == 0;
        const ActorPtr variable =
            unit(program, kDevices, "g" + std::to_string(global) + (reads ? " reader" : " writer"),
                 reads ? "Bench Reader" : "Bench Writer", "V" + std::to_string(i));
        graph->addEdge(source, pass, source->getOutConnector("out"), pass->getInConnector("in"));
        graph->addEdge(pass, generic, pass->getOutConnector("out"), generic->getInConnector("a"));
        // A reader has no input, so only writers are joined to the generic unit. Per program that
        // makes 50 * 2 + 25 = 125 edges.
        if (!reads) {
          graph->addEdge(generic, variable, generic->getOutConnector("out"),
                         variable->getInConnector("new_value"));
        }
      }
      program->endUpdate(true);
    }
  }

  std::string write() {
    util::XmlSerializer& serializer = Runtime::instance().serializer();
    DOMDocument* document = serializer.getDOMImplementation()->createDocument(
        util::XmlString(kNamespace), util::XmlString("md:model"), nullptr);
    DOMElement* const root = document->getDocumentElement();
    // Named like a saved project's, so that reading it validates against the project schema.
    root->setAttributeNS(util::XmlString("http://www.w3.org/2000/xmlns/"), util::XmlString("xmlns:xsi"),
                         util::XmlString("http://www.w3.org/2001/XMLSchema-instance"));
    root->setAttributeNS(util::XmlString("http://www.w3.org/2001/XMLSchema-instance"),
                         util::XmlString("xsi:schemaLocation"),
                         util::XmlString(std::string(kNamespace) + " model.xsd"));
    DOMElement* const utspecs =
        document->createElementNS(util::XmlString(kNamespace), util::XmlString("md:utspecs"));
    DOMElement* const sdfs =
        document->createElementNS(util::XmlString(kNamespace), util::XmlString("md:sdfs"));
    root->appendChild(utspecs);
    root->appendChild(sdfs);
    // Both sections are filled in one call, from the programs in the order in which a file lists
    // them.
    morlin::sdf::XMLGenerator::writeSections(morlin::sdf::XMLGenerator::programsInFileOrder(*project),
                                             utspecs, sdfs, SerializationIdSession::create());
    const tyk::core::memory::ByteArray bytes = serializer.saveToMem(document);
    document->release();
    // The string copies the bytes with their explicit length. Releasing the document frees its
    // elements, so root, utspecs and sdfs must not be used after that.
    return std::string(bytes.constData_s(), static_cast<std::size_t>(bytes.size()));
  }

  morlin::model::ProjectPtr project;
  std::vector<morlin::device::model::DeviceInstancePtr> devices;
};

// The text is made once, on the first call. The set-up has to run first because the project's
// devices refer to the registered unit types, and the project itself is dropped once the text
// exists.
const std::string& savedSections() {
  static const std::string text = [] {
    Runtime::instance();
    BenchProject source;
    source.fill();
    return source.write();
  }();
  return text;
}

DOMElement* sdfsOf(DOMDocument* document) {
  for (DOMElement* child = document->getDocumentElement()->getFirstElementChild(); child;
       child = child->getNextElementSibling()) {
    // Compares the tag name including its prefix, so it finds the section only in documents that
    // use md as write does. Only direct children of the root are looked at, and the answer is null
    // when none matches.
    if (util::XmlString("md:sdfs") == child->getTagName()) {
      return child;
    }
  }
  return nullptr;
}

void BM_ReadDiagramSections(benchmark::State& state) {
  const std::string& text = savedSections();
  // The text is parsed once, ahead of the loop, so the figures cover building programs from the
  // DOM and not the XML parsing. All iterations read this same document.
  DOMDocument* document = Runtime::instance().serializer().loadFromMem(
      text.data(), static_cast<int>(text.size()), true, "bench.xml");
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every iteration reads into a fresh project, so programs do not pile up from one to the next.
    // Creating its devices and variants is kept out of the timing.
    auto target = std::make_unique<BenchProject>();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ModelPtr> programs = morlin::sdf::Model::readPrograms(
        target->project.get(), sdfsOf(document), SerializationIdSession::create());
    for (const ModelPtr& program : programs) {
      // Adding the programs to the project belongs to a load, so it happens before the clock is
      // read again.
      target->project->addSDFModel(program);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (programs.size() != static_cast<std::size_t>(kPrograms)) {
      state.SkipWithError("not every program was read");
    }
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  document->release();
  // The sum is divided by the iterations: 1.5 seconds over 5 iterations would be reported as 0.3.
  state.counters["seconds_per_load"] = benchmark::Counter(seconds / static_cast<double>(state.iterations()));
  // 20 programs of 200 units are 4000 units per load.
  state.counters["units_per_load"] = benchmark::Counter(kPrograms * kUnits);
}
BENCHMARK(BM_ReadDiagramSections)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteDiagramSections(benchmark::State& state) {
  Runtime::instance();
  BenchProject source;
  source.fill();
  for (auto _ : state) {
    // The project is filled once, outside the loop. Each iteration then builds the DOM, serialises
    // it and copies the text, and DoNotOptimize keeps the unused result from being optimised away.
    benchmark::DoNotOptimize(source.write());
  }
}
BENCHMARK(BM_WriteDiagramSections)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
