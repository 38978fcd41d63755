// Devices in the editor and the subprogram import: one device tick of 30 devices with open dialogs
// and 50 inputs each changing every step, beside the same bundles filled and flushed directly; a
// plug-in write while editing (with its undo entry) and while a program runs, beside the device
// session's own write in the same run; importing 10 subprograms of 100 blocks, beside opening that
// file as a project.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Execution.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/sim/session/DeviceExecutionSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using tyk::core::variant::Variant;

constexpr int Devices = 30;
constexpr int Inputs = 50;

QTemporaryDir* folder = nullptr;

// "Test Recorder" served by the test devices' run-time and GUI libraries.
void describeDevice() {
  folder = new QTemporaryDir;
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::green);
  icon.save(folder->filePath("device.png"));
  QFile file(folder->filePath("recorder.xml"));
  file.open(QIODevice::WriteOnly);
  file.write(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
      "xmlns:var=\"http://vantel.invalid/schema/variable\" "
      "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" dev:id=\"Test Recorder\" dev:toplevel=\"true\">"
      "<dev:inputs><dev:input var:type=\"int16\" var:varname=\"speed\"/></dev:inputs>"
      "<dev:outputs><dev:output var:type=\"int16\" var:varname=\"command\"/></dev:outputs>"
      "<dev:state><dev:statevar var:type=\"int16\" var:varname=\"count\"/></dev:state>"
      "<dev:config><dev:configvar var:type=\"int16\" var:varname=\"port\"/></dev:config>"
      "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"device_test_plugins\"/>"
      "<dev:plugin plugin:type=\"dialog\" plugin:library=\"canvo_test_device_gui\"/></dev:plugins>"
      "<dev:guiinfo><dev:description><dev:name>Recorder</dev:name><dev:icon dev:filename=\"device.png\"/>"
      "</dev:description></dev:guiinfo></dev:device>\n");
  file.close();
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceType(
      boost::filesystem::path(folder->filePath("recorder.xml").toStdString()));
}

canvo::project::DevicePtr addRecorder(canvo::project::Project& project, const std::string& name) {
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Recorder"));
  const auto instance = type->createDeviceInstance(project.morlinProject().get(), util::XmlString(name));
  const canvo::project::DevicePtr device = canvo::project::Device::create(instance, &project);
  project.addDevice(device);
  return device;
}

// 30 devices with open dialogs, each with 50 dynamic inputs; a tick writes every input once and
// lets the project's device timer hand the bundles on.
void BM_DeviceTick(benchmark::State& state) {
  canvo::project::Project project;
  project.createPlainProject();
  std::vector<std::vector<morlin::model::VariablePtr>> variables;
  for (int d = 0; d < Devices; ++d) {
    const auto device = addRecorder(project, "Device " + std::to_string(d));
    std::vector<morlin::model::VariablePtr> inputs;
    for (int i = 0; i < Inputs; ++i) {
      inputs.push_back(device->deviceInstance()->addDynamicVariable(
          "in" + std::to_string(i), util::XmlString("int16"), morlin::device::model::DeviceInstance::INPUT));
    }
    variables.push_back(inputs);
    if (!device->widget("dialog", true)) {
      state.SkipWithError("no dialog");
      return;
    }
  }
  // Argument 1: the writes that fill the bridges are timed too; 0: only the tick that flushes them.
  const bool withWrites = state.range(0) == 1;
  int step = 0;
  for (auto _ : state) {
    ++step;
    if (!withWrites) {
      state.PauseTiming();
    }
    for (const auto& inputs : variables) {
      for (const auto& variable : inputs) {
        variable->write(Variant::fromInt(step));
      }
    }
    if (!withWrites) {
      state.ResumeTiming();
    }
    project.on_deviceUpdateTimer_timeout();
  }
}
BENCHMARK(BM_DeviceTick)->Arg(0)->Arg(1)->ArgName("withWrites")->Unit(benchmark::kMillisecond);

class CountingInterface : public plugin::gui::DeviceInterface {
public:
  explicit CountingInterface(plugin::gui::DeviceDelegate& delegate) : DeviceInterface(delegate) {}
  void update(const plugin::gui::DeviceHistoryBundle&) override { ++updates; }
  int updates = 0;
};

// The bundles of 30 devices with 50 inputs each, filled and flushed without an editor: each delegate
// has a widget that only counts its updates.
class DirectBundles {
public:
  /// Over 30 delegates of its own, each with a widget that only counts its updates.
  DirectBundles() {
    for (int d = 0; d < Devices; ++d) {
      _delegates.emplace_back(new plugin::gui::DeviceDelegate(nullptr, nullptr));
      _widgets.emplace_back(new CountingInterface(*_delegates.back()));
      _targets.push_back(_delegates.back().get());
    }
    nameInputs();
  }
  /// Over the given delegates, whose widgets are someone else's.
  explicit DirectBundles(std::vector<plugin::gui::DeviceDelegate*> targets) : _targets(std::move(targets)) {
    nameInputs();
  }

  /// Every input gets a one-value history and a property buffer; then each delegate flushes.
  void fillAndFlush(int step) {
    for (plugin::gui::DeviceDelegate* delegate : _targets) {
      for (const std::string& name : _names) {
        const auto history = plugin::gui::VariableHistoryBuffer::create(1);
        history->insert(Variant::fromInt(step));
        delegate->bundle().addInputHistory(name.c_str(), history);
        delegate->bundle().addInputPropertyHistory(name.c_str(), plugin::gui::PropertyBuffer::create());
      }
      delegate->flush();
    }
  }

private:
  void nameInputs() {
    for (int i = 0; i < Inputs; ++i) {
      _names.push_back("in" + std::to_string(i));
    }
  }

  std::vector<std::string> _names;
  std::vector<std::unique_ptr<plugin::gui::DeviceDelegate>> _delegates;
  std::vector<std::unique_ptr<CountingInterface>> _widgets;
  std::vector<plugin::gui::DeviceDelegate*> _targets;
};

// The same bundles filled and flushed directly: 30 delegates of 50 one-value histories each.
void BM_BundlesDirect(benchmark::State& state) {
  DirectBundles direct;
  int step = 0;
  for (auto _ : state) {
    direct.fillAndFlush(++step);
  }
}
BENCHMARK(BM_BundlesDirect)->Unit(benchmark::kMillisecond);

// The tick's whole share beside its reference, in one run. The same project holds 30 devices with
// open dialogs and 30 alike without any; each round writes the 1,500 inputs of both groups and
// lets the timer hand the bundles on, and fills and flushes the same bundles directly: those of
// the open dialogs' bridges, so that both hand their values to the same dialogs. What the open
// dialogs add to the writes (their bridges fill the bundles as each value arrives) and the timer's
// flush together are the tick's work: the writes themselves are the run's, and cost the same with
// no dialog open.
void BM_DeviceTickBesideDirect(benchmark::State& state) {
  typedef std::chrono::steady_clock Clock;
  canvo::project::Project project;
  project.createPlainProject();
  std::vector<morlin::model::VariablePtr> shown, unseen;
  std::vector<plugin::gui::DeviceDelegate*> bridges;
  for (int d = 0; d < 2 * Devices; ++d) {
    const bool withDialog = d < Devices;
    const auto device = addRecorder(project, (withDialog ? "Shown " : "Unseen ") + std::to_string(d));
    for (int i = 0; i < Inputs; ++i) {
      (withDialog ? shown : unseen)
          .push_back(device->deviceInstance()->addDynamicVariable(
              "in" + std::to_string(i), util::XmlString("int16"), morlin::device::model::DeviceInstance::INPUT));
    }
    if (withDialog) {
      if (!device->widget("dialog", true) || !device->bridge("dialog")) {
        state.SkipWithError("no dialog");
        return;
      }
      bridges.push_back(device->bridge("dialog"));
    }
  }
  DirectBundles direct(bridges);
  double shownSeconds = 0, unseenSeconds = 0, tickSeconds = 0, directSeconds = 0;
  const auto since = [](const Clock::time_point& start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  int step = 0;
  for (auto _ : state) {
    ++step;
    auto start = Clock::now();
    for (const auto& variable : shown) {
      variable->write(Variant::fromInt(step));
    }
    shownSeconds += since(start);
    start = Clock::now();
    project.on_deviceUpdateTimer_timeout();
    tickSeconds += since(start);
    start = Clock::now();
    for (const auto& variable : unseen) {
      variable->write(Variant::fromInt(step));
    }
    unseenSeconds += since(start);
    start = Clock::now();
    direct.fillAndFlush(step);
    directSeconds += since(start);
  }
  const double n = state.iterations() ? static_cast<double>(state.iterations()) : 1.0;
  const double fill = shownSeconds > unseenSeconds ? shownSeconds - unseenSeconds : 0.0;
  state.counters["writes_with_dialogs_ms"] = 1000.0 * shownSeconds / n;
  state.counters["writes_without_dialogs_ms"] = 1000.0 * unseenSeconds / n;
  state.counters["flush_ms"] = 1000.0 * tickSeconds / n;
  state.counters["tick_ms"] = 1000.0 * (fill + tickSeconds) / n;
  state.counters["direct_ms"] = 1000.0 * directSeconds / n;
  state.counters["ratio"] = directSeconds > 0 ? (fill + tickSeconds) / directSeconds : 0.0;
  state.counters["limit_ms"] = 3.0;
  state.counters["limit_ratio"] = 1.5;
}
BENCHMARK(BM_DeviceTickBesideDirect)->Unit(benchmark::kMillisecond);

// A plug-in's write while the project is edited: one undo command each.
void BM_PluginWriteEditing(benchmark::State& state) {
  canvo::project::Project project;
  project.createPlainProject();
  const auto device = addRecorder(project, "Device");
  int value = 0;
  for (auto _ : state) {
    device->writeOutput("command", Variant::fromInt(++value));
    if (value % 4096 == 0) {
      state.PauseTiming();
      project.undoStack()->clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PluginWriteEditing)->Unit(benchmark::kMicrosecond);

// A plug-in's write while a program runs, and the device session's own write in the same run.
void BM_WritesWhileRunning(benchmark::State& state) {
  canvo::project::Project project;
  project.createPlainProject();
  const auto device = addRecorder(project, "Device");
  project.startAllAction()->trigger();
  if (!QTest::qWaitFor(
          [&project] { return project.getExecutionState() == morlin::sim::ExecutionState::RUNNING; }, 5000) ||
      !project.execution() || !project.execution()->getExecSession()) {
    state.SkipWithError("the program does not run");
    return;
  }
  const auto session =
      project.execution()->getExecSession()->getDeviceExecutionSession(device->deviceInstance());
  if (!session) {
    state.SkipWithError("no device session");
    return;
  }
  const bool throughDevice = state.range(0) == 1;
  int value = 0;
  for (auto _ : state) {
    if (throughDevice) {
      device->writeOutput("command", Variant::fromInt(++value));
    } else {
      session->writeOutput("command", Variant::fromInt(++value));
    }
  }
  project.terminateAction()->trigger();
  if (!QTest::qWaitFor([&project] { return project.getMode() == canvo::project::Project::EditMode; }, 5000)) {
    state.SkipWithError("the run did not end");
  }
}
BENCHMARK(BM_WritesWhileRunning)->Arg(0)->Arg(1)->ArgName("throughDevice")->Unit(benchmark::kMicrosecond);

// The other file: 10 subprograms of 100 blocks on the generic device, each block placed.
QString importFile() {
  static QString path;
  if (!path.isEmpty()) {
    return path;
  }
  canvo::project::Project source;
  source.createPlainProject();
  const auto model = source.morlinProject();
  const auto type =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  morlin::device::model::DeviceInstance* generic = nullptr;
  for (const auto& device : source.devices()) {
    if (device->deviceInstance()->instanceName().toStdString() == "Generic") {
      generic = device->deviceInstance().get();
    }
  }
  for (int s = 0; s < 10; ++s) {
    const auto subprogram =
        morlin::sdf::Model::create(model.get(), util::XmlString("Sub" + std::to_string(s)));
    model->addSDFModel(subprogram);
    const auto variant =
        model->actorVariantRegistry()->getAVD(subprogram, type, util::XmlString("Addition"), generic);
    const auto editor = source.getModelController(subprogram);
    for (int b = 0; b < 100; ++b) {
      const auto actor = subprogram->getSDFGraph()->addVertex(
          type, util::XmlString("add" + std::to_string(b)), generic, variant->id());
      editor->addActorItem(actor, QPointF(100 * (b % 10), 80 * (b / 10)), QSize(60, 40), true, false);
    }
  }
  path = folder->filePath("import.vtp2");
  source.saveAs(QFileInfo(path));
  return path;
}

QStringList importedNames() {
  QStringList names;
  for (int s = 0; s < 10; ++s) {
    names.append("Sub" + QString::number(s));
  }
  return names;
}

// The first project a process opens or imports into pays one-time costs (plug-in libraries,
// pictures, translations) several times the size of the work itself; both benchmarks start after
// one untimed import and one untimed open, so that they compare the same kind of run.
void warmUp() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  canvo::project::Project imported;
  imported.createPlainProject();
  imported.importSDFsIntoProject(QFileInfo(importFile()), importedNames(), {});
  canvo::project::Project opened;
  opened.createExistingProject(QFileInfo(importFile()));
}

void BM_ImportTenSubprograms(benchmark::State& state) {
  const QString path = importFile();
  const QStringList names = importedNames();
  warmUp();
  for (auto _ : state) {
    state.PauseTiming();
    auto project = std::make_unique<canvo::project::Project>();
    project->createPlainProject();
    state.ResumeTiming();
    project->importSDFsIntoProject(QFileInfo(path), names, {});
    state.PauseTiming();
    if (project->undoStack()->count() != 1) {
      state.SkipWithError("the import failed");
    }
    project.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImportTenSubprograms)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenTheSameFile(benchmark::State& state) {
  const QString path = importFile();
  warmUp();
  for (auto _ : state) {
    auto project = std::make_unique<canvo::project::Project>();
    if (!project->createExistingProject(QFileInfo(path))) {
      state.SkipWithError("the file does not open");
    }
    state.PauseTiming();
    project.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_device_bench"));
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
    util::PluginLoader::singleton().addGlobalSearchPath(DEVICE_TEST_PLUGINS);
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    canvo::device::DeviceTypeRegistry::init();
    describeDevice();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    canvo::device::DeviceTypeRegistry::done();
    delete folder;
  }
  morlin::singletons_done();
  return 0;
}
