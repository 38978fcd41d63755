// Speed of C code generation without compiling: the diagram, instance and unit type files of 20
// diagrams of 50 units each (chains of units with state, every template called), from the passes
// to the files on disk.
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/InlineEvaluationGenerator.h"
#include "morlin/gen/InlineGenerator.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/session/CMakeSession.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/gen/ActorTypeImplementationGenerator.h"
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"
#include "morlin/sdf/gen/SDFGenerator.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using namespace morlin::sdf;

const int diagramCount = 20;
const int unitsPerDiagram = 50;

/// The XML library, the catalogue, a "Bench Gain" unit type with a step template, a tool chain and
/// a project of 20 chained diagrams, set up once.
class Runtime {
public:
  static Runtime& get() {
    static Runtime runtime;
    return runtime;
  }
  fs::path folder;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::model::ProjectPtr project;
  std::vector<ModelPtr> diagrams;

private:
  Runtime() : folder(fs::temp_directory_path() / fs::unique_path("vantel-codegen-bench-%%%%-%%%%")) {
    morlin::model::TypeRegistry::singleton();
    ActorTypeRegistry::singleton();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    const morlin::model::TypePtr floatType =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));

    fs::create_directories(folder);
    const fs::path templateFile = folder / "step.xml";
    std::ofstream(templateFile.string())
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
           " xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
           "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content><tmpl:code><![CDATA["
           "/*$out(\"y\")*/y/**/ = /*$in(\"u\")*/u/**/ * /*$state(\"k\")*/k/**/;\n"
           "]]></tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
    const ActorTypePtr type = BasicActorType::create("Bench Gain");
    type->addInConnectorType(floatType, "u");
    type->addOutConnectorType(floatType, "y");
    type->addStateVariableType(floatType, "k");
    type->setCodeTemplate(ActorType::ROLE_STEP, morlin::CodeTemplate::create(templateFile));
    ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);

    toolChain = morlin::gen::build::ToolChain::create(util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {},
                                                      {}, {}, {});
    toolChain->setTypeCIdentifier(floatType->getId(true), "float");

    project = morlin::model::Project::create();
    for (int d = 0; d < diagramCount; ++d) {
      const ModelPtr model = Model::create(project.get(), util::XmlString("D" + std::to_string(d)));
      project->addSDFModel(model);
      const auto graph = model->getSDFGraph();
      model->beginUpdate();
      ActorPtr previous;
      for (int u = 0; u < unitsPerDiagram; ++u) {
        const ActorPtr actor(new Actor(graph, type->getId(), util::XmlString("u" + std::to_string(u)),
                                       nullptr, Actor::VariantId::null));
        graph->addActor(actor);
        if (previous) {
          graph->addEdge(previous, actor, previous->getOutConnector("y"), actor->getInConnector("u"), 1, 1,
                         0);
        }
        previous = actor;
      }
      model->endUpdate(true);
      diagrams.push_back(model);
    }
  }
  util::XmlSerializer* _serializer;
};

/// One whole generation of every diagram and the unit type files. Answers the bytes written.
std::size_t generateAll(Runtime& runtime) {
  const fs::path out = runtime.folder / "out";
  const auto session = morlin::gen::session::CodegenSession::create(
      out, nullptr, runtime.toolChain, morlin::gen::SERVICE_LEVEL_PLAIN, 1, nullptr, "app_");
  session->setProject(runtime.project);
  const auto cmake = morlin::gen::session::CMakeSession::create();
  for (const ModelPtr& diagram : runtime.diagrams) {
    session->referencedPrograms().insert(diagram.get());
    ActiveActorTypeSpecializationGenerator collect(session->activeActorTypeSpecializations(diagram.get()));
    diagram->acceptGenerator(collect);
  }
  morlin::gen::InlineGenerator inlinePass(session);
  runtime.project->acceptGenerator(inlinePass);
  morlin::gen::InlineEvaluationGenerator evaluation(session);
  runtime.project->acceptGenerator(evaluation);
  ActorTypeSpecializationPtr representative;
  for (const ModelPtr& diagram : runtime.diagrams) {
    const auto specializations = session->activeActorTypeSpecializations(diagram.get());
    for (auto it = specializations->specializationsBegin(); it != specializations->specializationsEnd();
         ++it) {
      it->first->addInclude(tessil::gen::c::CInclude::create(
          fs::path("units/primitive") / ("app_" + gen::specializationId(*session, it->first) + ".h"),
          tessil::gen::c::CInclude::USER_INCLUDE));
      representative = it->first;
    }
    gen::SDFGenerator generator(out, cmake, session);
    diagram->acceptGenerator(generator);
  }
  const std::string name = "app_" + gen::specializationId(*session, representative);
  {
    ActorTypePrototypeGenerator header(out, "units/primitive", name + ".h", session);
    morlin::generateHeaderFile(header, cmake, *representative, "units");
    ActorTypeImplementationGenerator source(out, "units/primitive", name + ".c", session);
    morlin::generateSourceFile(source, cmake, *representative, "units");
  }
  std::size_t bytes = 0;
  for (fs::recursive_directory_iterator it(out), end; it != end; ++it) {
    if (fs::is_regular_file(it->path())) {
      bytes += fs::file_size(it->path());
    }
  }
  return bytes;
}

void BM_GenerateDiagramsUnitsAndInstances(benchmark::State& state) {
  Runtime& runtime = Runtime::get();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = generateAll(runtime);
  }
  state.counters["diagrams"] = diagramCount;
  state.counters["units"] = diagramCount * unitsPerDiagram;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateDiagramsUnitsAndInstances)->Unit(benchmark::kMillisecond);

} // namespace
