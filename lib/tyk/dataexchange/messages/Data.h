#ifndef TYK_DATAEXCHANGE_MESSAGES_DATA_H
#define TYK_DATAEXCHANGE_MESSAGES_DATA_H

#include <QByteArray>
#include <QString>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 1: one channel value, written as the channel's type.
class Data {
public:
  /// The whole message; empty for a type no message carries (NOTYPE included).
  static QByteArray encode(const QString& name, DataType type, const tyk::core::variant::Variant& value);
  /// Reads a payload; false for a malformed one. The name is set as soon as it
  /// has been read; the value stays untouched for types without a value.
  static bool decode(const QByteArray& payload, QString* name, DataType* type,
                     tyk::core::variant::Variant* value);
};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
