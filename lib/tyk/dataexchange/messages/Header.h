#ifndef TYK_DATAEXCHANGE_MESSAGES_HEADER_H
#define TYK_DATAEXCHANGE_MESSAGES_HEADER_H

#include <cstdint>

#include <QByteArray>

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type bytes of the TCP link.
enum MessageType : std::uint8_t {
  CONFIGURATION_MESSAGE = 0,
  DATA_MESSAGE = 1,
  REGISTER_CHANNEL_MESSAGE = 2,
  UNREGISTER_CHANNEL_MESSAGE = 3
};

/// Size of the header: type byte and payload length.
const int headerSize = 5;
/// Largest payload a reader accepts; a longer one closes the connection.
const std::int64_t maxPayloadLength = 16 * 1024 * 1024;
/// Longest name the link carries, in UTF-8 bytes.
const int maxNameLength = 65535;

/// A whole message: header of the given type, then the payload.
QByteArray makeMessage(std::uint8_t type, const QByteArray& payload);
/// The name as UTF-8, cut to the bytes the link carries.
QByteArray encodeName(const QString& name);

void appendUInt16(QByteArray& out, std::uint16_t value);
void appendUInt32(QByteArray& out, std::uint32_t value);
std::uint16_t readUInt16(const char* in);
std::uint32_t readUInt32(const char* in);

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
