// Keeps the XML library, the transcoder and the deprecated type names up for the whole run, as
// the framework start-up does, and empties the registries before the XML library goes, since
// their names live in its memory.
#include <memory>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "../model/ModelTestSupport.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

class UnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
    util::DeprecatedTypeMap::init();
    _serializer.reset(new util::XmlSerializer);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(modeltest::fixture("schema"));
    util::XmlSerializer::addGlobalEntityResolverSearchPath(MODEL_SCHEMA_DIR);
    morlin::sdf::ActorTypeRegistry::singleton()->init();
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

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);

} // namespace
