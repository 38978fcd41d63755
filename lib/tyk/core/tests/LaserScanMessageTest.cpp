/*
 * Tests the binary encoding, emptiness, equality and size limits of laser scan messages. The
 * encode helper turns a message into bytes, which the layout tests read back at fixed offsets. The
 * last test writes several messages and their encodings as JSON lines and passes them to a Python
 * script, so the format is also checked by a second implementation.
 */
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestValues.h"

#include "PythonCheck.h"
#include "tyk/core/Exception.h"
#include "tyk/core/LaserScanMessage.h"

using tyk::core::Exception;
using tyk::core::LaserScanMessage;
using tyk::core::Vector;

namespace {

// Sizes the buffer from encodedDataSize and expects encode to report the same count, so each test
// that uses this helper also checks that the two agree.
std::vector<unsigned char> encode(const LaserScanMessage& message) {
  std::vector<unsigned char> bytes(message.encodedDataSize());
  const int written = message.encode(reinterpret_cast<char*>(bytes.data()));
  EXPECT_EQ(static_cast<int>(bytes.size()), written);
  return bytes;
}

// The counts differ, three ranges and two intensities, so exchanged count fields or arrays would
// be noticed.
LaserScanMessage laserMessage() {
  LaserScanMessage m;
  m.header.frame_id = "laser";
  m.ranges = floats({1.5f, 2.5f, 3.5f});
  m.intensities = floats({10.0f, 20.0f});
  return m;
}

// Low byte first: the bytes 03 00 give 3, and 00 01 give 256.
std::uint16_t u16At(const std::vector<unsigned char>& b, std::size_t i) { return b[i] | (b[i + 1] << 8); }

// Copied with memcpy because an encoded float can start at an offset that is not suitably aligned
// for a float. The bytes are taken in the host's order.
float floatAt(const std::vector<unsigned char>& b, std::size_t i) {
  float f;
  std::memcpy(&f, &b[i], 4);
  return f;
}

} // namespace

TEST(LaserScanMessageTest, DefaultMessage) {
  const LaserScanMessage m;
  EXPECT_EQ(0u, m.header.seq);
  EXPECT_EQ(0u, m.header.stamp);
  EXPECT_EQ("", m.header.frame_id);
  for (float p : {m.angle_min, m.angle_max, m.angle_increment, m.time_increment, m.scan_time, m.range_min,
                  m.range_max}) {
    EXPECT_EQ(0.0f, p);
  }
  EXPECT_TRUE(m.ranges.isEmpty());
  EXPECT_TRUE(m.intensities.isEmpty());
  EXPECT_TRUE(m.isEmpty());
  // 41 bytes: a 9-byte header with an empty frame id, seven floats (28) and two 2-byte counts (4).
  EXPECT_EQ(std::vector<unsigned char>(41, 0), encode(m));
}

TEST(LaserScanMessageTest, EncodingLayout) {
  const LaserScanMessage m = laserMessage();
  // 14 header bytes, 28 for the seven floats, 4 for the counts, then 12 for three ranges and 8 for
  // two intensities: 66.
  EXPECT_EQ(66u, m.encodedDataSize());
  EXPECT_EQ(14u, m.header.encodedDataSize());
  const std::vector<unsigned char> bytes = encode(m);
  EXPECT_EQ(5, bytes[8]);
  EXPECT_EQ("laser", std::string(bytes.begin() + 9, bytes.begin() + 14));
  // The counts follow the header and the seven floats, at 14 + 28 = 42. Ranges start after both
  // counts at 46, and intensities 3 * 4 bytes later at 58.
  EXPECT_EQ(3, u16At(bytes, 42));
  EXPECT_EQ(2, u16At(bytes, 44));
  EXPECT_EQ(1.5f, floatAt(bytes, 46));
  EXPECT_EQ(10.0f, floatAt(bytes, 58));

  // The header encoded alone must equal the start of the whole message.
  std::vector<char> header(m.header.encodedDataSize());
  EXPECT_EQ(14, m.header.encode(header.data()));
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
}

TEST(LaserScanMessageTest, EmptinessLooksAtRangesOnly) {
  LaserScanMessage m;
  m.intensities = floats({1.0f});
  // A non-zero scalar, so that the check after clear shows that clear resets more than the arrays.
  m.angle_max = 3.0f;
  EXPECT_TRUE(m.isEmpty());
  m.ranges = floats({1.0f});
  EXPECT_FALSE(m.isEmpty());
  m.clear();
  EXPECT_TRUE(m.isEmpty());
  EXPECT_TRUE(m.intensities.isEmpty());
  EXPECT_EQ(0.0f, m.angle_max);
}

TEST(LaserScanMessageTest, Equality) {
  const LaserScanMessage source = laserMessage();
  LaserScanMessage copy(source);
  EXPECT_TRUE(copy == source);
  EXPECT_FALSE(copy != source);
  // Equal data pointers show that the copy shares its arrays; the write below must separate them
  // and leave the source's value alone.
  EXPECT_EQ(source.ranges.constData(), copy.ranges.constData());
  EXPECT_EQ(source.intensities.constData(), copy.intensities.constData());
  copy.intensities[1] = 21.0f;
  EXPECT_NE(source.intensities.constData(), copy.intensities.constData());
  EXPECT_EQ(20.0f, source.intensities[1]);

  struct Case {
    const char* what;
    void (*change)(LaserScanMessage&);
  };
  const Case cases[] = {
      {"intensity", [](LaserScanMessage& m) { m.intensities[1] = 21.0f; }},
      {"range count", [](LaserScanMessage& m) { m.ranges.append(4.0f); }},
      {"seq", [](LaserScanMessage& m) { m.header.seq = 1; }},
      {"frame id", [](LaserScanMessage& m) { m.header.frame_id = "laser2"; }},
      {"range max", [](LaserScanMessage& m) { m.range_max = 8.0f; }},
      {"NaN angle min", [](LaserScanMessage& m) { m.angle_min = std::numeric_limits<float>::quiet_NaN(); }},
  };
  for (const Case& c : cases) {
    LaserScanMessage changed = laserMessage();
    c.change(changed);
    EXPECT_TRUE(changed != source) << c.what;
    EXPECT_FALSE(changed == source) << c.what;
    // NaN is unequal to itself, so a message holding one differs even from its own copy. The other
    // changed messages must equal theirs.
    const LaserScanMessage changedCopy(changed);
    EXPECT_EQ(std::string(c.what) == "NaN angle min", changedCopy != changed) << c.what;
  }
}

TEST(LaserScanMessageTest, RefusesWhatTheLengthFieldsCannotHold) {
  // The largest message that fits: the frame id length has one byte (255) and each count has two
  // (65535).
  LaserScanMessage longest;
  longest.header.frame_id.assign(255, 'f');
  longest.ranges = Vector<float>(65535u);
  longest.intensities = Vector<float>(65535u);
  const std::vector<unsigned char> bytes = encode(longest);
  EXPECT_EQ(255, bytes[8]);
  // The range count lies after the 9 fixed header bytes, the 255 bytes of frame id and the 28
  // bytes of floats; the intensity count is 2 bytes further.
  EXPECT_EQ(65535, u16At(bytes, 9 + 255 + 28));
  EXPECT_EQ(65535, u16At(bytes, 9 + 255 + 30));

  struct Case {
    const char* what;
    void (*change)(LaserScanMessage&);
  };
  const Case cases[] = {
      {"frame id", [](LaserScanMessage& m) { m.header.frame_id.assign(256, 'f'); }},
      {"ranges", [](LaserScanMessage& m) { m.ranges = Vector<float>(65536u); }},
      {"intensities", [](LaserScanMessage& m) { m.intensities = Vector<float>(65536u); }},
  };
  for (const Case& c : cases) {
    LaserScanMessage m;
    c.change(m);
    // The filler makes a partial write visible: encode has to check all lengths before it stores
    // its first byte.
    std::vector<char> buffer(m.encodedDataSize(), '\x5A');
    EXPECT_THROW(m.encode(buffer.data()), Exception) << c.what;
    EXPECT_EQ(static_cast<std::ptrdiff_t>(buffer.size()), std::count(buffer.begin(), buffer.end(), '\x5A'))
        << c.what << ": the refused encoding wrote bytes";
  }
  // The header can be encoded without a message, so it must refuse a long frame id by itself.
  LaserScanMessage::Header header;
  header.frame_id.assign(300, 'h');
  std::vector<char> buffer(header.encodedDataSize());
  EXPECT_THROW(header.encode(buffer.data()), Exception);
}

namespace {

// Nine significant digits are enough to restore any 32-bit float exactly. The quotes are needed
// because JSON has no number for NaN or infinity.
std::string floatText(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "\"%.9g\"", static_cast<double>(f));
  return text;
}

std::string floatsJson(const Vector<float>& values) {
  std::string out = "[";
  for (int i = 0; i < values.size(); ++i) {
    out += (i ? "," : "") + floatText(values[i]);
  }
  return out + "]";
}

// Two digits per byte, high half first: 0xC3 becomes "c3".
std::string hex(const std::vector<unsigned char>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// One message as a single line of JSON. The frame id goes out as hex, so quotes, control
// characters or non-ASCII bytes in it cannot break the line.
std::string caseJson(const LaserScanMessage& m) {
  std::ostringstream out;
  out << "{\"seq\":" << m.header.seq << ",\"stamp\":" << m.header.stamp << ",\"frame_id\":\""
      << hex(std::vector<unsigned char>(m.header.frame_id.begin(), m.header.frame_id.end()))
      << "\",\"params\":[";
  // These go out as a list without names, so the reader can tell them apart only by this order.
  const float params[] = {m.angle_min, m.angle_max, m.angle_increment, m.time_increment,
                          m.scan_time, m.range_min, m.range_max};
  for (int i = 0; i < 7; ++i) {
    out << (i ? "," : "") << floatText(params[i]);
  }
  out << "],\"ranges\":" << floatsJson(m.ranges) << ",\"intensities\":" << floatsJson(m.intensities)
      << ",\"encoded\":\"" << hex(encode(m)) << "\"}\n";
  return out.str();
}

} // namespace

TEST(LaserScanMessageTest, EncodingMatchesPythonStruct) {
  // The first case stays a default message, which covers empty arrays and an empty frame id.
  std::vector<LaserScanMessage> cases(6);
  cases[1] = laserMessage();

  LaserScanMessage& full = cases[2];
  full.header.seq = 0xFFFFFFFFu;
  full.header.stamp = 0x01020304u;
  // The last character takes two bytes, so the length field must count 13 bytes, not 12
  // characters.
  full.header.frame_id = "base_laser_\xC3\xA4";
  full.angle_min = -2.35619449f;
  full.angle_max = 2.35619449f;
  full.angle_increment = 0.00654498469f;
  full.time_increment = 1.0f / 40000.0f;
  full.scan_time = 0.025f;
  full.range_min = 0.02f;
  full.range_max = 30.0f;
  for (int i = 0; i < 720; ++i) {
    full.ranges.append(0.5f + 0.01f * static_cast<float>(i));
    full.intensities.append(static_cast<float>(i % 97) * 3.25f);
  }

  // Values that a conversion could lose: NaN, both infinities, the smallest denormal, the largest
  // float and negative zero.
  LaserScanMessage& special = cases[3];
  special.angle_min = std::numeric_limits<float>::quiet_NaN();
  special.angle_max = std::numeric_limits<float>::infinity();
  special.range_min = -std::numeric_limits<float>::infinity();
  special.range_max = std::numeric_limits<float>::denorm_min();
  special.ranges = floats({-0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()});

  // The longest frame id with no ranges, so the only intensity directly follows the counts.
  cases[4].header.frame_id.assign(255, 'z');
  cases[4].intensities = floats({7.0f});

  cases[5].header.seq = 42;
  cases[5].ranges = Vector<float>(1000u);

  std::string input;
  for (const LaserScanMessage& m : cases) {
    input += caseJson(m);
  }
  const PythonCheckResult result = runPythonCheck("laserscan_check.py", input);
  // The script's output is attached so that a failure shows what it reported.
  EXPECT_EQ(0, result.exitCode) << result.output;
}
