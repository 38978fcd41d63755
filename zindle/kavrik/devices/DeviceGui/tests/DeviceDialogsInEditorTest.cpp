// The camera, joystick and I/O box dialogs as the editor makes them for a device of a project,
// with the real run-time devices (scripted cameras, a folder of FIFOs for joysticks): every write a
// dialog makes is one undo step that undoes and redoes to snapshots of the device's variables.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "canvo/project/DialogWrapper.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/joystick/Io.h"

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
  char pattern[] = "/tmp/joystick_editor_XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string folder = pattern;
  ASSERT_EQ(::mkfifo((folder + "/js0").c_str(), 0600), 0);
  const auto before = tyk::joystick::Io::install(std::make_shared<tyk::joystick::LinuxIo>(folder));

  QWidget* const dialog = open("TYK GmbH Joystick");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(stack()->count(), 0) << "opening the dialog writes nothing";
  QComboBox* const choice = dialog->findChild<QComboBox*>("deviceSelector");
  ASSERT_TRUE(choice);
  EXPECT_TRUE(QTest::qWaitFor([&] { return choice->count() == 2; }, 1500));
  dialog->window()->show();
  expectUndoable([&] { QTest::keyClick(choice, Qt::Key_Down); }, 1, {"name"}, {}, "pick");
  EXPECT_EQ(device->readConfigVariable("name").toString(), folder + "/js0");

  dialog->window()->close();
  tyk::joystick::Io::install(before);
  ::unlink((folder + "/js0").c_str());
  ::rmdir(folder.c_str());
}

TEST_F(DeviceDialogsInEditorTest, CameraConnectAndFormatWritesAreUndoSteps) {
  tyk::camera::ScriptedCamera::removeAll();
  tyk::camera::Format large, small;
  large.width = 640;
  large.height = 480;
  large.pixelFormat = "BGR3";
  small.width = 320;
  small.height = 240;
  small.pixelFormat = "BGR3";
  for (const char* name : {"Desk", "Door"}) {
    tyk::camera::ScriptedCamera::add(
        std::make_shared<tyk::camera::ScriptedCamera>(name, std::vector<tyk::camera::Format>{large, small}));
  }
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

} // namespace
