#include "tessil/thread/CacheLineAllocated.h"

#include <cstdint>
#include <cstdlib>

#include "tessil/thread/CacheLineArena.h"

namespace util {

// The block's own address is kept in the word before the object, which the alignment always
// leaves free: the object starts at least one pointer and at most Alignment + one pointer - 1
// bytes into the block. Inside a scope of an arena the object comes from the arena, which tells its
// objects by their address.
void* CacheLineAllocated::allocate(std::size_t size) {
  if (CacheLineArena* const arena = CacheLineArena::current()) {
    if (void* const object = arena->allocate(size)) {
      return object;
    }
  }
  if (size > SIZE_MAX - Alignment - sizeof(void*)) {
    throw std::bad_alloc();
  }
  void* const block = std::malloc(size + Alignment + sizeof(void*));
  if (!block) {
    throw std::bad_alloc();
  }
  const std::uintptr_t start =
      (reinterpret_cast<std::uintptr_t>(block) + sizeof(void*) + Alignment - 1) & ~std::uintptr_t(Alignment - 1);
  reinterpret_cast<void**>(start)[-1] = block;
  return reinterpret_cast<void*>(start);
}

void CacheLineAllocated::release(void* object) noexcept {
  if (object && !CacheLineArena::release(object)) {
    std::free(static_cast<void**>(object)[-1]);
  }
}

} // namespace util
