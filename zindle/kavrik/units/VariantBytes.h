#ifndef KAVRIK_UNITS_VARIANTBYTES_H
#define KAVRIK_UNITS_VARIANTBYTES_H

#include <string>

#include <QByteArray>

#include "tyk/core/memory/ByteArray.h"
#include "tyk/core/variant/Variant.h"

namespace kavrik {
namespace units {

/// The bytes a device input carries, whichever byte kind holds them: a QByteArray (as the HTTP
/// gateway devices write them), the system's byte array (the declared kind's default) or a text.
/// Any other kind, and an empty value, gives no bytes.
inline QByteArray variantBytes(const tyk::core::variant::Variant& value) {
  bool ok = false;
  QByteArray bytes = value.get<QByteArray>(&ok);
  if (ok) {
    return bytes;
  }
  const tyk::core::memory::ByteArray array = value.get<tyk::core::memory::ByteArray>(&ok);
  if (ok) {
    return QByteArray(array.constData_s(), array.size());
  }
  const std::string text = value.get<std::string>(&ok);
  if (ok) {
    return QByteArray(text.data(), static_cast<int>(text.size()));
  }
  return QByteArray();
}

} // namespace units
} // namespace kavrik

#endif
