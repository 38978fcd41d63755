// Speed of C code generation without compiling: the diagram, instance and unit type files of 20
// diagrams of 50 units each (chains of units with state, every template called), from the passes
// to the files on disk. And the compiled step of a 50-unit diagram beside the engine's step of the
// same diagram (a ring of "Bench Add One" units of the engine's benchmark plug-in, whose
// description here also carries the unit's C template).
#include <chrono>
#include <cstdio>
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
#include "morlin/device/model/DeviceInstance.h"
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
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sdf/sim/session/SimulationSession.h"
#include "morlin/sim/session/ExecutionSession.h"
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
  // The function-local static is built on the first call and then shared. Both benchmarks call
  // this before their timing loops, so the set-up stays out of the measured time.
  static Runtime& get() {
    static Runtime runtime;
    return runtime;
  }
  fs::path folder;
  morlin::gen::build::ToolChainPtr toolChain;
  morlin::model::ProjectPtr project;
  std::vector<ModelPtr> diagrams;

private:
  // unique_path replaces each percent sign with a random hexadecimal digit, so two runs at the
  // same time write to different folders.
  Runtime() : folder(fs::temp_directory_path() / fs::unique_path("vantel-codegen-bench-%%%%-%%%%")) {
    morlin::model::TypeRegistry::singleton();
    ActorTypeRegistry::singleton();
    // Xerces must be initialised before the transcoder, the serializer and the first XML file are
    // used, so this call comes ahead of them.
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer = new util::XmlSerializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(VANTEL_SCHEMA_DIR);
    morlin::model::TypeRegistry::loadTypes(fs::path(VANTEL_CONFIG_DIR) / "types.xml");
    const morlin::model::TypePtr floatType =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));

    fs::create_directories(folder);
    const fs::path templateFile = folder / "step.xml";
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before its path goes to CodeTemplate::create below.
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
    // The connector and state names must agree with the markers in the template text above: u with
    // $in, y with $out and k with $state.
    type->addInConnectorType(floatType, "u");
    type->addOutConnectorType(floatType, "y");
    type->addStateVariableType(floatType, "k");
    type->setCodeTemplate(ActorType::ROLE_STEP, morlin::CodeTemplate::create(templateFile));
    ActorTypeRegistry::singleton()->addType(type->getId(), type->getXmlId(), type);

    toolChain = morlin::gen::build::ToolChain::create(util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {},
                                                      {}, {}, {});
    // Gives the tool chain the C spelling of the type. The ring adds its own entry for int16 to
    // this same tool chain later.
    toolChain->setTypeCIdentifier(floatType->getId(true), "float");

    project = morlin::model::Project::create();
    for (int d = 0; d < diagramCount; ++d) {
      const ModelPtr model = Model::create(project.get(), util::XmlString("D" + std::to_string(d)));
      project->addSDFModel(model);
      const auto graph = model->getSDFGraph();
      // All units and edges of a diagram go in between one beginUpdate and one endUpdate, so the
      // edit is closed once per diagram and not once per unit.
      model->beginUpdate();
      ActorPtr previous;
      for (int u = 0; u < unitsPerDiagram; ++u) {
        const ActorPtr actor(new Actor(graph, type->getId(), util::XmlString("u" + std::to_string(u)),
                                       nullptr, Actor::VariantId::null));
        graph->addActor(actor);
        // The first unit has no predecessor, so 50 units are joined by 49 edges and the input of
        // u0 stays unconnected.
        if (previous) {
          // The last three arguments are production, consumption and delay: one value written, one
          // read, none waiting at the start. Every unit of the chain therefore runs at the same
          // rate.
          graph->addEdge(previous, actor, previous->getOutConnector("y"), actor->getInConnector("u"), 1, 1,
                         0);
        }
        previous = actor;
      }
      model->endUpdate(true);
      diagrams.push_back(model);
    }
  }
  // A pointer, because the serializer can only be made in the constructor body, after Xerces has
  // been initialised.
  util::XmlSerializer* _serializer;
};

/// One whole generation of the diagrams of a project and the unit type files of their (single)
/// specialisation. Answers the bytes written.
std::size_t generateAll(const morlin::model::ProjectPtr& project, const std::vector<ModelPtr>& diagrams,
                        const morlin::gen::build::ToolChainPtr& toolChain, const fs::path& out) {
  // Each call works with a session of its own. The prefix app_ given here is repeated by hand in
  // the include paths and file names below, and the two have to stay equal.
  const auto session = morlin::gen::session::CodegenSession::create(
      out, nullptr, toolChain, morlin::gen::SERVICE_LEVEL_PLAIN, 1, nullptr, "app_");
  session->setProject(project);
  const auto cmake = morlin::gen::session::CMakeSession::create();
  for (const ModelPtr& diagram : diagrams) {
    session->referencedPrograms().insert(diagram.get());
    // The collector fills the session's set of specialisations for this diagram. The loop over the
    // diagrams further down reads the same set back, so collecting has to be finished first.
    ActiveActorTypeSpecializationGenerator collect(session->activeActorTypeSpecializations(diagram.get()));
    diagram->acceptGenerator(collect);
  }
  // Both inline passes run over the whole project before any diagram file is generated, and the
  // generators then work with the session these passes were given.
  morlin::gen::InlineGenerator inlinePass(session);
  project->acceptGenerator(inlinePass);
  morlin::gen::InlineEvaluationGenerator evaluation(session);
  project->acceptGenerator(evaluation);
  ActorTypeSpecializationPtr representative;
  for (const ModelPtr& diagram : diagrams) {
    const auto specializations = session->activeActorTypeSpecializations(diagram.get());
    for (auto it = specializations->specializationsBegin(); it != specializations->specializationsEnd();
         ++it) {
      // The include names the path under which the unit type's header is written at the end,
      // units/primitive/app_ plus the specialisation id. It is added before the diagram is
      // generated, so that the generator already finds it on the specialisation.
      it->first->addInclude(tessil::gen::c::CInclude::create(
          fs::path("units/primitive") / ("app_" + gen::specializationId(*session, it->first) + ".h"),
          tessil::gen::c::CInclude::USER_INCLUDE));
      // Keeps the last specialisation seen. That is enough while all diagrams share a single unit
      // type; a second type would get an include but no files. The pointer is dereferenced below,
      // so at least one diagram must contain a unit.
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
  // Adds up every regular file below the output folder, whichever generator wrote it. The
  // default-constructed iterator marks the end of the walk.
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
    // Every iteration writes to the same folder, and the byte count kept for the counter is the
    // one from the last iteration.
    bytes = generateAll(runtime.project, runtime.diagrams, runtime.toolChain, runtime.folder / "out");
  }
  state.counters["diagrams"] = diagramCount;
  // 20 diagrams of 50 units make 1000 units per iteration.
  state.counters["units"] = diagramCount * unitsPerDiagram;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateDiagramsUnitsAndInstances)->Unit(benchmark::kMillisecond);

const int ringUnits = 50;
// Written into the unit description as the type's id and used again to look the type up in the
// registry, so both places take it from here.
const char* const ringUnit = "Bench Add One";

/// A ring of 50 "Bench Add One" units (the last feeds the first through a delay), so that every
/// unit fires in every step, with a started engine run.
class Ring {
public:
  explicit Ring(Runtime& runtime) {
    const fs::path unit = runtime.folder / "ring.unit";
    // ring.unit is a folder, not a file. It has to hold both the description and the plug-in
    // library before loadActorTypes is called on it.
    fs::create_directories(unit);
    // The modulo keeps the circulating value between 0 and 999, well inside int16, however many
    // steps run: 998 becomes 999, and 999 becomes 1000 % 1000 = 0.
    std::ofstream((unit / "unit.xml").string())
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\""
           " xmlns:var=\"http://vantel.invalid/schema/variable\" "
           "xmlns:plugin=\"http://vantel.invalid/schema/plugin\""
           " xmlns:tmpl=\"http://vantel.invalid/schema/template\" "
           "xmlns:kv=\"http://vantel.invalid/schema/keyvalue\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
           "<unit:unittype unit:id=\""
        << ringUnit
        << "\"><unit:typeTemplates/><unit:connectors><unit:in>"
           "<unit:connector var:varname=\"in\" var:type=\"int16\"/></unit:in><unit:out>"
           "<unit:connector var:varname=\"out\" var:type=\"int16\"/></unit:out></unit:connectors>"
           "<unit:state/><unit:plugins><unit:plugin plugin:type=\"simulation\" "
           "plugin:library=\"sim_bench_units\"/>"
           "</unit:plugins><unit:codegen><unit:step><tmpl:toolchain tmpl:name=\"default\"><tmpl:template>"
           "<tmpl:attributes><kv:item kv:key=\"inline-allowed\" kv:value=\"true\"/></tmpl:attributes>"
           "<tmpl:content><tmpl:code><![CDATA[/*$out(\"out\")*/out/**/ = (/*$in(\"in\")*/in/**/ + 1) % "
           "1000;\n]]>"
           "</tmpl:code></tmpl:content></tmpl:template></tmpl:toolchain></unit:step></unit:codegen>"
           "</unit:unittype></unit:unittypes></unit:units>\n";
    // The description names the library as sim_bench_units, without the lib prefix and the
    // extension of the file. By default copy_file throws when the target exists, so only one Ring
    // can be set up per Runtime folder.
    fs::copy_file(fs::path(SIM_BENCH_PLUGINS) / "libsim_bench_units.so", unit / "libsim_bench_units.so");
    ActorTypeRegistry::singleton()->loadActorTypes(unit);
    const morlin::model::TypePtr int16 =
        morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
    // The generated ring is compiled with this tool chain, so int16 needs its C spelling before
    // compiledStep generates any code.
    runtime.toolChain->setTypeCIdentifier(int16->getId(true), "short");

    project = morlin::model::Project::create();
    device =
        morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Blocks"), nullptr);
    project->addDeviceInstance(device);
    program = Model::create(project.get(), util::XmlString("Ring"));
    project->addSDFModel(program);
    const ActorTypeId id = ActorTypeRegistry::singleton()->getId(util::XmlString(ringUnit));
    // One variant of the type on the device serves all units; each vertex below refers to it by
    // its id.
    const auto variant =
        ActorVariantDescriptor::create(program.get(), device.get(), util::XmlString("Bench"), id, {}, {}, {});
    const SDFGraphPtr& graph = program->getSDFGraph();
    program->beginUpdate();
    std::vector<ActorPtr> units;
    for (int i = 0; i < ringUnits; ++i) {
      units.push_back(
          graph->addVertex(id, util::XmlString("U" + std::to_string(i)), device.get(), variant->id()));
      // U0 is skipped here because its input is fed by the closing edge after the loop.
      if (i > 0) {
        graph->addEdge(units[i - 1], units[i], units[i - 1]->getOutConnector("out"),
                       units[i]->getInConnector("in"), 1, 1, 0);
      }
    }
    // The delay of 1 puts one initial value on the closing edge. Without it each unit would wait
    // for the one before it all the way round, and none could fire first.
    graph->addEdge(units.back(), units.front(), units.back()->getOutConnector("out"),
                   units.front()->getInConnector("in"), 1, 1, 1);
    program->endUpdate(true);
    projectSession = morlin::sim::session::ExecutionSession::create(project);
    session = sim::session::SimulationSession::create(program, projectSession.get());
    // The start pass must come before the first engineStep; the destructor runs the matching stop
    // pass on the same session.
    sim::SimulationStartGenerator start(session);
    program->acceptGenerator(start);
  }
  ~Ring() {
    sim::SimulationStopGenerator stop(session);
    program->acceptGenerator(stop);
  }
  /// Nanoseconds per engine step over `steps` steps.
  template <class Pass> double engineStep(int steps) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
      // A new pass object is made for every step, so its construction is part of the measured
      // time. The time handed to it stays 0.0 throughout.
      Pass pass(session, util::XTime(0.0));
      program->acceptStepGenerator(pass, true, true);
    }
    // The total is divided by the number of steps, which must be above zero: 2000 steps in 4 ms
    // give 2000 ns per step.
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count() / steps;
  }

  morlin::model::ProjectPtr project;
  morlin::device::model::DeviceInstancePtr device;
  ModelPtr program;
  // The simulation session is created with a raw pointer to this one. Members are destroyed in
  // reverse order, so this reference is dropped after the one held by session.
  morlin::sim::session::ExecutionSessionPtr projectSession;
  sim::session::ExecutionSessionPtr session;
};

/// Nanoseconds per step of the generated ring compiled with -O2, measured by the program itself;
/// negative when it does not build or run.
double compiledStep(Runtime& runtime, Ring& ring, int steps) {
  const fs::path out = runtime.folder / "ring";
  // Clears the previous output, because every .c file found below this folder is compiled and a
  // stale one would be linked in.
  fs::remove_all(out);
  generateAll(ring.project, {ring.program}, runtime.toolChain, out);
  // This identifier has to equal the one the generator used, since main.c builds the header folder
  // and the names of the start and step functions from it.
  const std::string id = ring.program->getIdentifier(*morlin::gen::session::SerializationIdSession::create());
  // An ofstream creates no folders, so this relies on generateAll having already made the sdf
  // folder. The header declares the handle and the callback that main.c defines.
  std::ofstream((out / "sdf" / "app_global.h").string())
      << "#include \"qz/timer/syncedexec.h\"\nextern qz_syncedExec_t syncedExec_handle;\n"
         "void syncedExec_callback(void);\n";
  std::ofstream((out / "sdf" / "app_config.h").string()) << "/* no configuration */\n";
  // The feature macro must precede the includes, because -std=c99 otherwise hides clock_gettime.
  // The clock is read just before and after the loop, so process start and app_start stay out of
  // the figure, and the only output is the time per step.
  std::ofstream((out / "main.c").string())
      << "#define _POSIX_C_SOURCE 199309L\n#include <stdio.h>\n#include <time.h>\n#include \"sdf/" << id
      << "/app_sdf.h\"\n#include \"sdf/app_global.h\"\n"
      << "qz_syncedExec_t syncedExec_handle;\nvoid syncedExec_callback(void) {}\n"
      << "int main(void) {\n  struct timespec a, b;\n  int i;\n  app_start_" << id << "(10);\n"
      << "  clock_gettime(CLOCK_MONOTONIC, &a);\n  for (i = 0; i < " << steps << "; ++i) {\n    app_step_"
      << id << "();\n  }\n  clock_gettime(CLOCK_MONOTONIC, &b);\n"
      << "  printf(\"%.3f\\n\", ((b.tv_sec - a.tv_sec) * 1e9 + (b.tv_nsec - a.tv_nsec)) / " << steps << ");\n"
      << "  return 0;\n}\n";
  std::string sources;
  // main.c lies in the same folder and is picked up by this walk too, so it has to be written
  // before it. The quotes keep paths with spaces in one piece for the shell.
  for (fs::recursive_directory_iterator it(out), end; it != end; ++it) {
    if (it->path().extension() == ".c") {
      sources += " '" + it->path().string() + "'";
    }
  }
  const fs::path stubs(CODEGEN_FIXTURES);
  // The program runs only if gcc succeeds, because of the && between them. The stub source lies
  // outside the output folder and is therefore added by name.
  const std::string command = "gcc -std=c99 -O2 -I '" + out.string() + "' -I '" + stubs.string() + "' -o '" +
                              (out / "ring").string() + "'" + sources + " '" +
                              (stubs / "qz" / "stub.c").string() + "' && '" + (out / "ring").string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    return -1.0;
  }
  double nanoseconds = -1.0;
  // fscanf answers 1 only when a number was read. After a failed build there is no output, so the
  // result stays negative.
  if (std::fscanf(pipe, "%lf", &nanoseconds) != 1) {
    nanoseconds = -1.0;
  }
  // A number alone is not enough: the shell's exit status must be zero as well, so a program that
  // prints and then fails also yields -1.
  return ::pclose(pipe) == 0 ? nanoseconds : -1.0;
}

void BM_CompiledStepBesideEngine(benchmark::State& state) {
  Runtime& runtime = Runtime::get();
  Ring ring(runtime);
  double engine = 0;
  double compiled = 0;
  for (auto _ : state) {
    // The two step counts differ, but both calls answer an average per step, so the figures can be
    // compared directly.
    engine = ring.engineStep<sim::SimulationStepGenerator>(2000);
    compiled = compiledStep(runtime, ring, 1000000);
  }
  // Catches the -1 of a failed build or run, and also a reading of zero, which could not serve as
  // the divisor of the speedup.
  if (compiled <= 0) {
    state.SkipWithError("the generated ring did not build or run");
    return;
  }
  state.counters["units"] = ringUnits;
  state.counters["engine_ns_per_step"] = engine;
  state.counters["compiled_ns_per_step"] = compiled;
  // For example, 5000 ns in the engine against 50 ns compiled gives a speedup of 100.
  state.counters["speedup"] = engine / compiled;
}
// The time reported for the single iteration also covers generating, compiling and both loops; the
// figures to read are the counters.
BENCHMARK(BM_CompiledStepBesideEngine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
