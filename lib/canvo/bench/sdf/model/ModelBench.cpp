// The diagram editing model at work: a 10-port block dropped from the palette, undone and redone,
// beside the same unit added and removed through the diagram graph alone; a paste of 500 blocks
// with 500 nets, its undo and its redo, with the longest hold of the diagram's exclusive lock; and
// the reading and writing of the layouts of 20 subprograms of 100 blocks and 100 nets.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <boost/filesystem/path.hpp>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"
#include "morlin/model/XMLGenerator.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using namespace canvo::sdf::model;

/// Addition: ten inputs and one output.
const char* const TenPorts = "TYK GmbH Basic Addition";

struct Diagram {
  canvo::project::Project project;
  ModelPtr model;
  morlin::device::model::DeviceInstance* device = nullptr;
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> variant;

  explicit Diagram(const boost::shared_ptr<morlin::sdf::Model>& subprogram = {}) {
    project.createPlainProject();
    use(subprogram ? subprogram : *project.morlinProject()->getSDFModelsBegin());
  }
  void use(const boost::shared_ptr<morlin::sdf::Model>& subprogram) {
    model = project.getModelController(subprogram);
    device = project.devices().front()->deviceInstance().get();
    variant = project.morlinProject()->actorVariantRegistry()->getAVD(
        subprogram, morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(TenPorts)),
        util::XmlString("Addition"), device);
  }
  ActorItemPtr add(const QPointF& position) {
    return model->addActorItem(variant->actorTypeId(), position, QSize(-1, -1), device, variant->id(), false);
  }
};

void BM_DropUndoRedo(benchmark::State& state) {
  Diagram diagram;
  if (!diagram.variant) {
    state.SkipWithError("no Addition variant");
    return;
  }
  for (auto _ : state) {
    diagram.model->temporaryActorCreate(diagram.variant->actorTypeId(), diagram.variant->id(), QPointF(0, 0));
    diagram.model->temporaryActorMove(QPointF(60, 60));
    diagram.model->temporaryActorAdd(QPointF(120, 120));
    diagram.project.undoStack()->undo();
    diagram.project.undoStack()->redo();
    state.PauseTiming();
    diagram.project.undoStack()->undo();
    diagram.project.undoStack()->clear();
    state.ResumeTiming();
  }
  state.counters["ms_per_drop"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DropUndoRedo)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Resident memory in kilobytes.
double residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

/// 10,000 drops, each undone, then the undo stack cleared: the items left and the growth of
/// resident memory.
void BM_DropCyclesMemory(benchmark::State& state) {
  for (auto _ : state) {
    Diagram diagram;
    const auto drop = [&diagram] {
      diagram.model->temporaryActorCreate(diagram.variant->actorTypeId(), diagram.variant->id(),
                                          QPointF(0, 0));
      diagram.model->temporaryActorMove(QPointF(60, 60));
      diagram.model->temporaryActorAdd(QPointF(120, 120));
      diagram.project.undoStack()->undo();
      // The editor's event loop runs between two drops: what a drop posts (the component library's
      // count of the variant's blocks, deferred deletions) is delivered before the next.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The first cycles fill caches and pools that stay.
    for (int i = 0; i < 100; ++i) {
      drop();
    }
    diagram.project.undoStack()->clear();
    const double start = residentKb();
    for (int i = 0; i < 10000; ++i) {
      drop();
    }
    diagram.project.undoStack()->clear();
    state.counters["items_after"] = static_cast<double>(
        diagram.model->data(ModelIndex::null, AllItemsRole).value<ModelIndexList>().size());
    state.counters["rss_growth_percent"] = 100.0 * (residentKb() - start) / start;
  }
}
BENCHMARK(BM_DropCyclesMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

/// One poll's worth of new values for 2,000 connectors of 400 blocks, announced by the diagram
/// variables as the run's poll does; with argument 1 a receiver reads each value's text.
void BM_Poll2000(benchmark::State& state) {
  Diagram diagram;
  std::vector<morlin::model::Variable*> variables;
  for (int i = 0; i < 400; ++i) {
    const ActorItemPtr block = diagram.add(QPointF(60 * (i % 20), 60 * (i / 20)));
    const ModelIndexList connectors = block->data(ChildIndexesRole).value<ModelIndexList>();
    for (int c = 0; c < 5 && c < connectors.size(); ++c) {
      variables.push_back(
          static_cast<ConnectorItem*>(diagram.model->item(connectors[c]).get())->modelVariable());
    }
  }
  QObject receiver;
  std::size_t characters = 0;
  if (state.range(0) != 0) {
    QObject::connect(diagram.model.get(), &Model::dataChanged, &receiver,
                     [&diagram, &characters](const ModelIndex& index, DataRole role) {
                       if (role == ValueWrittenRole) {
                         characters += diagram.model->data(index, ValueTextRole).toString().size();
                       }
                     });
  }
  for (auto _ : state) {
    for (morlin::model::Variable* const variable : variables) {
      variable->notify(morlin::observer::VALUE_HISTORY, variable, tyk::core::variant::Variant());
    }
  }
  benchmark::DoNotOptimize(characters);
  state.counters["connectors"] = static_cast<double>(variables.size());
  state.counters["ms_per_poll"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Poll2000)->Arg(0)->Arg(1)->ArgName("receiver")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphAddRemoveAlone(benchmark::State& state) {
  Diagram diagram;
  const auto& graph = diagram.model->getModel()->getSDFGraph();
  for (auto _ : state) {
    const auto actor = graph->addVertex(diagram.variant->actorTypeId(), util::XmlString("bench"),
                                        diagram.device, diagram.variant->id());
    graph->removeActor(actor);
  }
}
BENCHMARK(BM_GraphAddRemoveAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Holds of the diagram's exclusive lock, timed from the edit brackets the undo macros open.
class LockWatch : public QObject {
public:
  explicit LockWatch(Model* model) {
    connect(model, &Model::dataChanged, this, [this](const ModelIndex&, DataRole role) {
      if (role == ChangesDoneRole) {
        longest = std::max(longest, timer.nsecsElapsed());
      }
    });
  }
  void start() { timer.restart(); }
  QElapsedTimer timer;
  qint64 longest = 0;
};

void BM_Paste500(benchmark::State& state) {
  Diagram diagram;
  std::vector<ActorItemPtr> blocks;
  ModelIndexList blockIndexes;
  ModelIndexList netIndexes;
  for (int i = 0; i < 500; ++i) {
    blocks.push_back(diagram.add(QPointF(60 * (i % 25), 60 * (i / 25))));
    blockIndexes.append(blocks.back()->index());
  }
  for (int i = 0; i < 500; ++i) {
    const ActorItemPtr& from = blocks[i];
    const ActorItemPtr& to = blocks[(i + 1) % 500];
    const ModelIndex out = from->data(OutputConnectorsRole).value<ModelIndexList>().first();
    const ModelIndex in = to->data(InputConnectorsRole).value<ModelIndexList>().value(i / 500);
    if (const auto net = diagram.model->addNet(diagram.model->item(out), diagram.model->item(in))) {
      netIndexes.append(net->index());
    }
  }
  diagram.model->copy(blockIndexes, netIndexes, {});
  LockWatch watch(diagram.model.get());
  double paste = 0;
  double undo = 0;
  double redo = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    watch.start();
    diagram.model->pasteWithOffset();
    paste += timer.nsecsElapsed() * 1e-6;
    // The undo and the redo take the lock anew: each hold is timed from its own start.
    timer.restart();
    watch.start();
    diagram.project.undoStack()->undo();
    undo += timer.nsecsElapsed() * 1e-6;
    timer.restart();
    watch.start();
    diagram.project.undoStack()->redo();
    redo += timer.nsecsElapsed() * 1e-6;
    state.PauseTiming();
    watch.start();
    diagram.project.undoStack()->undo();
    diagram.project.undoStack()->clear();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["ms_per_paste"] = paste / n;
  state.counters["ms_undo"] = undo / n;
  state.counters["ms_redo"] = redo / n;
  state.counters["ms_longest_lock"] = watch.longest * 1e-6;
}
BENCHMARK(BM_Paste500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// A project of 20 subprograms with 100 blocks and 100 nets each, saved as plain XML.
QString bigProject() {
  static QTemporaryDir folder;
  const QString path = folder.filePath("big.vtp2");
  if (QFileInfo::exists(path)) {
    return path;
  }
  Diagram diagram;
  for (int s = 0; s < 20; ++s) {
    if (s > 0) {
      const auto subprogram = morlin::sdf::Model::create(diagram.project.morlinProject().get(),
                                                         util::XmlString("Sub" + std::to_string(s)));
      diagram.project.addSDFModel(subprogram);
      diagram.use(subprogram);
    }
    std::vector<ActorItemPtr> blocks;
    for (int i = 0; i < 100; ++i) {
      blocks.push_back(diagram.add(QPointF(60 * (i % 10), 60 * (i / 10))));
    }
    for (int i = 0; i < 100; ++i) {
      const ModelIndex out = blocks[i]->data(OutputConnectorsRole).value<ModelIndexList>().first();
      const ModelIndex in = blocks[(i + 1) % 100]->data(InputConnectorsRole).value<ModelIndexList>().first();
      diagram.model->addNet(diagram.model->item(out), diagram.model->item(in));
    }
  }
  diagram.project.saveAs(QFileInfo(path));
  return path;
}

// The first project a process opens pays one-time costs (plug-in libraries, pictures,
// translations) larger than the reading itself: one untimed open first, so that the open and the
// model part's read below compare the same kind of run.
void warmUp(const QString& path) {
  static bool done = false;
  if (!done) {
    done = true;
    canvo::project::Project project;
    project.createExistingProject(QFileInfo(path));
  }
}

void BM_OpenTwentySubprograms(benchmark::State& state) {
  const QString path = bigProject();
  warmUp(path);
  for (auto _ : state) {
    auto project = std::make_unique<canvo::project::Project>();
    if (!project->createExistingProject(QFileInfo(path))) {
      state.SkipWithError("the project does not open");
      break;
    }
    // Closing the project is not part of opening it.
    state.PauseTiming();
    project.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_layout_read"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenTwentySubprograms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// The model part of the same file read alone by the framework, without the editor's layout: the
/// yardstick for the open above.
void BM_ReadModelPartOnly(benchmark::State& state) {
  warmUp(bigProject());
  const boost::filesystem::path path(bigProject().toStdString());
  for (auto _ : state) {
    auto project =
        morlin::model::ProjectFile::read(path, morlin::gen::session::SerializationIdSession::create());
    state.PauseTiming();
    project.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ReadModelPartOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SaveTwentySubprograms(benchmark::State& state) {
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(bigProject()))) {
    state.SkipWithError("the project does not open");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(project.saveToMem());
  }
}
BENCHMARK(BM_SaveTwentySubprograms)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The layout part of that save alone: the 20 subprograms' md:sdf layout elements written after
/// the model part (untimed) has given every unit and edge its id.
void BM_WriteTwentyLayouts(benchmark::State& state) {
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(bigProject()))) {
    state.SkipWithError("the project does not open");
    return;
  }
  const util::XmlString ns("http://vantel.invalid/schema/model");
  util::XmlSerializer serializer;
  double seconds = 0;
  for (auto _ : state) {
    XERCES_CPP_NAMESPACE::DOMDocument* const document =
        serializer.getDOMImplementation()->createDocument(ns, util::XmlString("md:model"), nullptr);
    XERCES_CPP_NAMESPACE::DOMElement* const root = document->getDocumentElement();
    const auto session = morlin::gen::session::SerializationIdSession::create();
    morlin::XMLGenerator writer(root, session);
    project.morlinProject()->acceptGenerator(writer);
    XERCES_CPP_NAMESPACE::DOMElement* const sdfs = document->createElementNS(ns, util::XmlString("md:sdfs"));
    root->appendChild(sdfs);
    const auto start = std::chrono::steady_clock::now();
    for (const auto& model : project.sdfModels()) {
      model->toXml(sdfs, session, QByteArray(), -1, false);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    document->release();
  }
  state.counters["ms_layout_write"] =
      state.iterations() ? 1000.0 * seconds / static_cast<double>(state.iterations()) : 0.0;
  state.counters["limit_ms"] = 100.0;
}
BENCHMARK(BM_WriteTwentyLayouts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
