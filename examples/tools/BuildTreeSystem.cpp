/*
 * Starts the framework's process-wide registries from the folders of one installation in the
 * constructor and shuts them down in the destructor, so the object's lifetime is the library's.
 */
#include "BuildTreeSystem.h"

#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/cv/Init.h"
#include "tyk/navigation/Navigation.h"

namespace examples {

BuildTreeSystem::BuildTreeSystem(const boost::filesystem::path& installation) {
  morlin::singletons_init(nullptr, "UTF-8");
  util::PluginLoader::singleton().addGlobalSearchPath(installation / "bin");
  tyk::cv::init();
  tyk::navigation::init();
  _serializer.reset(new util::XmlSerializer);
  util::XmlSerializer::addGlobalEntityResolverSearchPath(installation / "schema");
  morlin::model::TypeRegistry::loadTypes(installation / "config" / "types.xml");
  morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(installation / "units");
  morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(installation / "devices");
}

BuildTreeSystem::~BuildTreeSystem() {
  // Released by hand because a member is otherwise destroyed only after the destructor's body,
  // when the library would already be shut down.
  _serializer.reset();
  morlin::singletons_done();
}

} // namespace examples
