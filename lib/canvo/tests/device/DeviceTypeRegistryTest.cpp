#include "canvo/device/DeviceTypeRegistry.h"

#include <gtest/gtest.h>

#include "RegistryFixtures.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace {

morlin::device::model::DeviceTypePtr deviceType(const char* xmlId) {
  return morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(xmlId));
}

TEST(DeviceTypeRegistryTest, FixtureTypesAreRegistered) {
  for (const char* id : {"Test Alpha", "Test Beta", "Test Gamma", "Generic"}) {
    EXPECT_TRUE(deviceType(id)) << id << "\n" << registryfixtures::startupLog().toStdString();
  }
}

} // namespace
