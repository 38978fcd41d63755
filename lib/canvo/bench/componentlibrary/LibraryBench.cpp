// The component library of a diagram with 20 devices of 30 limited variants each: a full refresh
// with one paint of the expanded tree, beside a plain item model of the same shape filled and
// painted the same way; and one block added to the diagram with the library's redraw of its
// device.
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/componentlibrary/Library.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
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

const int kDevices = 20;
const int kVariants = 30;

/// A plain project with 20 joystick devices, each offering 30 variants of the Addition unit for up
/// to 5 blocks.
struct Palette {
  canvo::project::Project project;
  canvo::sdf::model::ModelPtr model;
  boost::shared_ptr<morlin::sdf::ActorVariantDescriptor> first;

  Palette() {
    project.createPlainProject();
    const auto subprogram = *project.morlinProject()->getSDFModelsBegin();
    model = project.getModelController(subprogram);
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Joystick"));
    const auto unit =
        morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
    for (int d = 0; d < kDevices; ++d) {
      const auto instance = type->createDeviceInstance(project.morlinProject().get(),
                                                       util::XmlString(("Pad " + std::to_string(d)).c_str()));
      project.addDevice(canvo::project::Device::create(instance, &project));
      for (int v = 0; v < kVariants; ++v) {
        const std::string name = "V" + std::to_string(v);
        instance->addDynamicActorVariant(util::XmlString(name.c_str()),
                                         util::XmlString("TYK GmbH Basic Addition"), false, true,
                                         util::XmlString(), util::XmlString(), 5, nullptr);
        if (!first) {
          first = project.morlinProject()->actorVariantRegistry()->getAVD(
              subprogram, unit, util::XmlString(name.c_str()), instance.get());
        }
      }
    }
  }
};

/// Paints into a picture made once: a fresh 32 MB picture per paint would time the system's
/// handing out of memory pages, which comes and goes, rather than the painting.
void paint(QTreeView& view) {
  static QPixmap pixmap;
  view.expandAll();
  if (pixmap.size() != view.viewport()->size()) {
    pixmap = QPixmap(view.viewport()->size());
  }
  view.viewport()->render(&pixmap);
}

void BM_LibraryRefreshAndPaint(benchmark::State& state) {
  Palette palette;
  canvo::componentlibrary::Library* const library = palette.model->componentLibrary();
  QTreeView view;
  view.setModel(library);
  view.resize(400, 20000);
  // The first paint of a process loads fonts and fills glyph caches, many times the cost of a
  // refresh: both models are timed after one untimed round.
  library->refresh();
  paint(view);
  for (auto _ : state) {
    library->refresh();
    paint(view);
  }
  state.counters["rows"] = library->rowCount();
  state.counters["ms_per_refresh"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibraryRefreshAndPaint)->Unit(benchmark::kMillisecond);

void BM_PlainModelFillAndPaint(benchmark::State& state) {
  QStandardItemModel model;
  QTreeView view;
  view.setModel(&model);
  view.resize(400, 20000);
  const auto fill = [&model] {
    model.clear();
    model.setColumnCount(1);
    for (int d = 0; d < kDevices; ++d) {
      QStandardItem* const device = new QStandardItem(QString("Pad %1").arg(d));
      for (int v = 0; v < kVariants; ++v) {
        device->appendRow(
            {new QStandardItem(QString("V%1").arg(v)), new QStandardItem("5"), new QStandardItem("0")});
      }
      model.appendRow(device);
    }
  };
  fill();
  paint(view);
  for (auto _ : state) {
    fill();
    paint(view);
  }
  state.counters["ms_per_refresh"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainModelFillAndPaint)->Unit(benchmark::kMillisecond);

void BM_BlockAddedAndDeviceRedrawn(benchmark::State& state) {
  Palette palette;
  QTreeView view;
  view.setModel(palette.model->componentLibrary());
  view.resize(400, 2000);
  view.expandAll();
  const auto& v = palette.first;
  for (auto _ : state) {
    const auto block = palette.model->addActorItem(v->actorTypeId(), QPointF(60, 60), QSize(-1, -1),
                                                   v->deviceInstance(), v->id(), false);
    QPixmap pixmap(view.viewport()->size());
    view.viewport()->render(&pixmap);
    state.PauseTiming();
    palette.model->removeActorItem(block);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["ms_per_block"] =
      benchmark::Counter(1e-3 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BlockAddedAndDeviceRedrawn)->Unit(benchmark::kMillisecond);

} // namespace
