#ifndef CANVO_TESTS_PROJECT_DEVICEFIXTURE_H
#define CANVO_TESTS_PROJECT_DEVICEFIXTURE_H

#include <memory>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/project/Device.h"
#include "canvo/project/Project.h"

class QUndoStack;

namespace editortest {

/// A new project with a device of the test device types "Test Recorder" or "Test Threaded",
/// described once per process in a temporary folder with the run-time test library and the GUI
/// test library: input "speed", output "command", state variable "count" and configuration
/// variable "port" (int16 each, "port" starting at 7).
class DeviceFixture : public ::testing::Test {
protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  /// A device of the type added through the project (one undo entry, cleared here).
  canvo::project::DevicePtr addDevice(const std::string& typeId);
  /// Starts the whole project and waits until it runs; false when it does not within 5 s.
  bool startRun();
  /// Stops the run and waits until the project is edited again.
  bool endRun();
  /// The texts of the undo stack's entries, in order.
  std::vector<std::string> undoTexts() const;
  QUndoStack* stack() const;

  std::unique_ptr<canvo::project::Project> project;
  canvo::project::DevicePtr device;
};

} // namespace editortest

#endif
