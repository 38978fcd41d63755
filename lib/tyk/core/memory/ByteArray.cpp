/*
 * Copies a caller's buffer into a new storage record and passes it to the base class, which shares
 * it between copies.
 */
#include "tyk/core/memory/ByteArray.h"

namespace tyk {
namespace core {
namespace memory {

ByteArray::ByteArray() {}
ByteArray::ByteArray(const char* bytes, int count) : ByteArrayConst(new ByteArrayImpl(bytes, count)) {}
ByteArray::ByteArray(const ByteArray& other) : ByteArrayConst(other) {}
ByteArray& ByteArray::operator=(const ByteArray& other) {
  ByteArrayConst::operator=(other);
  return *this;
}
ByteArray::~ByteArray() {}

} // namespace memory
} // namespace core
} // namespace tyk
