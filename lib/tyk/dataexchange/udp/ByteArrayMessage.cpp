/*
 * Packs a byte payload into a datagram and unpacks it again: id 10, the total length, a checksum,
 * then the payload from byte 4. A mutex guards the payload, since one thread may set it while
 * another encodes it. decode() checks sizes but neither id nor checksum, so callers must do that
 * first.
 */
#include "tyk/dataexchange/udp/ByteArrayMessage.h"

#include <QDebug>

#include "tyk/dataexchange/udp/Checksum.h"

namespace tyk {
namespace dataexchange {
namespace udp {

ByteArrayMessage::ByteArrayMessage(QObject* parent) : QObject(parent) {}

QByteArray ByteArrayMessage::data() const {
  std::lock_guard<std::mutex> locker(_lock);
  return _data;
}

void ByteArrayMessage::setData(const char* data, unsigned int size) {
  setData(QByteArray(data, static_cast<int>(size)));
}

void ByteArrayMessage::setData(const QByteArray& data) {
  {
    std::lock_guard<std::mutex> locker(_lock);
    _data = data;
  }
  // Emitted even if the bytes are the same, so sending on change repeats equal payloads.
  emit dataChanged();
}

QByteArray ByteArrayMessage::encode() const {
  QByteArray datagram(4, '\0');
  {
    std::lock_guard<std::mutex> locker(_lock);
    datagram.append(_data);
  }
  unsigned char* p = reinterpret_cast<unsigned char*>(datagram.data());
  p[0] = 10;
  // The length includes the header: "hi" gives 6.
  writeUInt16(p + 1, static_cast<std::uint16_t>(datagram.size() & 0xffff));
  // Comes last, while byte 3 is still 0.
  p[3] = calculateChecksum(p, static_cast<unsigned int>(datagram.size()));
  return datagram;
}

void ByteArrayMessage::decode(const QByteArray& datagram) {
  if (datagram.size() <= 3) {
    qDebug("tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() == %d", datagram.size());
    return;
  }
  std::uint16_t length;
  readUInt16(reinterpret_cast<const unsigned char*>(datagram.constData()) + 1, &length);
  if (length != datagram.size()) {
    qDebug("tyk::dataexchange::udp::ByteArrayMessage::decode: messageData.size() != %u",
           static_cast<unsigned int>(length));
    return;
  }
  {
    std::lock_guard<std::mutex> locker(_lock);
    _data = datagram.size() > 4 ? datagram.mid(4) : QByteArray();
  }
  // A directly connected slot may call data(), which takes the same non-recursive mutex, so the
  // lock must be free here.
  emit dataChanged();
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
