// The diagram scene at work on a diagram of 200 blocks and 300 lines: the scene built with its
// routing transaction; one block moved until every line is routed again, with the router's share;
// a selection of 100 blocks removed with their nets; and live values, 500 labels changing at every
// refresh, with the repaint of a 1024 x 768 view beside a forced full repaint of it.
#include <chrono>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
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
namespace schematic = canvo::sdf::schematic;
using Clock = std::chrono::steady_clock;

/// The framework with the build tree's units and devices, started once for the whole program.
void ensureFramework() {
  // Each Diagram constructor calls this, so a second benchmark in the same run finds the flag set
  // and returns at once instead of loading the registries twice.
  static bool started = false;
  if (started) {
    return;
  }
  started = true;
  // Static, because QTemporaryDir deletes its directory when it is destroyed; as a plain local it
  // would take the settings path away on return.
  static QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_sdf_schematic_bench"));
  // setPath below works per format and scope, so the default format has to be INI too for a
  // QSettings built without a format to land in the temporary directory.
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  // Qt's own messages go to an empty handler and stay out of the benchmark's printed results.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  morlin::singletons_init(nullptr, "UTF-8");
  // Static, so it is still alive when the diagrams are built later on. The schema path is added
  // before the first XML file is loaded.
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

// Keeps the fraction: 1,500 microseconds give 1.5, where a cast to whole milliseconds would give
// 1.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// 200 Addition blocks on a 20 x 10 grid; every block feeds the next one's first input and every
/// other block the second input of the one after next: 300 lines.
struct Diagram {
  // Declared first and so destroyed last: the blocks and the model are released while the project
  // they came from still exists.
  canvo::project::Project project;
  ModelPtr model;
  std::vector<ActorItemPtr> blocks;

  explicit Diagram(int count = 200) {
    ensureFramework();
    project.createPlainProject();
    // Takes the first model without a check, so it relies on the plain project having at least
    // one; the same holds for the first device below.
    const auto subprogram = *project.morlinProject()->getSDFModelsBegin();
    model = project.getModelController(subprogram);
    auto* const device = project.devices().front()->deviceInstance().get();
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
    const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram, typeId, util::XmlString("Addition"), device);
    // Column is i % 20 and row is i / 20, with a 120 unit pitch: block 45 is in column 5 of row 2,
    // at (600, 240).
    for (int i = 0; i < count; ++i) {
      blocks.push_back(model->addActorItem(typeId, QPointF(120 * (i % 20), 120 * (i / 20)), QSize(-1, -1), device,
                                           variant->id(), false));
    }
    // A chain through the first inputs: 200 blocks give 199 lines, 100 blocks give 99.
    for (int i = 0; i + 1 < count; ++i) {
      join(i, i + 1, 0);
    }
    // Only even blocks start a second line, so 200 blocks give 99 of them (i from 0 to 196). Block
    // 2, for example, gets block 1 on input 0 and block 0 on input 1. The limit of 202 matters
    // only for larger counts, where it stops at 101 lines.
    for (int i = 0; i + 2 < count && i < 2 * 101; i += 2) {
      join(i, i + 2, 1);
    }
  }
  // The role returns the connector indexes as a list, and n picks one. QList::value gives a
  // default-made index when n is out of range, while the block number is not checked.
  ModelItemPtr connector(int block, DataRole role, int n) const {
    return model->item(blocks[block]->data(role).value<ModelIndexList>().value(n));
  }
  void join(int from, int to, int input) {
    model->addNet(connector(from, OutputConnectorsRole, 0), connector(to, InputConnectorsRole, input));
  }
};

void BM_Build(benchmark::State& state) {
  Diagram diagram;
  for (auto _ : state) {
    // Only the creation is timed. The diagram is shared by all passes, and the scene is released
    // while the timer is paused.
    schematic::ModelPtr scene = schematic::Model::create(diagram.model);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  // kIsRate divides by the measured seconds and kInvert takes the reciprocal, which turns the
  // count into milliseconds per pass: 50 passes in 2 s give 0.05 / 2 = 0.025, inverted 40 ms.
  state.counters["ms_per_build"] = benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// With UseRealTime the rate counters divide by wall-clock time; the default would be CPU time.
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MoveOneBlock(benchmark::State& state) {
  Diagram diagram;
  schematic::ModelPtr scene = schematic::Model::create(diagram.model);
  // Block 45 lies inside the grid, with neighbours on all sides. Being odd, it has just two lines
  // of its own, from block 44 and to block 46.
  schematic::ActorItem* const moved =
      dynamic_cast<schematic::ActorItem*>(scene->item(diagram.blocks[45]->index()));
  moved->setSelected(true);
  double router = 0.0;
  int step = 0;
  for (auto _ : state) {
    // The x offset alternates between 12 and -12 and the y offset runs through -6, 0 and 6, so the
    // offsets add up to zero over six steps and the block does not drift across the diagram.
    const QPointF target = diagram.model->data(moved->index(), PositionRole).toPointF() +
                           QPointF(step % 2 == 0 ? 12 : -12, 6 * (step % 3 - 1));
    scene->move(moved->index(), target, false);
    state.PauseTiming();
    // The router's share: the same obstacle change routed on its own.
    const canvo::routing::Rectangle back = moved->obstacle()->rectangle();
    scene->router()->moveShape(moved->obstacle(),
                               canvo::routing::Rectangle(canvo::routing::Point(back.left() + 6, back.top()),
                                                         canvo::routing::Point(back.right() + 6, back.bottom())));
    // The clock starts after moveShape, so the router's figure holds the transaction alone.
    const auto start = Clock::now();
    scene->router()->processTransaction();
    router += ms(Clock::now() - start);
    // Returns the obstacle to where the scene left it, so the next timed move starts from matching
    // geometry. This second transaction is in neither figure.
    scene->router()->moveShape(moved->obstacle(), back);
    scene->router()->processTransaction();
    ++step;
    state.ResumeTiming();
  }
  state.counters["ms_per_move"] = benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A plain average from the separate clock. It was taken while the benchmark timer was paused, so
  // it is set beside ms_per_move and is not contained in it.
  state.counters["ms_router"] = router / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MoveOneBlock)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RemoveHundredBlocks(benchmark::State& state) {
  Diagram diagram;
  schematic::ModelPtr scene = schematic::Model::create(diagram.model);
  for (auto _ : state) {
    state.PauseTiming();
    // Whatever the undo of the previous pass left selected is dropped, so each pass removes the
    // same blocks.
    scene->clearSelection();
    // Picks the even blocks 0 to 198. Each line of the diagram has an even block at one end, so
    // the selection touches all of them.
    for (int i = 0; i < 100; ++i) {
      // The scene items are looked up again in each pass, so no pointer from before a removal is
      // used after it.
      if (auto* const item = dynamic_cast<schematic::ActorItem*>(scene->item(diagram.blocks[2 * i]->index()))) {
        item->setSelected(true);
      }
    }
    state.ResumeTiming();
    scene->removeSelection();
    state.PauseTiming();
    // Restores the diagram for the next pass, untimed. One undo is enough only as long as
    // removeSelection pushes a single command.
    diagram.project.undoStack()->undo();
    state.ResumeTiming();
  }
  state.counters["ms_per_remove"] = benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoveHundredBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One refresh: 500 ports announce new values (100 blocks, five ports each, labels shown), then
/// the view paints what changed. Argument 1 paints the whole viewport instead.
void BM_Refresh(benchmark::State& state) {
  Diagram diagram(100);
  schematic::ModelPtr scene = schematic::Model::create(diagram.model);
  scene->setShowData(true);
  schematic::View view(scene.get(), nullptr);
  view.resize(1024, 768);
  view.show();
  // Handles the show and first paint events here, so they do not count towards the first refresh.
  QApplication::processEvents();
  std::vector<ModelIndex> ports;
  for (const ActorItemPtr& block : diagram.blocks) {
    const ModelIndexList connectors = block->data(ChildIndexesRole).value<ModelIndexList>();
    // Takes at most five connectors from a block; one with fewer adds what it has. The labels
    // counter therefore reports the number really collected.
    for (int c = 0; c < 5 && c < connectors.size(); ++c) {
      ports.push_back(connectors[c]);
    }
  }
  double notify = 0.0;
  double total = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (const ModelIndex& port : ports) {
      // Only the announcement is sent; no value is written here.
      diagram.model->emitDataChanged(port, ValueWrittenRole);
    }
    notify += ms(Clock::now() - start);
    // repaint() paints the whole viewport inside the call, while processEvents() lets the pending
    // updates be painted through the event loop.
    if (state.range(0) != 0) {
      view.viewport()->repaint();
    } else {
      QApplication::processEvents();
    }
    // Uses the same start as notify, so the total includes the notification time.
    total += ms(Clock::now() - start);
  }
  state.counters["labels"] = static_cast<double>(ports.size());
  state.counters["ms_notify"] = notify / static_cast<double>(state.iterations());
  state.counters["ms_per_refresh"] = benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Share of one core at the editor's 40 ms refresh.
  state.counters["core_percent_at_40ms"] = total / static_cast<double>(state.iterations()) / 40.0 * 100.0;
}
BENCHMARK(BM_Refresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
