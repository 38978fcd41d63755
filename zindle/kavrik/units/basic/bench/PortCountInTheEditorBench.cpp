// A port-count choice in the editor: the addition block's dialog, made by its GUI plug-in library
// for a block of a real diagram, switches between 2 and all 10 summands; each choice is one
// transaction of ten "visible" flags recorded as one undo step "Change number of inputs". Its limit
// is shown as "limit_ms" beside its time.
#include <QSpinBox>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace {

void BM_PortCountChangeOfTenPortsWithItsUndoStep(benchmark::State& state) {
  canvo::project::Project project;
  project.createPlainProject();
  const auto subprogram = *project.morlinProject()->getSDFModelsBegin();
  const auto model = project.getModelController(subprogram);
  auto* const device = project.devices().front()->deviceInstance().get();
  const auto type =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  const auto variant = project.morlinProject()->actorVariantRegistry()->getAVD(
      subprogram, type, util::XmlString("Addition"), device);
  if (!variant) {
    state.SkipWithError("no addition block");
    return;
  }
  const auto block = model->addActorItem(type, QPointF(60, 60), QSize(-1, -1), device, variant->id(), false);
  QWidget* const dialog = block->widget("dialog", true);
  QSpinBox* const count = dialog ? dialog->findChild<QSpinBox*>() : nullptr;
  if (!count || count->maximum() != 10) {
    state.SkipWithError("no port-count dialog of ten ports");
    return;
  }
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  int value = count->value();
  for (auto _ : state) {
    value = value == 10 ? 2 : 10;
    count->setValue(value);
    state.PauseTiming();
    if (stack.count() != 1 || stack.text(0) != QLatin1String("Change number of inputs")) {
      state.SkipWithError("the choice was not one undo step");
      break;
    }
    stack.clear();
    state.ResumeTiming();
  }
  state.counters["limit_ms"] = 5;
}
BENCHMARK(BM_PortCountChangeOfTenPortsWithItsUndoStep)->Unit(benchmark::kMillisecond);

} // namespace
