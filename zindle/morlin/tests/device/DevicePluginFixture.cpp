/*
 * Gives each test a project and a loaded values catalogue, and builds device types directly in
 * memory instead of reading them from description files. A type made here goes to instance(), and
 * the resulting device is then driven through exec() and journal(), which reach the plug-in device
 * by direct commands. The folder of the test library is registered once for the whole test
 * program, before the first test runs.
 */
#include "DevicePluginFixture.h"

#include "morlin/device/connection/Connection.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/pluginloader/PluginLoader.h"

namespace devicetest {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceType;
using morlin::device::model::DeviceTypePtr;
using tyk::core::variant::Variant;

boost::filesystem::path pluginFolder() { return DEVICE_TEST_PLUGINS; }

namespace {

class PluginFolderEnvironment : public ::testing::Environment {
public:
  // GoogleTest runs this once before the first test and deletes the environment itself, so the
  // object must not be deleted elsewhere.
  void SetUp() override { util::PluginLoader::singleton().addGlobalSearchPath(pluginFolder()); }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new PluginFolderEnvironment);

} // namespace

void DevicePluginFixture::SetUp() {
  // Must come before makeType(), which asks the type registry for "int16".
  modeltest::loadCatalogue("catalogue/values.xml");
  project = morlin::model::Project::create();
}

void DevicePluginFixture::TearDown() { project.reset(); }

DeviceTypePtr DevicePluginFixture::makeType(const std::string& id, const std::string& library,
                                            const boost::filesystem::path& folder) {
  const DeviceTypePtr type = DeviceType::create(util::XmlString(id), folder, "device.xml");
  type->setTopLevel(true);
  const boost::shared_ptr<util::PluginInfo> info = util::PluginInfo::create(folder, nullptr, "dev", {});
  // With an empty name the type still gets a plug-in info object, but one without a "simulation"
  // entry.
  if (!library.empty()) {
    info->setPluginLibraryName(util::XmlString("simulation"), util::XmlString(library));
  }
  type->setPluginInfo(info);
  const morlin::model::TypePtr int16 =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString("int16"));
  type->addInputType(int16, "speed");
  type->addOutputType(int16, "command");
  type->addStateVarType(int16, "count");
  type->addConfigVarType(int16, "port");
  return type;
}

DeviceTypePtr DevicePluginFixture::testType(const std::string& id) const {
  return makeType(id, "device_test_plugins", folder.path());
}

DeviceInstancePtr DevicePluginFixture::instance(const DeviceTypePtr& type, const std::string& name) {
  // The instance receives the project as a raw pointer, so it has to be gone before TearDown()
  // resets the project; instances local to a test body are.
  return DeviceInstance::create(type, project.get(), util::XmlString(name), nullptr);
}

Variant DevicePluginFixture::exec(const DeviceInstancePtr& device, const std::string& command,
                                  const Variant& argument) {
  return device->simulationDirectExec(Variant::fromStdString(command), argument);
}

std::string DevicePluginFixture::journal(const DeviceInstancePtr& device) {
  return exec(device, "journal").toString();
}

} // namespace devicetest
