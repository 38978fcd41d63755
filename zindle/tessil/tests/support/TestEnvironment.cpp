#include <memory>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "tessil/XmlString.h"

namespace {

// Keeps the XML library up for the whole run, as the programs' long-lived serializer does.
class Utility1Environment : public ::testing::Environment {
public:
  void SetUp() override {
    _serializer.reset(new util::XmlSerializer);
    util::XmlString::transcoder_init("UTF-8");
    util::XmlSerializer::addGlobalEntityResolverSearchPath(tessiltest::fixture("schema"));
  }
  void TearDown() override {
    util::XmlString::transcoder_done();
    _serializer.reset();
  }

private:
  std::unique_ptr<util::XmlSerializer> _serializer;
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new Utility1Environment);

} // namespace
