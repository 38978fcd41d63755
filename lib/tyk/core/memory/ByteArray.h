#ifndef TYK_CORE_MEMORY_BYTEARRAY_H
#define TYK_CORE_MEMORY_BYTEARRAY_H

#include "tyk/core/memory/ByteArrayConst.h"

namespace tyk {
namespace core {
namespace memory {

/// Shared bytes made from a copy of a caller's buffer.
class ByteArray : public ByteArrayConst {
public:
  ByteArray();
  /// Copies count bytes; a count of 0 or less gives an empty array. Throws
  /// tyk::core::Exception when bytes is null and count is positive.
  ByteArray(const char* bytes, int count);
  ByteArray(const ByteArray& other);
  ByteArray& operator=(const ByteArray& other);
  ~ByteArray();
};

} // namespace memory
} // namespace core
} // namespace tyk

#endif
