
/*
 * Throws an Exception, catches it as std::exception and checks that both accessors return the
 * original message.
 */
#include <gtest/gtest.h>

#include "tyk/core/Exception.h"

using namespace tyk::core;

TEST(ExceptionTest, WhatAndGetMessageGiveTheMessage) {
  try {
    throw Exception("the disk is full");
  } catch (const std::exception& e) {
    EXPECT_STREQ("the disk is full", e.what());
    ASSERT_NE(nullptr, dynamic_cast<const Exception*>(&e));
    EXPECT_EQ("the disk is full", dynamic_cast<const Exception&>(e).getMessage());
  }
}
