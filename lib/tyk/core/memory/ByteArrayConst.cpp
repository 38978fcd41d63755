/*
 * Gives read access to a byte record through a shared handle; copying and assigning pass on the
 * handle, not the bytes.
 */
#include "tyk/core/memory/ByteArrayConst.h"

namespace tyk {
namespace core {
namespace memory {

// An empty array has a record too, so the readers below can use the handle without a null check.
ByteArrayConst::ByteArrayConst() : _storage(new ByteArrayImpl()) {}
ByteArrayConst::ByteArrayConst(ByteArrayImpl* impl) : _storage(impl) {}
ByteArrayConst::ByteArrayConst(const ByteArrayConst& other) : _storage(other._storage) {}
ByteArrayConst& ByteArrayConst::operator=(const ByteArrayConst& other) {
  _storage = other._storage;
  return *this;
}
ByteArrayConst::~ByteArrayConst() {}

int ByteArrayConst::size() const { return _storage.d->size(); }

const unsigned char* ByteArrayConst::constData() const {
  return reinterpret_cast<const unsigned char*>(_storage.d->bytes.data());
}

const char* ByteArrayConst::constData_s() const { return _storage.d->bytes.data(); }

} // namespace memory
} // namespace core
} // namespace tyk
