#ifndef TYK_DATAEXCHANGE_UDP_CHECKSUM_H
#define TYK_DATAEXCHANGE_UDP_CHECKSUM_H

#include <cstdint>

/// The 8-bit sum of the bytes a datagram's checksum covers: all of them below
/// 100 bytes, else the first 50 and the last 50.
std::uint8_t sumMessage(const unsigned char* data, unsigned int length);

namespace tyk {
namespace dataexchange {
namespace udp {

/// The checksum byte for a datagram whose checksum byte is still 0.
std::uint8_t calculateChecksum(const unsigned char* data, unsigned int length);
/// Whether the covered bytes of the datagram sum to 255.
bool isMessageCorrect(const unsigned char* data, unsigned int length);

unsigned char* writeUInt16(unsigned char* out, std::uint16_t value);
unsigned char* writeInt32(unsigned char* out, std::int32_t value);
const unsigned char* readUInt16(const unsigned char* in, std::uint16_t* value);
const unsigned char* readInt32(const unsigned char* in, std::int32_t* value);

} // namespace udp
} // namespace dataexchange
} // namespace tyk

#endif
