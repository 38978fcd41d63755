/*
 * Builds the stored bytes with a closing zero even when empty, because size subtracts one for it.
 */
#include "tyk/core/memory/ByteArrayImpl.h"

#include "tyk/core/Exception.h"

namespace tyk {
namespace core {
namespace memory {

ByteArrayImpl::ByteArrayImpl() : bytes(1, '\0') {}

ByteArrayImpl::ByteArrayImpl(const char* data, int count) {
  if (count <= 0) {
    bytes.assign(1, '\0');
    return;
  }
  if (!data) {
    throw Exception("ByteArray: no bytes given for a count of " + std::to_string(count));
  }
  // Room for the zero as well, so push_back does not reallocate.
  bytes.reserve(static_cast<std::size_t>(count) + 1);
  bytes.assign(data, data + count);
  bytes.push_back('\0');
}

} // namespace memory
} // namespace core
} // namespace tyk
