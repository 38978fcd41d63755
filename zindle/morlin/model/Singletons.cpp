#include "morlin/model/Singletons.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/expr/model/Parser.h"
#include "morlin/gen/build/PlatformRegistry.h"
#include "morlin/gen/build/ToolChainRegistry.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tyk/core/Log.h"
#include "tyk/core/variant/Math.h"

namespace morlin {

namespace {

// The singletons live in function-local statics, destroyed at exit in the reverse order of their
// construction. Building the logs first makes them outlive everything else, so a registry, a
// plug-in or the catalogue that still logs while the program ends writes into a live log; building
// the catalogue and the registries before the XML library starts makes them go after whatever
// stops it at exit has run, and singletons_done() empties them before it stops it itself.
void constructSingletons() {
  tyk::core::Log::singleton();
  tessil::Log::singleton();
  model::TypeRegistry::singleton();
  sdf::ActorTypeRegistry::singleton();
  device::model::DeviceTypeRegistry::singleton();
  gen::build::PlatformRegistry::singleton();
  gen::build::ToolChainRegistry::singleton();
  util::PluginLoader::singleton();
  tyk::core::variant::Math::singleton();
}

} // namespace

void singletons_init(observer::Observer* observer, const char* encoding) {
  constructSingletons();
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize(XERCES_CPP_NAMESPACE::XMLUni::fgXercescDefaultLocale);
  util::XmlString::transcoder_init(encoding);
  sdf::ActorTypeRegistry::singleton()->init();
  if (observer) {
    sdf::ActorTypeRegistry::singleton()->registerObserver(observer::REGISTRY_CHANGED, observer);
  }
  device::model::DeviceTypeRegistry::init();
  if (observer) {
    device::model::DeviceTypeRegistry::singleton()->registerObserver(observer::REGISTRY_CHANGED, observer);
  }
  model::TypeRegistry::singleton().init();
  gen::build::PlatformRegistry::singleton().init();
  gen::build::ToolChainRegistry::singleton().init();
  util::DeprecatedTypeMap::init();
  util::PluginLoader::singleton().init();
  tyk::core::variant::Math::singleton().init();
  tyk::core::Log::singleton().init();
  tessil::Log::singleton().init();
  expr::model::Parser::singleton().init();
}

void singletons_done() {
  expr::model::Parser::singleton().done();
  tessil::Log::singleton().done();
  tyk::core::Log::singleton().done();
  tyk::core::variant::Math::singleton().done();
  util::PluginLoader::singleton().done();
  util::DeprecatedTypeMap::done();
  // Platforms and tool chains hold texts of the XML library: none may outlive it.
  gen::build::ToolChainRegistry::singleton().done();
  gen::build::PlatformRegistry::singleton().done();
  model::TypeRegistry::singleton().done();
  device::model::DeviceTypeRegistry::done();
  sdf::ActorTypeRegistry::singleton()->done();
  model::GlobalVariableTypeHelper::done();
  util::XmlString::transcoder_done();
  XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
}

} // namespace morlin
