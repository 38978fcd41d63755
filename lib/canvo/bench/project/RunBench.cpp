// Runs started and stopped from the editor on the example chart through the real engine and the
// basic blocks of the build tree: "Start all" until the running state arrives, and "Stop" until the
// edit mode with the thread joined, at a time slice of 10 ms; and the editor's share of a refresh
// tick in which 2,000 global variables changed, beside the poll alone.
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/project/Execution.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using State = morlin::sim::ExecutionState;

QString examplePath() {
  static QTemporaryDir folder;
  const QString path = folder.filePath("count_to_100.vtp2");
  if (!QFileInfo::exists(path)) {
    QFile source(QStringLiteral(EXAMPLES_DIR "/count_to_100.vtp2"));
    source.open(QIODevice::ReadOnly);
    // The example as the editor saves it, with its layout part.
    const QByteArray text = source.readAll();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
  }
  return path;
}

bool waitFor(canvo::project::Project& project, State::State_t state) {
  QElapsedTimer timer;
  timer.start();
  while (project.getExecutionState() != state) {
    if (timer.elapsed() > 5000) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

void BM_StartAllToRunning(benchmark::State& state) {
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(examplePath()))) {
    state.SkipWithError("the example does not open");
    return;
  }
  for (auto _ : state) {
    project.startAllAction()->trigger();
    if (!waitFor(project, State::RUNNING)) {
      state.SkipWithError("the run did not start");
      break;
    }
    state.PauseTiming();
    project.terminateAction()->trigger();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartAllToRunning)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StopToEditMode(benchmark::State& state) {
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(examplePath()))) {
    state.SkipWithError("the example does not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    project.startAllAction()->trigger();
    if (!waitFor(project, State::RUNNING)) {
      state.SkipWithError("the run did not start");
      break;
    }
    state.ResumeTiming();
    // The stop joins the execution thread before it returns.
    project.terminateAction()->trigger();
    if (project.getMode() != canvo::project::Project::EditMode || project.execution()->getThread()) {
      state.SkipWithError("the stop did not end the run");
      break;
    }
  }
}
BENCHMARK(BM_StopToEditMode)->Unit(benchmark::kMillisecond)->UseRealTime();

const int TickVariables = 2000;

void addFloats(const boost::shared_ptr<morlin::model::Project>& project) {
  const auto type = morlin::model::TypeRegistry::singleton().getType(util::XmlString("float"));
  for (int i = 0; i < TickVariables; ++i) {
    project->addGlobalVariable("global_" + std::to_string(i), type);
  }
}

// One refresh tick with every one of 2,000 global variables changed since the last: what the
// execution thread wrote is left out, the poll and what its observers do are measured.
void tick(benchmark::State& state, const boost::shared_ptr<morlin::model::Project>& project) {
  const auto session = morlin::sim::session::ExecutionSession::create(project);
  std::vector<morlin::model::VariablePtr> variables;
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    variables.push_back(morlin::model::Project::globalVariableFromIterator(it));
  }
  float value = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    value += 1.0f;
    for (const auto& variable : variables) {
      session->write(variable, tyk::core::variant::Variant(value));
    }
    state.ResumeTiming();
    session->pollHistory();
  }
  state.counters["variables"] = static_cast<double>(variables.size());
}

// The model project alone: the poll as the framework does it.
void BM_TickPollModelOnly(benchmark::State& state) {
  const auto project = morlin::model::Project::create();
  addFloats(project);
  tick(state, project);
}
BENCHMARK(BM_TickPollModelOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the editor's project on the model project: its variable wrappers and signals.
void BM_TickPollWithEditor(benchmark::State& state) {
  canvo::project::Project project;
  project.createPlainProject();
  addFloats(project.morlinProject());
  QObject receiver;
  int changes = 0;
  QObject::connect(&project, &canvo::project::Project::variableValueChanged, &receiver,
                   [&changes] { ++changes; });
  tick(state, project.morlinProject());
  state.counters["signals_per_tick"] = static_cast<double>(changes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickPollWithEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_run_bench"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  morlin::singletons_init(nullptr, "UTF-8");
  {
    util::XmlSerializer serializer;
    const boost::filesystem::path install(VANTEL_BUILD_TREE);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  morlin::singletons_done();
  return 0;
}
