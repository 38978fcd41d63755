/*
 * Turns a laser scan into bytes and compares scans. The message's encode checks the length limits,
 * then moves one output pointer through the header and the put helpers, each of which returns the
 * position after its own bytes. The buffer's size is not checked, so the caller must provide
 * encodedDataSize() bytes; that sum and encode have to change together when a field is added.
 */
#include "tyk/core/LaserScanMessage.h"

#include <cstring>

#include "tyk/core/Exception.h"

namespace tyk {
namespace core {

namespace {

// Shifting gives the low byte first whatever the host's byte order: 0x01020304 goes out as 04 03
// 02 01.
char* putU32(char* out, std::uint32_t v) {
  out[0] = static_cast<char>(v);
  out[1] = static_cast<char>(v >> 8);
  out[2] = static_cast<char>(v >> 16);
  out[3] = static_cast<char>(v >> 24);
  return out + 4;
}

char* putU16(char* out, std::uint16_t v) {
  out[0] = static_cast<char>(v);
  out[1] = static_cast<char>(v >> 8);
  return out + 2;
}

char* putFloat(char* out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return putU32(out, bits);
}

char* putFloats(char* out, const Vector<float>& values) {
  const int n = values.size();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // On a little-endian host the floats already lie in the encoding's byte order, so one block copy
  // replaces the loop. The test keeps memcpy from getting a pointer of an empty vector, since it
  // needs valid pointers even for zero bytes.
  if (n > 0) {
    std::memcpy(out, values.constData(), static_cast<std::size_t>(n) * 4);
  }
  return out + static_cast<std::size_t>(n) * 4;
#else
  const float* v = values.constData();
  for (int i = 0; i < n; ++i) {
    out = putFloat(out, v[i]);
  }
  return out;
#endif
}

void checkFrameId(const std::string& frameId) {
  if (frameId.size() > LaserScanMessage::MaxFrameIdLength) {
    throw Exception("LaserScanMessage: the frame id has " + std::to_string(frameId.size()) +
                    " bytes; the encoding allows at most 255");
  }
}

void checkCount(const char* what, int count) {
  if (count > LaserScanMessage::MaxValueCount) {
    throw Exception(std::string("LaserScanMessage: ") + std::to_string(count) + " " + what +
                    "; the encoding allows at most 65535");
  }
}

// True when either side is NaN, so a scan with a NaN parameter differs even from itself; 0.0 and
// -0.0 count as equal.
bool differs(float a, float b) { return !(a == b); }

} // namespace

const std::size_t LaserScanMessage::MaxFrameIdLength;
const int LaserScanMessage::MaxValueCount;

LaserScanMessage::Header::Header() : seq(0), stamp(0) {}
LaserScanMessage::Header::Header(const Header& other)
    : seq(other.seq), stamp(other.stamp), frame_id(other.frame_id) {}
LaserScanMessage::Header& LaserScanMessage::Header::operator=(const Header& other) = default;

void LaserScanMessage::Header::clear() {
  seq = 0;
  stamp = 0;
  frame_id.clear();
}

bool LaserScanMessage::Header::operator!=(const Header& other) const {
  return seq != other.seq || stamp != other.stamp || frame_id != other.frame_id;
}

std::uint32_t LaserScanMessage::Header::encodedDataSize() const {
  // Two 4-byte numbers and the length byte make 9; a 5-byte frame id gives 14.
  return 9u + static_cast<std::uint32_t>(frame_id.size());
}

int LaserScanMessage::Header::encode(char* out) const {
  // Checked here too because a header can be encoded by itself. The length goes into one byte,
  // where 256 would wrap to 0.
  checkFrameId(frame_id);
  out = putU32(out, seq);
  out = putU32(out, stamp);
  *out++ = static_cast<char>(static_cast<unsigned char>(frame_id.size()));
  std::memcpy(out, frame_id.data(), frame_id.size());
  return static_cast<int>(encodedDataSize());
}

// The float members have no initial values of their own; clear() sets them.
LaserScanMessage::LaserScanMessage() { clear(); }

LaserScanMessage::LaserScanMessage(const LaserScanMessage& other)
    : header(other.header), angle_min(other.angle_min), angle_max(other.angle_max),
      angle_increment(other.angle_increment), time_increment(other.time_increment),
      scan_time(other.scan_time), range_min(other.range_min), range_max(other.range_max),
      ranges(other.ranges), intensities(other.intensities) {}

LaserScanMessage& LaserScanMessage::operator=(const LaserScanMessage& other) = default;

LaserScanMessage::~LaserScanMessage() {}

void LaserScanMessage::clear() {
  header.clear();
  angle_min = 0.0f;
  angle_max = 0.0f;
  angle_increment = 0.0f;
  time_increment = 0.0f;
  scan_time = 0.0f;
  range_min = 0.0f;
  range_max = 0.0f;
  ranges.clear();
  intensities.clear();
}

bool LaserScanMessage::isEmpty() const { return ranges.isEmpty(); }

std::uint32_t LaserScanMessage::encodedDataSize() const {
  // 32 is seven floats of 4 bytes and two counts of 2. An empty frame id, three ranges and no
  // intensities give 9 + 32 + 12 = 53.
  return header.encodedDataSize() + 32u + 4u * static_cast<std::uint32_t>(ranges.size()) +
         4u * static_cast<std::uint32_t>(intensities.size());
}

int LaserScanMessage::encode(char* out) const {
  // All three checks come before the first write, so a refused message leaves the buffer
  // untouched.
  checkFrameId(header.frame_id);
  checkCount("ranges", ranges.size());
  checkCount("intensities", intensities.size());
  out += header.encode(out);
  out = putFloat(out, angle_min);
  out = putFloat(out, angle_max);
  out = putFloat(out, angle_increment);
  out = putFloat(out, time_increment);
  out = putFloat(out, scan_time);
  out = putFloat(out, range_min);
  out = putFloat(out, range_max);
  // The cast loses nothing after checkCount; a count of 65536 would become 0.
  out = putU16(out, static_cast<std::uint16_t>(ranges.size()));
  out = putU16(out, static_cast<std::uint16_t>(intensities.size()));
  out = putFloats(out, ranges);
  putFloats(out, intensities);
  return static_cast<int>(encodedDataSize());
}

bool LaserScanMessage::operator!=(const LaserScanMessage& other) const {
  return header != other.header || differs(angle_min, other.angle_min) ||
         differs(angle_max, other.angle_max) || differs(angle_increment, other.angle_increment) ||
         differs(time_increment, other.time_increment) || differs(scan_time, other.scan_time) ||
         differs(range_min, other.range_min) || differs(range_max, other.range_max) ||
         ranges != other.ranges || intensities != other.intensities;
}

// Calls the virtual operator!=, so an override of that one changes equality as well.
bool LaserScanMessage::operator==(const LaserScanMessage& other) const { return !(*this != other); }

} // namespace core
} // namespace tyk
