/*
 * Checks a property buffer as a map from names to variants: getProperty leaves it unchanged and
 * answers empty for an unknown or null name, whereas operator[] adds the name.
 */
#include <gtest/gtest.h>

#include "plugin/gui/PropertyBuffer.h"

namespace {

using namespace plugin::gui;
using tyk::core::variant::Variant;

TEST(PropertyBufferTest, GetDoesNotInsertWhileIndexingDoes) {
  const boost::shared_ptr<PropertyBuffer> buffer = PropertyBuffer::create();
  EXPECT_TRUE(buffer->empty());
  EXPECT_TRUE(buffer->getProperty("unit").isEmpty());
  EXPECT_FALSE(buffer->containsProperty("unit"));
  EXPECT_TRUE((*buffer)["unit"].isEmpty());
  EXPECT_TRUE(buffer->containsProperty("unit"));

  const Variant metres(std::string("m"));
  (*buffer)["unit"] = metres;
  (*buffer)["max"] = Variant(10);
  EXPECT_EQ(buffer->getProperty("unit"), metres);
  std::vector<std::string> names;
  for (const auto& property : *buffer) {
    names.push_back(property.first);
  }
  // Iteration follows the sorted names, so max comes before unit although it was set later.
  EXPECT_EQ(names, (std::vector<std::string>{"max", "unit"}));
  EXPECT_FALSE(buffer->containsProperty(nullptr));
  EXPECT_TRUE(buffer->getProperty(nullptr).isEmpty());
}

} // namespace
