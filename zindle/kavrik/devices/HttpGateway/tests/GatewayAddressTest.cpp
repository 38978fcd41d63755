// The address rule of both gateway clients, the checks that keep a bad "ipAddress" from making a
// request, and the URL built from a good one.
#include <ostream>

#include <gtest/gtest.h>

#include "GatewayAddress.h"

namespace httpgateway {
namespace {

// One row of the address table; a null `expected` sends the test down its refusing branch.
struct AddressCase {
  const char* name;
  const char* ipAddress;
  const char* expected; // "host:port", or nullptr when refused
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase; without it a failing case would be printed as raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class GatewayAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(GatewayAddressTest, FollowsTheRuleOrRefuses) {
  // Every case uses the default port 8280, so an expected text ending in ":8280" means either that
  // the default was filled in or that the input named that same port.
  const GatewayAddress address =
      parseAddress(QString::fromUtf8(GetParam().ipAddress), QStringLiteral("8280"));
  if (GetParam().expected) {
    EXPECT_TRUE(address.isValid()) << address.problem.english();
    EXPECT_EQ(address.text().toStdString(), GetParam().expected);
    EXPECT_TRUE(createQueryUrl(address, QStringLiteral("cobotta/Status")).isValid());
  } else {
    EXPECT_FALSE(address.isValid()) << address.text().toStdString();
    // A refusal must carry a message as well as being invalid.
    EXPECT_FALSE(address.problem.empty());
    // A refused address must also give an invalid URL, so a caller that checks only the URL still
    // notices the refusal.
    EXPECT_FALSE(createQueryUrl(address, QStringLiteral("cobotta/Status")).isValid());
  }
}

// Empty parts between colons are dropped before the rest is counted: "host::81" leaves "host" and
// "81", while ":17" leaves only "17", which then is the host and gets the default port. With three
// parts left, as in "a:1:2", the given port is not used: the first part gets the default,
// "a:8280". The port range is tested at both edges, 1 and 65535 accepted, 0 and 65536 refused.
const AddressCase Cases[] = {
    {"HostOnlyGetsTheDefaultPort", "192.168.0.5", "192.168.0.5:8280"},
    {"TheDevicePagesExample", "127.0.0.1:8280", "127.0.0.1:8280"},
    {"HostAndPortUnchanged", "robot.local:9000", "robot.local:9000"},
    {"ThreePartsKeepTheFirstWithTheDefaultPort", "a:1:2", "a:8280"},
    {"LeadingColonNamesANumericHost", ":17", "17:8280"},
    {"TrailingColonGetsTheDefaultPort", "host:", "host:8280"},
    {"EmptyPartsDoNotCount", "host::81", "host:81"},
    {"PortOne", "h:1", "h:1"},
    {"Port65535", "h:65535", "h:65535"},
    {"Empty", "", nullptr},
    {"OnlyColons", ":::", nullptr},
    {"PortZero", "h:0", nullptr},
    {"PortAbove65535", "h:65536", nullptr},
    {"PortNoNumber", "h:http", nullptr},
    {"PortWithSign", "h:+80", nullptr},
    {"HostWithSlash", "h/x:80", nullptr},
    {"HostWithQuery", "h?x:80", nullptr},
    {"HostWithFragment", "h#x", nullptr},
    {"HostWithUser", "user@h:80", nullptr},
    {"HostWithBlank", "h x:80", nullptr},
    {"HostWithTab", "h\tx", nullptr},
    {"Ipv6Literal", "[::1]:80", nullptr},
    {"Ipv6LiteralWithoutPort", "[fe80::1]", nullptr},
};

// The row names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Addresses, GatewayAddressTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

TEST(GatewayUrlTest, IsHttpHostPortAndPath) {
  const GatewayAddress address = parseAddress(QStringLiteral("127.0.0.1:8180"), QStringLiteral("8180"));
  EXPECT_EQ(createQueryUrl(address, QStringLiteral("v1/robotstate")).toString().toStdString(),
            "http://127.0.0.1:8180/v1/robotstate");
  // The path is passed without a leading slash, and slashes inside it stay separators.
  EXPECT_EQ(createQueryUrl(address, QStringLiteral("cobotta/Io/131")).toString().toStdString(),
            "http://127.0.0.1:8180/cobotta/Io/131");
}

// The default port comes from the caller: the table above passes 8280, this test 8180.
TEST(GatewayUrlTest, FleetDefaultPortIs8180) {
  EXPECT_EQ(parseAddress(QStringLiteral("server"), QStringLiteral("8180")).text().toStdString(),
            "server:8180");
}

} // namespace
} // namespace httpgateway
