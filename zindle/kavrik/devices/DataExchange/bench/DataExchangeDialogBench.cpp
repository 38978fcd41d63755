// The data exchange dialogs in the editor host: one channel pair added with its undo step, "Add
// all channels" for 200 offered channels, a channel table of 1,000 channels received and offered
// as a menu, and a dialog built and translated (client, server, UDP).
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace {

using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

/// A project with one device of the type and its dialog as the editor makes it.
struct Editor {
  explicit Editor(const char* typeId) {
    project.reset(new canvo::project::Project);
    project->createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    device = project->addDevice(type->getId());
    project->undoStack()->clear();
  }
  ~Editor() {
    device.reset();
    project.reset();
  }
  plugin::gui::DeviceWidget* dialog() {
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    return wrapper ? wrapper->deviceDialog() : nullptr;
  }
  void offer(int channels, const char* prefix) {
    dx::configuration::Configuration table;
    for (int i = 0; i < channels; ++i) {
      table.addItem(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0')),
                    i % 2 ? dx::FLOAT32 : dx::I32);
    }
    dialog()->on_messageReceived(static_cast<plugin::plugin::DataRole>(1001), Variant(table));
  }
  QList<QAction*> deviceActions() { return device->libraryActions(QString(), QStringLiteral("dev"), true); }

  std::unique_ptr<canvo::project::Project> project;
  canvo::project::DevicePtr device;
};

void BM_ChannelPairWithItsUndoStep(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(1, "c");
  QAction* const entry = editor.deviceActions().at(0)->menu()->actions().at(0);
  for (auto _ : state) {
    entry->trigger();
    state.PauseTiming();
    if (editor.project->undoStack()->count() != 1) {
      state.SkipWithError("the pair was not one undo step");
      break;
    }
    editor.project->undoStack()->undo();
    editor.project->undoStack()->clear();
    state.ResumeTiming();
  }
  state.counters["pairs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ChannelPairWithItsUndoStep)->Unit(benchmark::kMillisecond);

void BM_AddAllChannels200(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(200, "c");
  for (auto _ : state) {
    editor.deviceActions().at(1)->trigger();
    state.PauseTiming();
    if (editor.project->undoStack()->count() != 200) {
      state.SkipWithError("not 200 undo steps");
      break;
    }
    while (editor.project->undoStack()->canUndo()) {
      editor.project->undoStack()->undo();
    }
    editor.project->undoStack()->clear();
    state.ResumeTiming();
  }
  state.counters["channels"] = 200;
}
BENCHMARK(BM_AddAllChannels200)->Unit(benchmark::kMillisecond);

void BM_ChannelTable1000(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.dialog();
  dx::configuration::Configuration table;
  for (int i = 0; i < 1000; ++i) {
    table.addItem(QStringLiteral("channel%1").arg(i, 4, 10, QLatin1Char('0')), dx::FLOAT32);
  }
  const Variant message(table);
  for (auto _ : state) {
    editor.dialog()->on_messageReceived(static_cast<plugin::plugin::DataRole>(1001), message);
  }
  state.counters["channels"] = 1000;
}
BENCHMARK(BM_ChannelTable1000)->Unit(benchmark::kMillisecond);

void BM_ChannelMenu1000(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(1000, "channel");
  for (auto _ : state) {
    benchmark::DoNotOptimize(editor.deviceActions());
  }
  state.counters["entries"] = 1000;
}
BENCHMARK(BM_ChannelMenu1000)->Unit(benchmark::kMillisecond);

void BM_DialogBuiltAndTranslated(benchmark::State& state, const char* typeId) {
  Editor editor(typeId);
  for (auto _ : state) {
    QWidget* const window = editor.device->widget("dialog", true);
    state.PauseTiming();
    if (!window) {
      state.SkipWithError("no dialog");
      break;
    }
    delete window;
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Client, "TYK GmbH Data Exchange Client")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Server, "TYK GmbH Data Exchange Server")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Udp, "TYK GmbH Data Exchange UDP")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("dev_dataexchange_dialog_bench"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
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
    canvo::device::DeviceTypeRegistry::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    canvo::device::DeviceTypeRegistry::done();
  }
  morlin::singletons_done();
  return 0;
}
