/*
 * Computes and tests the datagram checksum, and reads and writes integers with the low byte first
 * on any host. The checksum byte fills the sum up to 255. The helpers return the position after
 * the value, so calls can be chained.
 */
#include "tyk/dataexchange/udp/Checksum.h"

std::uint8_t sumMessage(const unsigned char* data, unsigned int length) {
  unsigned int sum = 0;
  if (length < 100) {
    for (unsigned int i = 0; i < length; ++i) {
      sum += data[i];
    }
  } else {
    // From 100 bytes on the two blocks of 50 cannot overlap, so no byte counts twice.
    for (unsigned int i = 0; i < 50; ++i) {
      sum += data[i] + data[length - 50 + i];
    }
  }
  return static_cast<std::uint8_t>(sum & 0xff);
}

namespace tyk {
namespace dataexchange {
namespace udp {

std::uint8_t calculateChecksum(const unsigned char* data, unsigned int length) {
  // For example, a sum of 0x24 gives 0xDB.
  return static_cast<std::uint8_t>(0xff - sumMessage(data, length));
}

bool isMessageCorrect(const unsigned char* data, unsigned int length) {
  // The length test comes first, so empty input is refused without reading data.
  return length > 0 && sumMessage(data, length) == 0xff;
}

unsigned char* writeUInt16(unsigned char* out, std::uint16_t value) {
  out[0] = static_cast<unsigned char>(value & 0xff);
  out[1] = static_cast<unsigned char>(value >> 8);
  return out + 2;
}

unsigned char* writeInt32(unsigned char* out, std::int32_t value) {
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<unsigned char>((bits >> (8 * i)) & 0xff);
  }
  return out + 4;
}

const unsigned char* readUInt16(const unsigned char* in, std::uint16_t* value) {
  *value = static_cast<std::uint16_t>(in[0] | (in[1] << 8));
  return in + 2;
}

const unsigned char* readInt32(const unsigned char* in, std::int32_t* value) {
  // Widened to unsigned before shifting, because a high byte shifted by 24 could overflow a signed
  // int.
  const std::uint32_t bits = static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
                             (static_cast<std::uint32_t>(in[2]) << 16) |
                             (static_cast<std::uint32_t>(in[3]) << 24);
  *value = static_cast<std::int32_t>(bits);
  return in + 4;
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
