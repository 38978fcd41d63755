// The robot-arm and fleet dialogs and the program-start block's dialog in the editor: the device
// dialogs as the editor makes them from their libraries, the block dialog on the editor's own
// bridges (the block's item as editor callback, the unit GUI delegate). Every write made with keys
// or clicks is one undo step that undo and redo take back and bring again, checked against the
// saved project; opening a dialog or filling the program list writes nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest/QTest>

#include <memory>

#include <gtest/gtest.h>

#include "CobottaStart.h"
#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace {

using canvo::sdf::model::ActorItemPtr;
using tyk::core::variant::Variant;

class GatewayEditorTest : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    model = project.getModelController(subprogram());
    ASSERT_TRUE(model);
  }

  boost::shared_ptr<morlin::sdf::Model> subprogram() const { return *project.morlinProject()->getSDFModelsBegin(); }

  canvo::project::DevicePtr addDevice(const char* typeId) {
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    EXPECT_TRUE(type) << typeId;
    if (!type) {
      return canvo::project::DevicePtr();
    }
    const canvo::project::DevicePtr device = project.addDevice(type->getId());
    project.undoStack()->clear();
    return device;
  }

  /// The device's dialog as the editor makes it from the dialog library.
  QWidget* deviceDialog(const canvo::project::DevicePtr& device) {
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    EXPECT_TRUE(wrapper);
    return wrapper ? wrapper->deviceDialog() : nullptr;
  }

  ActorItemPtr addBlock(const canvo::project::DevicePtr& device, const char* type, const char* variant) {
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    morlin::device::model::DeviceInstance* instance = device->deviceInstance().get();
    const auto found = project.morlinProject()->actorVariantRegistry()->getAVD(subprogram(), typeId,
                                                                               util::XmlString(variant), instance);
    EXPECT_TRUE(found) << type;
    if (!found) {
      return ActorItemPtr();
    }
    const ActorItemPtr block = model->addActorItem(typeId, QPointF(60, 60), QSize(-1, -1), instance, found->id(), false);
    project.undoStack()->clear();
    return block;
  }

  /// Runs the edit and checks that it made one undo step which undo and redo take back and bring
  /// again, compared with the saved project; `changes`: whether the edit changes the project (a
  /// value written again does not).
  void expectOneUndoStep(const std::function<void()>& edit, const char* what, bool changes = true) {
    const QByteArray before = project.saveToMem();
    const int count = project.undoStack()->count();
    edit();
    const QByteArray after = project.saveToMem();
    ASSERT_EQ(project.undoStack()->count(), count + 1) << what;
    EXPECT_EQ(before != after, changes) << what;
    project.undoStack()->undo();
    EXPECT_EQ(project.saveToMem(), before) << what << ": undo";
    project.undoStack()->redo();
    EXPECT_EQ(project.saveToMem(), after) << what << ": redo";
  }

  canvo::project::Project project;
  canvo::sdf::model::ModelPtr model;
  std::vector<std::unique_ptr<morlin::sdf::plugin::UnitDelegateImpl>> delegates;
};

struct GatewayCase {
  const char* name;
  const char* typeId;
};

class GatewayAddressInEditorTest : public GatewayEditorTest, public ::testing::WithParamInterface<GatewayCase> {};

TEST_P(GatewayAddressInEditorTest, EveryFinishedAddressIsOneUndoStep) {
  const canvo::project::DevicePtr device = addDevice(GetParam().typeId);
  ASSERT_TRUE(device);
  QWidget* const dialog = deviceDialog(device);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  auto* const address = dialog->findChild<QLineEdit*>("address");
  ASSERT_TRUE(address);
  EXPECT_EQ(address->text(), "127.0.0.1");
  expectOneUndoStep(
      [&] {
        address->selectAll();
        QTest::keyClicks(address, "10.1.2.3");
        QTest::keyClick(address, Qt::Key_Return);
      },
      "new address");
  EXPECT_EQ(device->readConfigVariable("ipAddress").toString(), "10.1.2.3");
}

const GatewayCase gatewayCases[] = {{"Cobotta", "TYK GmbH Cobotta"}, {"Factory", "TYK GmbH Factory"}};

INSTANTIATE_TEST_SUITE_P(Gateways, GatewayAddressInEditorTest, ::testing::ValuesIn(gatewayCases),
                         [](const ::testing::TestParamInfo<GatewayCase>& info) { return info.param.name; });

TEST_F(GatewayEditorTest, APickedProgramIsOneUndoStepAndTheListFillsWithoutOne) {
  const canvo::project::DevicePtr arm = addDevice("TYK GmbH Cobotta");
  ASSERT_TRUE(arm);
  arm->deviceInstance()->writeConfigVariable("cobotta_programlist", Variant(std::string(";pick;;place;")));
  project.undoStack()->clear();
  const ActorItemPtr block = addBlock(arm, "TYK GmbH Cobotta Start", "Start");
  ASSERT_TRUE(block);
  delegates.emplace_back(new morlin::sdf::plugin::UnitDelegateImpl(block->getActor()));
  delegates.back()->setGuiCallback(block.get());
  kavrik::units::cobotta::dialog::CobottaStart dialog(*delegates.back());
  dialog.translate();
  auto* const choice = dialog.findChild<QComboBox*>("programs");
  ASSERT_EQ(choice->count(), 2);
  QTest::mouseClick(dialog.findChild<QPushButton*>("updateButton"), Qt::LeftButton);
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening and filling write nothing";
  expectOneUndoStep([&] { choice->activated(1); }, "pick");
  EXPECT_EQ(block->getActor()->getInConnector("name")->read().toString(), "place");
  expectOneUndoStep([&] { choice->activated(1); }, "the shown entry picked again", false);
  EXPECT_EQ(block->getActor()->getInConnector("name")->read().toString(), "place");
}

} // namespace
