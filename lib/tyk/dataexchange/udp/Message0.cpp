/*
 * Keeps eight integers behind a mutex and converts them to and from a 36-byte datagram: an id
 * byte, a 16-bit size, a checksum byte, then the values. Setters and decode() compare and store
 * under the lock, then emit dataChanged() after releasing it, and only if a value differed.
 * Subclasses reuse the layout by passing their own id to encodeWithId().
 */
#include "tyk/dataexchange/udp/Message0.h"

#include <QDebug>

#include "tyk/dataexchange/udp/Checksum.h"

namespace tyk {
namespace dataexchange {
namespace udp {

Message0::Message0(QObject* parent) : QObject(parent), _values{} {}

int Message0::data(int index) const {
  if (index < 0 || index >= valueCount) {
    qDebug("tyk::dataexchange::udp::Message0::data:  %d < 0 || %d >= %d", index, index, valueCount);
    return 0;
  }
  std::lock_guard<std::mutex> locker(_lock);
  return _values[index];
}

void Message0::data(int* values) const {
  std::lock_guard<std::mutex> locker(_lock);
  for (int i = 0; i < valueCount; ++i) {
    values[i] = _values[i];
  }
}

void Message0::setData(int index, int value) {
  if (index < 0 || index >= valueCount) {
    return;
  }
  {
    // The inner block ends the lock before the signal; a directly connected slot calling data()
    // would otherwise lock the same non-recursive mutex twice.
    std::lock_guard<std::mutex> locker(_lock);
    if (_values[index] == value) {
      return;
    }
    _values[index] = value;
  }
  emit dataChanged();
}

void Message0::setData(const QVector<int>& values) {
  bool changed = false;
  {
    std::lock_guard<std::mutex> locker(_lock);
    // A vector of 3 changes indexes 0 to 2 and leaves the rest; from a vector of 10 the last two
    // are ignored.
    const int count = qMin(values.size(), valueCount);
    for (int i = 0; i < count; ++i) {
      if (_values[i] != values[i]) {
        _values[i] = values[i];
        changed = true;
      }
    }
  }
  if (changed) {
    emit dataChanged();
  }
}

QByteArray Message0::encode() const { return encodeWithId(0); }

QByteArray Message0::encodeWithId(std::uint8_t id) const {
  QByteArray datagram(size, '\0');
  unsigned char* p = reinterpret_cast<unsigned char*>(datagram.data());
  p[0] = id;
  writeUInt16(p + 1, size);
  {
    std::lock_guard<std::mutex> locker(_lock);
    unsigned char* out = p + 4;
    for (int i = 0; i < valueCount; ++i) {
      out = writeInt32(out, _values[i]);
    }
  }
  // Computed last, once id, size and values are in place; byte 3 still holds the 0 of the initial
  // fill.
  p[3] = calculateChecksum(p, size);
  return datagram;
}

void Message0::decode(const QByteArray& datagram) {
  // The exact length keeps the eight reads, bytes 4 to 35, inside the buffer.
  if (datagram.size() != size) {
    qDebug("tyk::dataexchange::udp::Message0::decode: %d != 36", datagram.size());
    return;
  }
  bool changed = false;
  {
    std::lock_guard<std::mutex> locker(_lock);
    const unsigned char* in = reinterpret_cast<const unsigned char*>(datagram.constData()) + 4;
    for (int i = 0; i < valueCount; ++i) {
      std::int32_t value;
      in = readInt32(in, &value);
      if (_values[i] != value) {
        _values[i] = value;
        changed = true;
      }
    }
  }
  if (changed) {
    emit dataChanged();
  }
}

} // namespace udp
} // namespace dataexchange
} // namespace tyk
