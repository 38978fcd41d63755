#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {
// The workers need the Qt application object; the tests make it first, so
// that it is theirs and not the library's.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override { ensureTestApplication(); }
};
const ::testing::Environment* const g_qt = ::testing::AddGlobalTestEnvironment(new QtEnvironment());
} // namespace
