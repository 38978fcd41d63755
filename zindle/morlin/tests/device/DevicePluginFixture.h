#ifndef MORLIN_TESTS_DEVICE_DEVICEPLUGINFIXTURE_H
#define MORLIN_TESTS_DEVICE_DEVICEPLUGINFIXTURE_H

#include <string>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "../sdf/UnitTestSupport.h"
#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/Project.h"

namespace devicetest {

/// The folder holding the test device plug-in library "libdevice_test_plugins.so"; it is a global
/// plug-in search folder of every test that uses this fixture.
boost::filesystem::path pluginFolder();

/// Tests over device types served by the test device plug-in library, with the values catalogue
/// loaded. Every type has input "speed" (int16), output "command" (int16), state variable "count"
/// (int16) and configuration variable "port" (int16, initially 7).
class DevicePluginFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// A top-level type `id` whose description lies in `folder` (an empty path: a type embedded in a
  /// project file) and names `library` for the kind "simulation" (none when empty).
  static morlin::device::model::DeviceTypePtr makeType(const std::string& id, const std::string& library,
                                                       const boost::filesystem::path& folder);
  /// A type `id` of the test library, described in the temporary folder.
  morlin::device::model::DeviceTypePtr testType(const std::string& id) const;
  /// A new top-level instance of the type in the project (not added to it).
  morlin::device::model::DeviceInstancePtr instance(const morlin::device::model::DeviceTypePtr& type,
                                                    const std::string& name = "Device");

  /// The plug-in device's answer to a direct command; the instance must have a connection.
  static tyk::core::variant::Variant
  exec(const morlin::device::model::DeviceInstancePtr& device, const std::string& command,
       const tyk::core::variant::Variant& argument = tyk::core::variant::Variant());
  /// What the library's devices recorded since the last call, entries separated by "|".
  static std::string journal(const morlin::device::model::DeviceInstancePtr& device);

  unittest::TempFolder folder;
  morlin::model::ProjectPtr project;
};

} // namespace devicetest

#endif
