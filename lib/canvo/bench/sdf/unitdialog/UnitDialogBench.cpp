// The unit dialog at work: five open dialogs whose state tables follow the live values of their
// blocks, 300 value notifications per refresh, and the opening of one dialog with its preview
// and both tabs.
#include <chrono>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/unitdialog/StateWidget.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using namespace canvo::sdf::model;
using canvo::sdf::unitdialog::UnitDialog;
using Clock = std::chrono::steady_clock;

/// The framework with the build tree's units and devices, started once for the whole program.
void ensureFramework() {
  // Set on the first call, so the Diagram of the second benchmark skips the loading.
  static bool started = false;
  if (started) {
    return;
  }
  started = true;
  // Lives until the program ends, because the directory is deleted together with this object.
  static QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_sdf_unitdialog_bench"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  // Set before a project is created here, since setPath has no effect on QSettings objects that
  // already exist.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  morlin::singletons_init(nullptr, "UTF-8");
  // Kept for the whole run, as the search path and the type files below are only the first use of
  // XML.
  static util::XmlSerializer serializer;
  const boost::filesystem::path install(VANTEL_BUILD_TREE);
  util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
  util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
  morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "framework");
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
  canvo::sdf::ActorTypeRegistry::init();
  canvo::device::DeviceTypeRegistry::init();
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// A diagram of `count` blocks of a type, with its scene.
struct Diagram {
  // Members are destroyed in reverse order: blocks, scene, model and at last the project, so
  // nothing outlives what it was made from.
  canvo::project::Project project;
  ModelPtr model;
  canvo::sdf::schematic::ModelPtr scene;
  std::vector<ActorItemPtr> blocks;

  // The type must be among the units loaded above and the variant name must belong to it, since
  // the variant found is used directly for its id.
  Diagram(int count, const char* type, const char* variantName) {
    ensureFramework();
    project.createPlainProject();
    // Set before the model controller, scene and dialogs are made, so they meet this level from
    // the start.
    project.skill()->setTypeSystemFeatureSkillLevel(canvo::project::settings::Skill::SKILL_ANY);
    const auto subprogram = *project.morlinProject()->getSDFModelsBegin();
    model = project.getModelController(subprogram);
    auto* const device = project.devices().front()->deviceInstance().get();
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    const auto variant =
        project.morlinProject()->actorVariantRegistry()->getAVD(subprogram, typeId, util::XmlString(variantName), device);
    // One row at y = 60 with a 120 unit pitch: block 0 is at x = 60 and block 9 at x = 1140.
    for (int i = 0; i < count; ++i) {
      blocks.push_back(model->addActorItem(typeId, QPointF(60 + 120 * i, 60), QSize(-1, -1), device, variant->id(), false));
    }
    // Created after the blocks, so the scene is built once from the filled model instead of
    // following each insertion.
    scene = canvo::sdf::schematic::Model::create(model);
  }
};

/// Five shown dialogs of Greater blocks (their input and output tables), and hidden ones beside
/// them; one refresh sends 300 value notifications for the shown blocks' variables.
void BM_Refresh(benchmark::State& state) {
  Diagram diagram(10, "TYK GmbH Basic Greater", "Greater");
  // Declared after the diagram, so the dialogs are destroyed first, while their scene and model
  // still exist.
  std::vector<std::unique_ptr<UnitDialog>> dialogs;
  std::vector<ModelIndex> shown;
  for (int i = 0; i < 10; ++i) {
    dialogs.emplace_back(new UnitDialog(QString("UnitDialog_%1").arg(i), diagram.scene, diagram.blocks[i]->index(), nullptr));
    // Dialogs 0 to 4 are shown and give their blocks' connectors to the list. Dialogs 5 to 9 are
    // only constructed, but they exist during the notifications, so any cost they add is measured
    // too.
    if (i < 5) {
      dialogs.back()->show();
      for (DataRole role : {InputConnectorsRole, OutputConnectorsRole}) {
        for (const ModelIndex& index : diagram.model->data(diagram.blocks[i]->index(), role).value<ModelIndexList>()) {
          shown.push_back(index);
        }
      }
    }
  }
  // Finishes the work posted by showing the dialogs before the timing starts.
  QCoreApplication::processEvents();
  Clock::duration total{};
  for (auto _ : state) {
    const auto start = Clock::now();
    // The modulo walks through the list again and again: with 15 variables each would be announced
    // 20 times per refresh. The list must not be empty, or the modulo would divide by zero.
    for (int n = 0; n < 300; ++n) {
      // Directly connected slots run inside the emit and are timed. The loop does not process
      // events, so painting that they merely request is left out.
      emit diagram.model->dataChanged(shown[n % shown.size()], ValueRole);
    }
    total += Clock::now() - start;
  }
  // Average wall-clock time from the local clock, independent of the CPU time the benchmark
  // library uses by default.
  state.counters["ms_per_refresh"] = ms(total) / double(state.iterations());
  state.counters["shown_variables"] = double(shown.size());
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMillisecond);

/// Opening the dialog of an Addition block: preview, plug-in dialog and state table on tabs.
void BM_Open(benchmark::State& state) {
  Diagram diagram(1, "TYK GmbH Basic Addition", "Addition");
  Clock::duration total{};
  // Counts across the passes, so each dialog gets a new name: UnitDialog_1, UnitDialog_2 and so
  // on.
  int n = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto* const dialog =
        new UnitDialog(QString("UnitDialog_%1").arg(++n), diagram.scene, diagram.blocks[0]->index(), nullptr);
    dialog->show();
    // Inside the clocked span, so the first paint and other events posted by show() count as part
    // of the opening.
    QCoreApplication::processEvents();
    total += Clock::now() - start;
    // Deleted after the clock is read. The library's own timer still runs here, so its time per
    // pass includes the closing and ms_per_open does not.
    delete dialog;
  }
  state.counters["ms_per_open"] = ms(total) / double(state.iterations());
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

} // namespace
