// Every block type that a shipped device offers, on a fresh project: its dialog opened as the
// diagram opens it (the unit dialog embedding the block's plug-in dialog, or the table of its
// variables), shown, moved and closed. Looking at a block changes nothing: no undo step, and the
// project's content not modified.
#include <QApplication>
#include <QPointer>
#include <QUndoStack>
#include <QtTest/QTest>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/ActorTypeInfo.h"

namespace blockdialogstest {
namespace {

using canvo::sdf::model::ActorItemPtr;
using morlin::device::model::DeviceTypeActorVariants;

/// One block type, with the first device type (by XML id) that offers it and the variant's name.
struct BlockCase {
  std::string type;
  std::string device;
  std::string variant;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.type << " (" << c.device << ")"; }

std::vector<BlockCase> offeredBlocks() {
  std::map<std::string, BlockCase> found;
  const auto& devices = *morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto device = devices.getByXmlIdBegin(); device != devices.getByXmlIdEnd(); ++device) {
    const DeviceTypeActorVariants& variants = device->second->actorVariants();
    for (auto it = variants.begin(); it != variants.end(); ++it) {
      const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(
          DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it)->actorTypeId());
      if (!type) {
        continue;
      }
      const std::string id = type->getXmlId().toStdString();
      if (!found.count(id)) {
        found[id] = {id, device->first.toStdString(),
                     DeviceTypeActorVariants::variantNameFromIterator(it).toStdString()};
      }
    }
  }
  std::vector<BlockCase> cases;
  for (const auto& entry : found) {
    cases.push_back(entry.second);
  }
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<BlockCase>& info) {
  std::string name;
  for (const char c : info.param.type) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    }
  }
  return name;
}

class BlockDialogsLeaveTheProjectTest : public modeltest::ModelFixture,
                                        public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockDialogsLeaveTheProjectTest, OpeningMovingAndClosingTheDialogChangesNothing) {
  const BlockCase& c = GetParam();
  morlin::device::model::DeviceInstance* device = generic();
  if (c.device != "Generic") {
    const auto type =
        morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(c.device));
    ASSERT_TRUE(type);
    const canvo::project::DevicePtr added = project.addDevice(type->getId());
    ASSERT_TRUE(added) << c.device;
    device = added->deviceInstance().get();
  }
  const auto id = typeId(c.type.c_str());
  const auto avd = project.morlinProject()->actorVariantRegistry()->getAVD(
      subprogram(), id, util::XmlString(c.variant), device);
  ASSERT_TRUE(avd) << c.variant;
  const ActorItemPtr block =
      model->addActorItem(id, QPointF(60, 60), QSize(-1, -1), device, avd->id(), false);
  ASSERT_TRUE(block);
  const canvo::sdf::schematic::ModelPtr scene = canvo::sdf::schematic::Model::create(model);
  QUndoStack& stack = *project.undoStack();
  stack.clear();
  ASSERT_FALSE(project.isContentModified());

  QPointer<canvo::sdf::unitdialog::UnitDialog> dialog =
      new canvo::sdf::unitdialog::UnitDialog(QStringLiteral("UnitDialog_1"), scene, block->index(), nullptr);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, 5000));
  // Whatever a dialog does once it is shown (timers of zero, queued calls) has happened.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(0, stack.count()) << "opening: " << (stack.count() ? stack.text(0).toStdString() : "");
  dialog->move(dialog->pos() + QPoint(40, 30));
  QApplication::processEvents();
  EXPECT_EQ(0, stack.count()) << "moving: " << (stack.count() ? stack.text(0).toStdString() : "");
  dialog->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000))
      << "the dialog deletes itself when closed";
  delete dialog;
  EXPECT_EQ(0, stack.count()) << "closing: " << (stack.count() ? stack.text(0).toStdString() : "");
  EXPECT_FALSE(project.isContentModified());
}

INSTANTIATE_TEST_SUITE_P(EveryOfferedBlock, BlockDialogsLeaveTheProjectTest,
                         ::testing::ValuesIn(offeredBlocks()), caseName);

} // namespace
} // namespace blockdialogstest
