// The texts of the OPC UA server device: the announced host, log lines and OPC UA strings.
#include <QHostAddress>
#include <QNetworkInterface>
#include <gtest/gtest.h>

#include "OpcUaServerFixture.h"
#include "ServerTexts.h"

namespace opcuadevice {
namespace {

// One row of the table: the URL setting, the host expected from it and whether a warning is due.
// The name becomes the suffix of the test's name, so it has to be unique and made of letters and
// digits.
struct HostText {
  const char* name;
  QString discoveryUrl;
  QString host;
  bool warns;
};

class AnnouncedHostTest : public ::testing::TestWithParam<HostText> {};

TEST_P(AnnouncedHostTest, GivesTheHostOrTheDefaultWithAWarning) {
  // The message starts with text in it, so a row without a warning also checks that
  // announcedHost() empties what an earlier call left there.
  tyk::core::Message warning = tyk::core::Message::verbatim("left from before");
  EXPECT_EQ(announcedHost(GetParam().discoveryUrl, &warning), GetParam().host);
  const QString text = QString::fromStdString(warning.english());
  EXPECT_EQ(!text.isEmpty(), GetParam().warns) << text;
  if (GetParam().warns) {
    EXPECT_TRUE(text.contains(GetParam().discoveryUrl)) << text;
  }
}

// The last row has a label of 64 characters, one more than the 63 that DNS allows.
INSTANTIATE_TEST_SUITE_P(
    Texts, AnnouncedHostTest,
    ::testing::Values(
        HostText{"Empty", "", "", false}, HostText{"Loopback", "lo", "127.0.0.1", false},
        HostText{"Name", "robot-lab", "robot-lab", false},
        HostText{"QualifiedName", "robot-lab.example.org", "robot-lab.example.org", false},
        HostText{"Ipv4", "10.1.2.3", "10.1.2.3", false}, HostText{"Ipv6", "fd00::7", "fd00::7", false},
        HostText{"Blank", " ", "", true}, HostText{"Slash", "/", "", true}, HostText{"At", "@", "", true},
        HostText{"UserAtHost", "user@host", "", true}, HostText{"Url", "opc.tcp://host:4840", "", true},
        HostText{"LeadingHyphen", "-host", "", true}, HostText{"LabelTooLong", QString(64, 'a'), "", true}),
    [](const ::testing::TestParamInfo<HostText>& info) { return info.param.name; });

// On a machine without eth0, or with no IPv4 address on it, the expected host stays empty, and
// even then no warning may come.
TEST(AnnouncedHostTest, AutoStandsForTheFirstIpv4AddressOfEth0) {
  QString expected;
  for (const QNetworkAddressEntry& entry : QNetworkInterface::interfaceFromName("eth0").addressEntries()) {
    if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
      expected = entry.ip().toString();
      break;
    }
  }
  tyk::core::Message warning;
  EXPECT_EQ(announcedHost("auto", &warning), expected);
  EXPECT_EQ(announcedHost("eth0", &warning), expected);
  EXPECT_TRUE(warning.empty());
}

TEST(LogLineTest, KeepsShortLinesAndCutsLongOnesAt255Bytes) {
  EXPECT_EQ(logLine("Node read in3 with value 5"), "Node read in3 with value 5");
  EXPECT_EQ(logLine(std::string(255, 'x')).size(), 255);
  EXPECT_EQ(logLine(std::string(1000, 'x')), QString(255, 'x'));
  // A two-byte character across the cut is left out whole.
  const std::string umlauts = std::string(254, 'x') + "\xc3\xa4" + "tail";
  // 254 bytes and the two of the character make 256. A cut at 255 would split the character, so
  // only the 254 remain.
  EXPECT_EQ(logLine(umlauts), QString(254, 'x'));
  EXPECT_EQ(logLine(""), "");
  // Bytes that are no UTF-8 turn into three-byte replacement characters: still at most 255 bytes.
  const std::string broken = std::string(200, 'x') + std::string(40, '\xd6') + std::string(20, 'x');
  // 260 bytes go in, but 40 replacement characters of three bytes each would make 340, so the
  // limit has to hold for the text after decoding, not just for the input.
  EXPECT_LE(logLine(broken).toUtf8().size(), 255);
  EXPECT_TRUE(logLine(broken).startsWith(QString(200, 'x')));
}

TEST(ToQStringTest, ReadsTheBytesAsUtf8) {
  EXPECT_EQ(toQString(tyk::opcua::String("in1")), "in1");
  // The literal is split before the "e" because a hex escape takes every hex digit that follows:
  // "\x9fe" would be read as one number.
  EXPECT_EQ(toQString(tyk::opcua::String(std::string("Gr\xc3\xbc\xc3\x9f"
                                                     "e"))),
            QString::fromUtf8("Grüße"));
  // The explicit length 3 keeps the zero byte, at which a plain C string would end.
  EXPECT_EQ(toQString(tyk::opcua::String(std::string("a\0b", 3))).size(), 3);
  // A string without data and an empty string stay distinguishable: the first becomes a null
  // QString, the second an empty one that is not null.
  EXPECT_TRUE(toQString(tyk::opcua::String()).isNull());
  EXPECT_FALSE(toQString(tyk::opcua::String("")).isNull());
}

} // namespace
} // namespace opcuadevice
