// XML ids are XML strings, which live in the XML library's memory.
#include "tessil/XmlString.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace {

class XercesEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize();
    util::XmlString::transcoder_init("UTF-8");
  }
  void TearDown() override {
    util::XmlString::transcoder_done();
    XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
  }
};

const ::testing::Environment* const Registered = ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

} // namespace
