// Speed of a whole code generation run without compiling: 20 diagrams of 50 units each and a chart
// of 20 steps, from the passes to every file on disk (CMake list and report included), beside the
// diagram, unit and instance files alone of the same project. Peak memory is reported beside the
// bytes written. A further benchmark configures and builds a generated project with cmake once.
#include <sys/resource.h>

#include <cstdlib>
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
#include "morlin/gen/StandardGenerator.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/build/ToolChain.h"
#include "morlin/gen/report/ReportSet.h"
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
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

namespace fs = boost::filesystem;
using namespace morlin::sdf;

// With 50 units in each of the 20 diagrams the project holds 1000 units, and each diagram chains
// its units with 49 edges.
const int diagramCount = 20;
const int unitsPerDiagram = 50;

/// The XML library, the catalogue, a "Bench Gain" unit type with a step template, a tool chain, a
/// platform and a project of 20 chained diagrams run by a 20-step chart, set up once.
class Runtime {
public:
  // The static is built on the first call and destroyed at program exit. The benchmarks call this
  // before their timing loops, so the set-up is not part of the measured time, and they all share
  // the same project.
  static Runtime& get() {
    static Runtime runtime;
    return runtime;
  }
  ~Runtime() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    boost::system::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Holds the template files written by the constructor and the output of the benchmarks in the
  // subfolders "parts", "whole", "built" and "cmake-build".
  fs::path folder;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::gen::build::PlatformPtr platform;
  morlin::model::ProjectPtr project;
  // The same models that the project holds, in order of creation, so that chart step d can take
  // diagram d.
  std::vector<ModelPtr> diagrams;

private:
  // Each "%" becomes a random hexadecimal digit, so runs at the same time get separate folders.
  Runtime() : folder(fs::temp_directory_path() / fs::unique_path("vantel-run-bench-%%%%-%%%%")) {
    morlin::model::TypeRegistry::singleton();
    ActorTypeRegistry::singleton();
    // Xerces has to be initialized before anything else uses it, so this precedes the transcoder,
    // the serializer and the loading of types.xml.
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    const morlin::model::TypePtr floatType =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));

    fs::create_directories(folder);
    const fs::path templateFile = folder / "step.xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before CodeTemplate::create receives its path.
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
    // The names u, y and k have to agree with the tokens in the step template above, and u and y
    // also with the connectors looked up when the units are chained.
    type->addInConnectorType(floatType, "u");
    type->addOutConnectorType(floatType, "y");
    type->addStateVariableType(floatType, "k");
    type->setCodeTemplate(ActorType::ROLE_STEP, morlin::CodeTemplate::create(templateFile));
    // The units below are created from the type's id rather than from the type itself, so the type
    // is registered before the first of them is made.
    ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);

    toolChain = morlin::gen::build::ToolChain::create(util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {},
                                                      {}, {}, {});
    toolChain->setTypeCIdentifier(floatType->getId(true), "float");
    platform = morlin::gen::build::Platform::create(util::XmlString("host"), util::XmlString("Host"), folder);
    platform->addIncludePath(fs::path(CODEGEN_FIXTURES));
    platform->addSource(fs::path(CODEGEN_FIXTURES) / "qz" / "stub.c");
    const fs::path mainFile = folder / "main.xml";
    // The first code block opens main and its endless loop and the second closes both, which
    // places the program reference between them inside the loop.
    std::ofstream(mainFile.string())
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<tmpl:codetemplate xmlns:tmpl=\"http://vantel.invalid/schema/template\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/template template.xsd\">"
           "<tmpl:toolchain tmpl:name=\"default\"><tmpl:template><tmpl:content>"
           "<tmpl:code><![CDATA[int main(void) {\n\tfor (;;) {\n]]></tmpl:code><tmpl:programRef/>"
           "<tmpl:code><![CDATA[\t}\n\treturn 0;\n}\n]]></tmpl:code>"
           "</tmpl:content></tmpl:template></tmpl:toolchain></tmpl:codetemplate>\n";
    platform->addTemplate(mainFile, "main.c");

    project = morlin::model::Project::create();
    for (int d = 0; d < diagramCount; ++d) {
      const ModelPtr model = Model::create(project.get(), util::XmlString("D" + std::to_string(d)));
      project->addSDFModel(model);
      const auto graph = model->getSDFGraph();
      // All changes to the diagram's graph, units as well as edges, lie between beginUpdate and
      // endUpdate.
      model->beginUpdate();
      ActorPtr previous;
      for (int u = 0; u < unitsPerDiagram; ++u) {
        // Unit names u0 to u49 repeat in every diagram; the diagram names D0 to D19 tell them
        // apart.
        const ActorPtr actor(new Actor(graph, type->getId(), util::XmlString("u" + std::to_string(u)),
                                       nullptr, Actor::VariantId::null));
        graph->addActor(actor);
        // The first unit has no predecessor, so its input stays unconnected. From the second on,
        // output y of the previous unit feeds input u of this one.
        if (previous) {
          graph->addEdge(previous, actor, previous->getOutConnector("y"), actor->getInConnector("u"), 1, 1,
                         0);
        }
        previous = actor;
      }
      model->endUpdate(true);
      diagrams.push_back(model);
    }
    const morlin::sfc::ModelPtr chart = morlin::sfc::Model::create(project.get());
    project->addSFCModel(chart);
    morlin::sfc::SFCItemPtr last;
    for (int d = 0; d < diagramCount; ++d) {
      const auto step = morlin::sfc::SFCSimple::create(chart, util::XTime(0.01));
      step->setName(util::XmlString("S" + std::to_string(d)));
      step->setSDFModel(diagrams[static_cast<std::size_t>(d)]);
      const auto transition = morlin::sfc::SFCTransition::create(chart);
      transition->setExprStr(util::XmlString("true"));
      // The chart becomes one line: S0, transition, S1, transition and so on up to S19 and its
      // transition. "last" holds the latest transition, so the next step is attached behind it;
      // only the first step becomes the root.
      if (last) {
        last->insertAfter(step);
      } else {
        chart->setRootItem(step);
      }
      step->insertAfter(transition);
      last = transition;
    }
  }
  util::XmlSerializer* _serializer;
};

std::size_t bytesBelow(const fs::path& out) {
  std::size_t bytes = 0;
  for (fs::recursive_directory_iterator it(out), end; it != end; ++it) {
    // The walk also yields folders, for which file_size would report an error, so only regular
    // files are added up.
    if (fs::is_regular_file(it->path())) {
      bytes += fs::file_size(it->path());
    }
  }
  return bytes;
}

double peakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is given in kilobytes, so 51200 becomes 50 MB. It is the highest value
  // since the process started and never falls, so it includes the set-up and whichever benchmarks
  // ran earlier.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The diagram, instance and unit type files alone (the passes they need included).
std::size_t generateDiagramFiles(Runtime& runtime, const fs::path& out) {
  const auto session = morlin::gen::session::CodegenSession::create(
      out, nullptr, runtime.toolChain, morlin::gen::SERVICE_LEVEL_PLAIN, 1, nullptr, "app_");
  session->setProject(runtime.project);
  const auto cmake = morlin::gen::session::CMakeSession::create();
  for (const ModelPtr& diagram : runtime.diagrams) {
    session->referencedPrograms().insert(diagram.get());
    // The collector works on the session's set for this diagram, the same set that the file loop
    // below walks.
    ActiveActorTypeSpecializationGenerator collect(session->activeActorTypeSpecializations(diagram.get()));
    diagram->acceptGenerator(collect);
  }
  // Both passes run over the whole project before the first diagram is generated, with the session
  // carrying their results to the generators.
  morlin::gen::InlineGenerator inlinePass(session);
  runtime.project->acceptGenerator(inlinePass);
  morlin::gen::InlineEvaluationGenerator evaluation(session);
  runtime.project->acceptGenerator(evaluation);
  // Ends up as the last specialization met in the loops below, and the single header and source
  // are made from it. It is dereferenced there, so at least one diagram must have yielded a
  // specialization.
  ActorTypeSpecializationPtr representative;
  for (const ModelPtr& diagram : runtime.diagrams) {
    const auto specializations = session->activeActorTypeSpecializations(diagram.get());
    for (auto it = specializations->specializationsBegin(); it != specializations->specializationsEnd();
         ++it) {
      // The include is added before this diagram's generator runs. Its path is built from the same
      // prefix and id as the header file generated further down, so the two have to change
      // together.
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
    // The block ends the lives of both generators before the files collected in cmake are written.
    ActorTypePrototypeGenerator header(out, "units/primitive", name + ".h", session);
    morlin::generateHeaderFile(header, cmake, *representative, "units");
    ActorTypeImplementationGenerator source(out, "units/primitive", name + ".c", session);
    morlin::generateSourceFile(source, cmake, *representative, "units");
  }
  // Files are grouped by variable in the CMake session, which all the generators above share.
  // Entries without a file object are passed over; the others are written here, ahead of the byte
  // count.
  for (const auto& variable : cmake->files()) {
    for (const auto& entry : variable.second) {
      if (entry.second) {
        entry.second->write(false);
      }
    }
  }
  // The diagrams belong to Runtime and outlive this call, so includes left on them would still be
  // there in the next iteration.
  for (const ModelPtr& diagram : runtime.diagrams) {
    diagram->clearIncludes();
  }
  return bytesBelow(out);
}

std::size_t generateWholeRun(Runtime& runtime, const fs::path& out, morlin::gen::ServiceLevel level) {
  const auto reports = morlin::gen::report::ReportSet::create();
  for (const auto section : {morlin::gen::report::REPORT_INFO, morlin::gen::report::PROJECT_INFO,
                             morlin::gen::report::CODEGEN_INFO, morlin::gen::report::SERVICE_INTERFACE}) {
    // Report sections are switched on one by one; these four make the report part of the measured
    // run.
    reports->enableReport(section, true);
  }
  {
    // The generator lives in its own block, so it is destroyed before the bytes in the output
    // folder are counted.
    morlin::gen::StandardGenerator generator(out, level, 2, reports, "app_", runtime.platform,
                                             runtime.toolChain);
    // The same generator visits the project first and the platform second, so the platform's visit
    // finds what the project's visit left in it.
    runtime.project->acceptGenerator(generator);
    runtime.platform->acceptGenerator(generator);
  }
  return bytesBelow(out);
}

void BM_DiagramUnitAndInstanceFiles(benchmark::State& state) {
  Runtime& runtime = Runtime::get();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Clearing the old output keeps files of an earlier iteration out of the byte count. The
    // removal and the count both lie inside the timed loop and are part of the reported time.
    fs::remove_all(runtime.folder / "parts");
    bytes = generateDiagramFiles(runtime, runtime.folder / "parts");
  }
  // The value comes from the last iteration; it is not a sum over all of them.
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_DiagramUnitAndInstanceFiles)->Unit(benchmark::kMillisecond);

void BM_WholeRun(benchmark::State& state) {
  Runtime& runtime = Runtime::get();
  // The argument is the numeric service level, so the benchmark runs once with level 0 and once
  // with level 2.
  const auto level = static_cast<morlin::gen::ServiceLevel>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    fs::remove_all(runtime.folder / "whole");
    bytes = generateWholeRun(runtime, runtime.folder / "whole", level);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(2)->ArgName("level")->Unit(benchmark::kMillisecond);

/// cmake configures and builds the whole run's output once (compiler cache and load decide much of
/// the time; reported, not a goal).
void BM_CMakeConfigureAndBuild(benchmark::State& state) {
  Runtime& runtime = Runtime::get();
  const fs::path out = runtime.folder / "built";
  fs::remove_all(out);
  // Generation happens before the loop, so the measured time covers cmake and the removal of the
  // previous build folder, not the generator.
  generateWholeRun(runtime, out, morlin::gen::SERVICE_LEVEL_PLAIN);
  for (auto _ : state) {
    fs::remove_all(runtime.folder / "cmake-build");
    const std::string build = (runtime.folder / "cmake-build").string();
    // The shell starts the build only if configuring succeeded, and a failure of either gives a
    // nonzero result. The quotes keep paths with spaces whole, and the output of both commands is
    // discarded.
    if (std::system(("cmake -S '" + out.string() + "' -B '" + build +
                     "' -G Ninja > /dev/null 2>&1 && cmake --build '" + build + "' > /dev/null 2>&1")
                        .c_str()) != 0) {
      state.SkipWithError("cmake failed");
      // SkipWithError only marks the run as failed; the loop has to be left explicitly.
      break;
    }
  }
}
// One fixed iteration stops the library from repeating this slow build until its minimum time is
// reached.
BENCHMARK(BM_CMakeConfigureAndBuild)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Expands to the main function that runs the benchmarks registered by the BENCHMARK lines.
BENCHMARK_MAIN();
