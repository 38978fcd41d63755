#include "tyk/opcua/Binary.h"

#include <gtest/gtest.h>

namespace tyk::opcua {
namespace {
TEST(BinaryTest, Placeholder) {}
}  // namespace
}  // namespace tyk::opcua
