#include "ShippedUnits.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace blocktest {

namespace fs = boost::filesystem;

namespace {

std::vector<std::string> g_problems;

class ShippedUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer.reset(new util::XmlSerializer);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(ShippedUnits::buildTree() / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(ShippedUnits::pluginFolder());
    const tessil::Log::ReceiverId receiver = tessil::Log::registerReceiver(
        [](tessil::Log::LogMessageVerbosity, const std::string& text) { g_problems.push_back(text); },
        tessil::Log::VerbosityWarning);
    morlin::model::TypeRegistry::singleton().init();
    morlin::model::TypeRegistry::loadTypes(ShippedUnits::buildTree() / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->init();
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(ShippedUnits::unitsFolder());
    tessil::Log::unregisterReceiver(receiver);
  }
  void TearDown() override {
    morlin::sdf::ActorTypeRegistry::singleton()->done();
    morlin::model::TypeRegistry::singleton().done();
    util::DeprecatedTypeMap::done();
    _serializer.reset();
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  }

private:
  std::unique_ptr<util::XmlSerializer> _serializer;
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ShippedUnitsEnvironment);

} // namespace

fs::path ShippedUnits::buildTree() { return fs::path(VANTEL_BUILD_TREE); }

const std::vector<std::string>& ShippedUnits::loadProblems() { return g_problems; }

std::set<std::string> ShippedUnits::builtBlockLibraries() {
  std::ifstream in(BLOCK_PLUGIN_LIST);
  std::set<std::string> result;
  std::string name;
  while (std::getline(in, name)) {
    if (!name.empty()) {
      result.insert(name);
    }
  }
  return result;
}

plugin::simulation::Interface* ShippedUnits::loadInterface(const std::string& library,
                                                           const fs::path& folder) {
  plugin::simulation::Interface* result = nullptr;
  util::PluginLoader::singleton().load(util::XmlString("pluginSimulationInterface"), util::XmlString(library),
                                       folder, result);
  return result;
}

std::string className(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace blocktest
