/*
 * Checks that a plug-in description returns its seven constructor arguments unchanged, keeps them
 * through copying and assignment, and turns null texts into empty strings. One helper compares all
 * seven fields for each case.
 */
#include <gtest/gtest.h>

#include "plugin/plugin/Creation.h"
#include "plugin/plugin/PluginInfo.h"

namespace {

using plugin::plugin::PluginInfo;

void expectFields(const PluginInfo& info, const char* vendor, const char* name, const char* url, int major,
                  int minor, int patch, int build) {
  EXPECT_STREQ(info.vendor(), vendor);
  EXPECT_STREQ(info.name(), name);
  EXPECT_STREQ(info.publisherUrl(), url);
  EXPECT_EQ(info.majorVersion(), major);
  EXPECT_EQ(info.minorVersion(), minor);
  EXPECT_EQ(info.patchVersion(), patch);
  EXPECT_EQ(info.buildVersion(), build);
}

TEST(PluginInfoTest, KeepsSevenFieldsInOrderAndCopiesKeepThem) {
  std::string vendor = "Vendor";
  PluginInfo info(vendor.c_str(), "Scope", "https://example.org", 1, 2, 3, 4);
  vendor = "changed"; // the description copied the text
  expectFields(info, "Vendor", "Scope", "https://example.org", 1, 2, 3, 4);

  const PluginInfo copy = plugin::plugin::systemPluginInfo("Constant");
  // Starting from a filled description makes the assignment replace texts already held, which copy
  // construction alone would not exercise.
  PluginInfo assigned = info;
  assigned = copy;
  // The cast gives both elements the type const PluginInfo*; with mixed pointer types the braced
  // list could not be deduced.
  for (const PluginInfo* p : {&copy, static_cast<const PluginInfo*>(&assigned)}) {
    expectFields(*p, "TYK GmbH", "Constant", "not specified", -1, -1, -1, -1);
  }
}

TEST(PluginInfoTest, NullTextsBecomeEmpty) {
  expectFields(PluginInfo(nullptr, nullptr, nullptr, 0, 0, 0, 0), "", "", "", 0, 0, 0, 0);
}

} // namespace
