/*
 * Maps channel types to names and back, and compares two values as a channel's type reads them.
 */
#include "tyk/dataexchange/DataType.h"

#include <cstring>

namespace tyk {
namespace dataexchange {

const char* dataTypeName(DataType type) {
  switch (type) {
  case U32:
    return "U32";
  case I32:
    return "I32";
  case FLOAT32:
    return "FLOAT32";
  case STRING:
    return "STRING";
  case FLOATARRAY:
    return "FLOATARRAY";
  case BYTEARRAY:
    return "BYTEARRAY";
  default:
    return "NOTYPE";
  }
}

DataType dataTypeFromName(const char* name) {
  if (!name) {
    return NOTYPE;
  }
  // Only the prefix counts, so "U32x" also gives U32. No name here is the start of another, so the
  // order of the tests does not matter.
  if (std::strncmp(name, "U32", 3) == 0) {
    return U32;
  }
  if (std::strncmp(name, "I32", 3) == 0) {
    return I32;
  }
  if (std::strncmp(name, "FLOAT32", 7) == 0) {
    return FLOAT32;
  }
  if (std::strncmp(name, "STRING", 6) == 0) {
    return STRING;
  }
  if (std::strncmp(name, "FLOATARRAY", 10) == 0) {
    return FLOATARRAY;
  }
  if (std::strcmp(name, "BYTEARRAY") == 0) {
    return BYTEARRAY;
  }
  return NOTYPE;
}

bool isEqual(const tyk::core::variant::Variant& a, const tyk::core::variant::Variant& b, DataType type) {
  // Equal ids settle it for every type, arrays included. With different ids, arrays fall to the
  // default and count as different even if their contents match.
  if (a.id() == b.id()) {
    return true;
  }
  switch (type) {
  case U32:
    return a.toUInt32() == b.toUInt32();
  case I32:
    return a.toInt32() == b.toInt32();
  case FLOAT32:
    return a.toFloat() == b.toFloat();
  case STRING:
    return a.toString() == b.toString();
  default:
    return false;
  }
}

} // namespace dataexchange
} // namespace tyk
