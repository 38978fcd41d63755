/*
 * Lets one thread ask a device for its name arrays and look names up while the main thread adds,
 * renames and removes dynamic variables. The thread runs until `done` is set, and after the join
 * the device must list no inputs.
 */
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"

namespace {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;

class DeviceInstanceStressTest : public modeltest::ValuesCatalogueTest {};

TEST_F(DeviceInstanceStressTest, PlugInThreadsReadTheNameArraysWhileTheyAreReplaced) {
  const morlin::model::ProjectPtr project = morlin::model::Project::create();
  const DeviceInstancePtr device = DeviceInstance::create({}, project.get(), util::XmlString("D"), nullptr);
  plugin::simulation::DeviceCallback& callback = *device;
  std::atomic<bool> done{false};
  std::atomic<long> seen{0};

  // A plug-in thread: asks for the arrays and looks names up, as plug-ins do at any time.
  std::thread plugin([&] {
    while (!done.load()) {
      char** names = nullptr;
      int count = 0;
      callback.getInputs(&names, &count);
      char** types = nullptr;
      callback.getActorVariants(&names, &types, &count);
      if (callback.hasInput("x") || callback.hasOutput("y")) {
        ++seen;
      }
    }
  });
  // Each round removes both variables again, so the next can add "x" and "y" afresh and the final
  // input count is 0.
  for (int round = 0; round < 300; ++round) {
    device->addDynamicVariable("x", util::XmlString("float"), DeviceInstance::INPUT);
    device->addDynamicVariable("y", util::XmlString("int16"), DeviceInstance::OUTPUT);
    device->renameDynamicVariable("x", "z", DeviceInstance::INPUT, nullptr, nullptr);
    device->removeDynamicVariable("z", DeviceInstance::INPUT);
    device->removeDynamicVariable("y", DeviceInstance::OUTPUT);
  }
  // Must come before join(), or the reading loop would not end.
  done = true;
  plugin.join();

  int count = -1;
  char** names = nullptr;
  callback.getInputs(&names, &count);
  EXPECT_EQ(0, count);
  // How often a lookup hits depends on scheduling, so no minimum is demanded.
  EXPECT_GE(seen.load(), 0);
}

} // namespace
