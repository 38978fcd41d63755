/*
 * Builds the header and payload of a message and converts integers to and from the link's
 * little-endian byte order, whatever the host's own order is.
 */
#include "tyk/dataexchange/messages/Header.h"

#include <QString>

namespace tyk {
namespace dataexchange {
namespace messages {

void appendUInt16(QByteArray& out, std::uint16_t value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>((value >> 8) & 0xff));
}

void appendUInt32(QByteArray& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.append(static_cast<char>((value >> shift) & 0xff));
  }
}

// Reading through unsigned char keeps a byte such as 0x80 from being sign-extended. The caller
// must make sure that two bytes are there.
std::uint16_t readUInt16(const char* in) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t readUInt32(const char* in) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The length field leaves the header out: a 3-byte payload gives an 8-byte message with length 3.
QByteArray makeMessage(std::uint8_t type, const QByteArray& payload) {
  QByteArray message;
  message.reserve(headerSize + payload.size());
  message.append(static_cast<char>(type));
  appendUInt32(message, static_cast<std::uint32_t>(payload.size()));
  message.append(payload);
  return message;
}

// Cuts after the conversion because the limit counts bytes; the result also fits the 16-bit name
// length in Data::encode.
QByteArray encodeName(const QString& name) { return name.toUtf8().left(maxNameLength); }

} // namespace messages
} // namespace dataexchange
} // namespace tyk
