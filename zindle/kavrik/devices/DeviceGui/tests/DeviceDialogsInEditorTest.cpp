// The camera, joystick and I/O box dialogs as the editor makes them for a device of a project,
// with the real run-time devices (scripted cameras, a folder of FIFOs for joysticks): every write a
// dialog makes is one undo step that undoes and redoes to snapshots of the device's variables.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "PeripheralSetups.h"
#include "canvo/project/DialogWrapper.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace {

using tyk::core::variant::Variant;

class DeviceDialogsInEditorTest : public editortest::DeviceFixture {
protected:
  /// The device's dialog as the editor makes it (hidden until shown).
  QWidget* open(const std::string& typeId) {
    addDevice(typeId);
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    EXPECT_TRUE(wrapper);
    return wrapper ? wrapper->deviceDialog() : nullptr;
  }

  std::string snapshot(const std::vector<const char*>& config, const std::vector<const char*>& state) const {
    std::string text;
    for (const char* name : config) {
      text += std::string(name) + "=" + device->readConfigVariable(name).toString() + ";";
    }
    for (const char* name : state) {
      text += std::string(name) + "=" + device->readStateVariable(name).toString() + ";";
    }
    return text;
  }

  /// Runs the action and checks that it made one undo step per write, which undo to the snapshot
  /// before and redo to the one after.
  void expectUndoable(const std::function<void()>& action, int steps, const std::vector<const char*>& config,
                      const std::vector<const char*>& state, const char* what) {
    const std::string before = snapshot(config, state);
    const int count = stack()->count();
    action();
    const std::string after = snapshot(config, state);
    ASSERT_EQ(stack()->count() - count, steps) << what;
    EXPECT_NE(before, after) << what;
    for (int i = 0; i < steps; ++i) {
      stack()->undo();
    }
    EXPECT_EQ(snapshot(config, state), before) << what << ": undo";
    for (int i = 0; i < steps; ++i) {
      stack()->redo();
    }
    EXPECT_EQ(snapshot(config, state), after) << what << ": redo";
  }
};

TEST_F(DeviceDialogsInEditorTest, JoystickPickIsOneUndoStepAndOpeningWritesNothing) {
  devicedialogtest::JoystickFolder folder;
  ASSERT_TRUE(folder.ready());

  QWidget* const dialog = open("TYK GmbH Joystick");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(stack()->count(), 0) << "opening the dialog writes nothing";
  QComboBox* const choice = dialog->findChild<QComboBox*>("deviceSelector");
  ASSERT_TRUE(choice);
  EXPECT_TRUE(QTest::qWaitFor([&] { return choice->count() == 2; }, 1500));
  dialog->window()->show();
  expectUndoable([&] { QTest::keyClick(choice, Qt::Key_Down); }, 1, {"name"}, {}, "pick");
  EXPECT_EQ(device->readConfigVariable("name").toString(), folder.joystick());

  dialog->window()->close();
}

TEST_F(DeviceDialogsInEditorTest, CameraConnectAndFormatWritesAreUndoSteps) {
  devicedialogtest::installDeskAndDoorCameras();
  QWidget* const dialog = open("TYK GmbH Local Camera");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(stack()->count(), 0);
  dialog->window()->show();
  QComboBox* const cameras = dialog->findChild<QComboBox*>("deviceSelector");
  ASSERT_EQ(cameras->count(), 3);
  QTest::keyClick(cameras, Qt::Key_Down);
  EXPECT_EQ(stack()->count(), 0) << "picking a camera writes nothing yet";
  // The camera and its position: one undo step each.
  expectUndoable([&] { QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton); },
                 2, {"selectedCamera"}, {"cameraIndex"}, "connect");
  EXPECT_EQ(device->readConfigVariable("selectedCamera").toString(), "Desk");
  QComboBox* const formats = dialog->findChild<QComboBox*>("resolutionSelector");
  ASSERT_TRUE(QTest::qWaitFor([&] { return formats->isEnabled() && formats->count() == 2; }, 5000));
  ASSERT_EQ(formats->currentIndex(), 0);
  expectUndoable([&] { QTest::keyClick(formats, Qt::Key_Down); }, 1, {"selectedResolution"}, {}, "format");
  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return cameras->isEnabled(); }, 5000)) << "disconnected";
  dialog->window()->close();
  tyk::camera::ScriptedCamera::removeAll();
}

TEST_F(DeviceDialogsInEditorTest, BoxPortChangeIsOneUndoStep) {
  QWidget* const dialog = open("TYK GmbH Norvik Zumio");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(stack()->count(), 0);
  dialog->window()->show();
  QComboBox* const ports = dialog->findChild<QComboBox*>("portSelector");
  expectUndoable([&] { QTest::keyClick(ports, Qt::Key_Down); }, 1, {"portName"}, {}, "port");
  EXPECT_EQ(device->readConfigVariable("portName").toString(), "/dev/ttyUSB0");
}

// Looking changes nothing: every shipped device type's dialog, made as the editor makes it for a
// fresh project's device, shown, moved and closed, leaves no undo step and the project's content
// unchanged; so does the robot's World window opened from its tool bar.
std::vector<std::string> shippedDeviceTypes() {
  std::vector<std::string> types;
  const auto& devices = *morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto it = devices.getByXmlIdBegin(); it != devices.getByXmlIdEnd(); ++it) {
    // The test device types of the fixture are described in a temporary folder of their own.
    const std::string id = it->first.toStdString();
    if (id != "Generic" && id.rfind("Test ", 0) != 0) {
      types.push_back(id);
    }
  }
  return types;
}

class DeviceDialogLooksTest : public editortest::DeviceFixture,
                              public ::testing::WithParamInterface<std::string> {
protected:
  void expectUnchanged(const char* what) {
    EXPECT_EQ(stack()->count(), 0) << what << ": "
                                   << (stack()->count() ? stack()->text(0).toStdString() : "");
    EXPECT_FALSE(project->isContentModified()) << what;
  }
  /// Shows the window, moves it and closes it, checking after each.
  void lookAt(QWidget* window) {
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
    QApplication::processEvents();
    QApplication::processEvents();
    expectUnchanged("opening");
    window->move(window->pos() + QPoint(40, 30));
    QApplication::processEvents();
    expectUnchanged("moving");
    window->close();
    QApplication::processEvents();
    expectUnchanged("closing");
  }
};

TEST_P(DeviceDialogLooksTest, OpeningMovingAndClosingChangesNothing) {
  addDevice(GetParam());
  ASSERT_TRUE(device);
  stack()->clear();
  if (QWidget* const dialog = device->widget("dialog", true)) {
    lookAt(dialog->window());
  }
  QWidget* const bar = device->widget("toolbar", true);
  QToolButton* const world = bar ? bar->findChild<QToolButton*>("TYK GmbH Rovalo WorldButton") : nullptr;
  if (world) {
    world->click();
    QWidget* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == QStringLiteral("Robot world")) {
              shown = top;
            }
          }
          return shown != nullptr;
        },
        5000))
        << "the World window opens";
    lookAt(shown);
  }
  expectUnchanged("at the end");
}

INSTANTIATE_TEST_SUITE_P(Shipped, DeviceDialogLooksTest, ::testing::ValuesIn(shippedDeviceTypes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (const char c : info.param) {
                             if (std::isalnum(static_cast<unsigned char>(c))) {
                               name += c;
                             }
                           }
                           return name;
                         });

} // namespace
