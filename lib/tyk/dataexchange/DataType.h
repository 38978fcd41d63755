#ifndef TYK_DATAEXCHANGE_DATATYPE_H
#define TYK_DATAEXCHANGE_DATATYPE_H

#include <cstdint>

#include <QMetaType>

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace dataexchange {

/// Type of a channel, as carried on the link. Values 5 to 8 travel but no
/// channel has them.
enum DataType : std::int32_t {
  NOTYPE = 0,
  U32 = 1,
  I32 = 2,
  FLOAT32 = 3,
  STRING = 4,
  FLOATARRAY = 9,
  BYTEARRAY = 10
};

/// The text name of a type; "NOTYPE" for every value without one.
const char* dataTypeName(DataType type);

/// The type whose name the text starts with ("BYTEARRAY" must match whole).
DataType dataTypeFromName(const char* name);

/// Whether two channel values are the same: the same change stamp, or equal
/// when read as the channel's type (numbers and texts only).
bool isEqual(const tyk::core::variant::Variant& a, const tyk::core::variant::Variant& b, DataType type);

} // namespace dataexchange
} // namespace tyk

Q_DECLARE_METATYPE(tyk::dataexchange::DataType)

#endif
