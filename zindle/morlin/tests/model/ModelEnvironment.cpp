// Keeps the XML library and the transcoder up for the whole run, as the framework start-up does,
// and empties the catalogue, the registries and the map of old type names before the XML library
// goes, since their names live in its memory.
#include <memory>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "ModelTestSupport.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

class ModelEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    _serializer.reset(new util::XmlSerializer);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(modeltest::fixture("schema"));
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
  }
  void TearDown() override {
    morlin::device::model::DeviceTypeRegistry::done();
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

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ModelEnvironment);

} // namespace
