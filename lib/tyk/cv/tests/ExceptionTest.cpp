/*
 * Checks that the library's exception derives from the core's and keeps its message when caught as
 * the core type.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "tyk/cv/Exception.h"

TEST(ExceptionTest, IsACoreExceptionCarryingItsMessage) {
  static_assert(std::is_base_of<tyk::core::Exception, tyk::cv::Exception>::value, "derives from the core's");
  try {
    throw tyk::cv::Exception("tyk::cv: message");
  } catch (const tyk::core::Exception& e) {
    EXPECT_STREQ("tyk::cv: message", e.what());
  }
}
