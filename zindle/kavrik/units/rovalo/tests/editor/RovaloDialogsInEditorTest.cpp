// The robot block dialogs on the editor's own bridges: a block of the robot device in a project's
// diagram, its item as the dialog's editor callback and the unit GUI delegate between dialog and
// block. Every edit made with keys or clicks is one undo step that undo and redo take back and
// bring again (checked against the saved project), model changes reach the dialog at once, and a
// connection drawn to "accel" and removed through the editor's commands locks and frees the field.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest/QTest>

#include <memory>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "Camera.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"
#include "canvo/sdf/model/actions/AddNet.h"
#include "canvo/sdf/model/actions/RemoveNet.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinder.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Motor.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/MotorDebug.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Omnidrive.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/PositionSelector.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
// Last: its namespace morlin::sdf::plugin would hide the contract's for headers after it.
#include "morlin/sdf/plugin/UnitDelegateImpl.h"

namespace {

using canvo::sdf::model::ActorItemPtr;
using canvo::sdf::model::ModelIndex;
using canvo::sdf::model::ModelItemPtr;
using tyk::core::variant::Variant;
using tyk::qt::gui::widgets::LabeledSpinBox;
namespace dialog = kavrik::units::rovalo::dialog;
namespace act = canvo::sdf::model::actions;

/// One step up with the arrow key: one value change, so one edit.
void stepUp(QAbstractSpinBox* box) {
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
}

/// A project with the robot device and its blocks placed in the main subprogram's diagram.
class RobotDiagram : public ::testing::Test {
public:
  void SetUp() override {
    project.createPlainProject();
    model = project.getModelController(subprogram());
    ASSERT_TRUE(model);
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
        util::XmlString("TYK GmbH Rovalo"));
    ASSERT_TRUE(type);
    robot = project.addDevice(type->getId());
    ASSERT_TRUE(robot);
    project.undoStack()->clear();
  }

  boost::shared_ptr<morlin::sdf::Model> subprogram() const { return *project.morlinProject()->getSDFModelsBegin(); }

  ActorItemPtr addBlock(const char* type, const char* variant, const QPointF& position = QPointF(60, 60)) {
    const auto typeId = morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString(type));
    morlin::device::model::DeviceInstance* device = robot->deviceInstance().get();
    const auto found = project.morlinProject()->actorVariantRegistry()->getAVD(subprogram(), typeId,
                                                                               util::XmlString(variant), device);
    EXPECT_TRUE(found) << type;
    if (!found) {
      return ActorItemPtr();
    }
    const ActorItemPtr block = model->addActorItem(typeId, position, QSize(-1, -1), device, found->id(), false);
    project.undoStack()->clear();
    return block;
  }

  /// The dialog on the editor's bridges, as the block dialog host makes it.
  template <class Dialog> std::unique_ptr<Dialog> open(const ActorItemPtr& block) {
    delegates.emplace_back(new morlin::sdf::plugin::UnitDelegateImpl(block->getActor()));
    delegates.back()->setGuiCallback(block.get());
    std::unique_ptr<Dialog> made(new Dialog(*delegates.back()));
    made->translate();
    made->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get(), 5000));
    return made;
  }

  Variant input(const ActorItemPtr& block, const char* name) const {
    return block->getActor()->getInConnector(name)->read();
  }

  /// Undo and redo of the newest step give back the saved projects before and after it.
  void undoAndRedo(const QByteArray& before, const QByteArray& after) {
    project.undoStack()->undo();
    EXPECT_EQ(project.saveToMem(), before) << "undo restores the project";
    project.undoStack()->redo();
    EXPECT_EQ(project.saveToMem(), after) << "redo makes the edit again";
  }

  canvo::project::Project project;
  canvo::sdf::model::ModelPtr model;
  canvo::project::DevicePtr robot;
  // Declared after the project: dialogs (test locals) go first, then the delegates, then the project.
  std::vector<std::unique_ptr<morlin::sdf::plugin::UnitDelegateImpl>> delegates;
};

TEST_F(RobotDiagram, OmnidriveChoiceIsOneUndoStepAndUndoShowsTheOldChoice) {
  const ActorItemPtr block = addBlock("TYK GmbH Rovalo Omnidrive", "Omnidrive");
  ASSERT_TRUE(block);
  auto made = open<dialog::Omnidrive>(block);
  QComboBox* box = made->findChild<QComboBox*>("typeBox");
  ASSERT_EQ(box->currentText(), "Rovalo 2") << "the block's default";
  EXPECT_EQ(project.undoStack()->count(), 0) << "opening writes nothing";
  const QByteArray before = project.saveToMem();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(project.undoStack()->count(), 1);
  EXPECT_TRUE(project.undoStack()->text(0).startsWith("Set value of \"type\" to \"3\""))
      << project.undoStack()->text(0).toStdString();
  EXPECT_EQ(input(block, "type").toInt(), 3);
  const QByteArray after = project.saveToMem();
  project.undoStack()->undo();
  EXPECT_EQ(project.saveToMem(), before);
  EXPECT_EQ(box->currentText(), "Rovalo 2") << "the model change reaches the dialog";
  project.undoStack()->redo();
  EXPECT_EQ(project.saveToMem(), after);
  EXPECT_EQ(box->currentText(), "Rovalo 3");
  EXPECT_EQ(project.undoStack()->count(), 1) << "undo and redo write nothing back";
}

TEST_F(RobotDiagram, MotorEditsAreOneUndoStepEachAndAConnectionAtAccelLocksTheField) {
  const ActorItemPtr motor = addBlock("TYK GmbH Rovalo Motor", "Motor");
  const ActorItemPtr northstar = addBlock("TYK GmbH Rovalo Northstar", "Northstar", QPointF(-200, 60));
  ASSERT_TRUE(motor && northstar);
  auto made = open<dialog::Motor>(motor);
  LabeledSpinBox* accel = made->findChild<LabeledSpinBox*>("accel");
  LabeledSpinBox* kp = made->findChild<LabeledSpinBox*>("kp");
  QCheckBox* defaults = made->findChild<QCheckBox*>("useControllerDefaults");
  ASSERT_TRUE(accel && kp && defaults);
  EXPECT_EQ(accel->value(), 100);
  EXPECT_TRUE(defaults->isChecked());

  QByteArray before = project.saveToMem();
  stepUp(kp->spinbox());
  ASSERT_EQ(project.undoStack()->count(), 1);
  EXPECT_EQ(input(motor, "kp").toInt(), 1);
  undoAndRedo(before, project.saveToMem());

  before = project.saveToMem();
  QTest::mouseClick(defaults, Qt::LeftButton, Qt::NoModifier, QPoint(5, defaults->height() / 2));
  ASSERT_EQ(project.undoStack()->count(), 2);
  EXPECT_FALSE(input(motor, "useControllerDefaults").toBool());
  undoAndRedo(before, project.saveToMem());

  accel->spinbox()->setFocus();
  QTest::keyClick(accel->spinbox(), Qt::Key_Down);
  ASSERT_EQ(project.undoStack()->count(), 3) << "one spin box step, one undo step";
  EXPECT_EQ(input(motor, "accel").toInt(), 99);

  EXPECT_TRUE(accel->widget()->isEnabled());
  model->pushUndoAction(new act::AddNet(model.get(), model->item(northstar->getOutConnector("spots")),
                                        model->item(motor->getInConnector("accel"))));
  EXPECT_FALSE(accel->widget()->isEnabled()) << "a connection ends at accel";
  EXPECT_TRUE(kp->widget()->isEnabled());
  EXPECT_TRUE(defaults->isEnabled());
  project.undoStack()->undo();
  EXPECT_TRUE(accel->widget()->isEnabled()) << "the connection is gone";
  project.undoStack()->redo();
  EXPECT_FALSE(accel->widget()->isEnabled());
}

TEST_F(RobotDiagram, TheOtherEditorsWriteOneUndoStepEach) {
  const ActorItemPtr selector = addBlock("TYK GmbH Rovalo Arm Position Selector", "Arm Position Selector");
  const ActorItemPtr debug = addBlock("TYK GmbH Rovalo Motor Debug", "Motor Debug", QPointF(200, 60));
  const ActorItemPtr laser = addBlock("TYK GmbH Rovalo Laser Rangefinder", "Laser Rangefinder", QPointF(340, 60));
  ASSERT_TRUE(selector && debug && laser);

  auto positions = open<dialog::PositionSelector>(selector);
  QByteArray before = project.saveToMem();
  auto* axis3 = static_cast<QDoubleSpinBox*>(positions->axes()[3]->widget());
  stepUp(axis3);
  ASSERT_EQ(project.undoStack()->count(), 1);
  EXPECT_FLOAT_EQ(input(selector, "axis3_delta").toFloat(), 2.0f);
  EXPECT_FLOAT_EQ(input(selector, "axis2_delta").toFloat(), 1.0f);
  undoAndRedo(before, project.saveToMem());
  project.undoStack()->undo();
  EXPECT_DOUBLE_EQ(axis3->value(), 1.0) << "registered, so the undone value is shown";
  project.undoStack()->redo();

  // The motor debug dialog writes a state variable: the block takes it. The editor's state-variable
  // items record no undo step for a write (they keep no edit of their own), so none is counted.
  auto motors = open<dialog::MotorDebug>(debug);
  LabeledSpinBox* motor = motors->findChild<LabeledSpinBox*>("motorSpinBox");
  EXPECT_EQ(motor->value(), 1);
  stepUp(motor->spinbox());
  EXPECT_EQ(debug->getActor()->getStateVariable("motor")->read().toInt(), 1);
  EXPECT_EQ(motor->value(), 2);

  auto scans = open<dialog::LaserRangeFinder>(laser);
  QSpinBox* glare = scans->findChild<QSpinBox*>("glare_intensity_spinbox");
  before = project.saveToMem();
  stepUp(glare);
  ASSERT_EQ(project.undoStack()->count(), 2);
  EXPECT_EQ(input(laser, "glare_intensity").toInt(), 2);
  undoAndRedo(before, project.saveToMem());
}

TEST_F(RobotDiagram, StateValuesSurviveSavingAndReopening) {
  const ActorItemPtr motor = addBlock("TYK GmbH Rovalo Motor", "Motor");
  const ActorItemPtr debug = addBlock("TYK GmbH Rovalo Motor Debug", "Motor Debug", QPointF(200, 60));
  ASSERT_TRUE(motor && debug);
  motor->getActor()->getStateVariable("address")->write(Variant(2));
  // The motor debug dialog writes its state variable into the block.
  auto motors = open<dialog::MotorDebug>(debug);
  stepUp(motors->findChild<LabeledSpinBox*>("motorSpinBox")->spinbox());
  ASSERT_EQ(debug->getActor()->getStateVariable("motor")->read().toInt(), 1);

  QTemporaryDir folder;
  const QString path = folder.filePath("state.vtp2");
  ASSERT_TRUE(project.saveAs(QFileInfo(path)));
  canvo::project::Project reopened;
  ASSERT_TRUE(reopened.createExistingProject(QFileInfo(path)));
  const auto graph = (*reopened.morlinProject()->getSDFModelsBegin())->getSDFGraph();
  const auto readMotor = graph->getActorByName(motor->getActor()->getName());
  const auto readDebug = graph->getActorByName(debug->getActor()->getName());
  ASSERT_TRUE(readMotor && readDebug);
  EXPECT_EQ(readMotor->getStateVariable("address")->read().toInt(), 2);
  EXPECT_EQ(readDebug->getStateVariable("motor")->read().toInt(), 1);
}

} // namespace
