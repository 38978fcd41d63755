/*
 * Turns one channel value into a message and back. The payload holds a two-byte name length, the
 * name, a type byte, a four-byte value length and the value bytes. Encoding converts the value to
 * the channel's type first; decoding takes the type from the payload and checks the lengths before
 * it reads the value. Both directions switch over the same types, so a new type needs a case in
 * each and a place within the range checks.
 */
#include "tyk/dataexchange/messages/Data.h"

#include <cstring>

#include <QDebug>

#include "tyk/core/Vector.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/dataexchange/messages/Header.h"

namespace tyk {
namespace dataexchange {
namespace messages {

using tyk::core::variant::Variant;

namespace {

const int maxFloatArrayElements = 1073741823;

// Gives the bytes of the value alone, without their length; a type with no case here gives an
// empty array.
QByteArray valueBytes(DataType type, const Variant& value) {
  QByteArray bytes;
  switch (type) {
  case U32:
    appendUInt32(bytes, value.toUInt32());
    break;
  case I32:
    // The cast keeps the bit pattern: -1 goes out as four ff bytes, and decode casts them back to
    // -1.
    appendUInt32(bytes, static_cast<std::uint32_t>(value.toInt32()));
    break;
  case FLOAT32: {
    float f = value.toFloat();
    std::uint32_t bits;
    // Copies the float's bits; a numeric cast would turn 1.5 into 1.
    std::memcpy(&bits, &f, sizeof bits);
    appendUInt32(bytes, bits);
    break;
  }
  case STRING: {
    const std::string text = value.toString();
    bytes = QByteArray(text.data(), static_cast<int>(text.size()));
    break;
  }
  case FLOATARRAY: {
    const tyk::core::Vector<float> array =
        tyk::core::variant::Converter::singleton().convert<tyk::core::Vector<float>>(value);
    const int count = std::min(array.size(), maxFloatArrayElements);
    bytes.reserve(count * 4);
    for (int i = 0; i < count; ++i) {
      std::uint32_t bits;
      std::memcpy(&bits, &array.constData()[i], sizeof bits);
      appendUInt32(bytes, bits);
    }
    break;
  }
  case BYTEARRAY:
    bytes = value.get<QByteArray>();
    break;
  default:
    break;
  }
  return bytes;
}

} // namespace

QByteArray Data::encode(const QString& name, DataType type, const Variant& value) {
  if (type <= NOTYPE || type > BYTEARRAY) {
    return QByteArray();
  }
  const QByteArray nameBytes = encodeName(name);
  const QByteArray bytes = valueBytes(type, value);
  QByteArray payload;
  // The 7 is 2 for the name length, 1 for the type and 4 for the value length: name "ab" with a
  // U32 takes 2 + 4 + 7 = 13 bytes.
  payload.reserve(nameBytes.size() + bytes.size() + 7);
  appendUInt16(payload, static_cast<std::uint16_t>(nameBytes.size()));
  payload.append(nameBytes);
  payload.append(static_cast<char>(type));
  appendUInt32(payload, static_cast<std::uint32_t>(bytes.size()));
  payload.append(bytes);
  return makeMessage(DATA_MESSAGE, payload);
}

bool Data::decode(const QByteArray& payload, QString* name, DataType* type, Variant* value) {
  const qint64 n = payload.size();
  // The shortest payload has 7 bytes: an empty name and an empty value.
  if (n <= 6) {
    return false;
  }
  const char* p = payload.constData();
  const qint64 m = readUInt16(p);
  // The type byte and the value length must still fit after the name: with n = 13, m = 6 passes
  // and m = 7 is refused.
  if (m + 6 >= n) {
    return false;
  }
  *name = QString::fromUtf8(p + 2, static_cast<int>(m));
  const qint8 typeByte = static_cast<qint8>(p[2 + m]);
  *type = static_cast<DataType>(typeByte);
  if (typeByte < 0 || typeByte > BYTEARRAY) {
    return false;
  }
  const qint64 k = readUInt32(p + 3 + m);
  // The lengths must account for the whole payload, so surplus bytes are refused like missing
  // ones. The sum is made in 64 bits, where even the largest k cannot overflow it.
  if (n != m + k + 7) {
    qDebug() << n;
    return false;
  }
  const char* v = p + 7 + m;
  switch (*type) {
  case U32:
  case I32:
  case FLOAT32: {
    if (k != 4) {
      return false;
    }
    const std::uint32_t bits = readUInt32(v);
    if (*type == U32) {
      *value = Variant::fromUInt(bits);
    } else if (*type == I32) {
      *value = Variant::fromInt(static_cast<std::int32_t>(bits));
    } else {
      float f;
      std::memcpy(&f, &bits, sizeof f);
      *value = Variant::fromFloat(f);
    }
    break;
  }
  case STRING:
    *value = Variant::fromStdString(std::string(v, static_cast<std::size_t>(k)));
    break;
  case FLOATARRAY: {
    // A length that is no whole number of floats is refused rather than cut.
    if (k % 4 != 0) {
      return false;
    }
    tyk::core::Vector<float> array(static_cast<unsigned int>(k / 4));
    float* out = array.data();
    for (qint64 i = 0; i < k / 4; ++i) {
      const std::uint32_t bits = readUInt32(v + 4 * i);
      std::memcpy(&out[i], &bits, sizeof bits);
    }
    *value = Variant(array);
    break;
  }
  case BYTEARRAY:
    *value = Variant(QByteArray(v, static_cast<int>(k)));
    break;
  default:
    break;
  }
  return true;
}

} // namespace messages
} // namespace dataexchange
} // namespace tyk
