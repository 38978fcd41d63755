// The three plug-in libraries as the host opens them.
#include <gtest/gtest.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/plugin/PluginInfo.h"

namespace {

struct LibraryCase {
  const char* name;
  const char* library;
  const char* pluginName;
  const char* typeId;
};

class DataExchangePluginTest : public ::testing::TestWithParam<LibraryCase> {};

// Each library is opened alone and asked for five type ids. The Server case gets a device for "TYK
// GmbH Data Exchange Server" and null for the other four, so a library that also answered for its
// sisters would fail.
TEST_P(DataExchangePluginTest, ServesItsOneTypeOnly) {
  const LibraryCase& c = GetParam();
  devicetest::DevicePlugin plugin(c.library);
  EXPECT_STREQ("TYK GmbH", plugin.interface().info().vendor());
  EXPECT_STREQ(c.pluginName, plugin.interface().info().name());
  EXPECT_STREQ("not specified", plugin.interface().info().publisherUrl());
  devicetest::HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  // Beside the three real ids stand one that differs only in the case of "server" and the empty
  // one, so the match must be exact and case-sensitive.
  for (const char* other : {"TYK GmbH Data Exchange Server", "TYK GmbH Data Exchange Client",
                            "TYK GmbH Data Exchange UDP", "TYK GmbH Data Exchange server", ""}) {
    auto device = plugin.load(other, delegate);
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(std::string(other) == c.typeId, device != nullptr) << other;
  }
}

// The case name becomes the end of the test name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Libraries, DataExchangePluginTest,
    ::testing::Values(LibraryCase{"Server", "dev_dataexchange_server_sim", "Data Exchange Server",
                                  "TYK GmbH Data Exchange Server"},
                      LibraryCase{"Client", "dev_dataexchange_client_sim", "Data Exchange Client",
                                  "TYK GmbH Data Exchange Client"},
                      LibraryCase{"UDP", "dev_dataexchange_udp_sim", "Data Exchange UDP",
                                  "TYK GmbH Data Exchange UDP"}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return info.param.name; });

} // namespace
