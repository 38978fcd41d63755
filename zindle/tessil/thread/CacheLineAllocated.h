#ifndef TESSIL_THREAD_CACHELINEALLOCATED_H
#define TESSIL_THREAD_CACHELINEALLOCATED_H

#include <cstddef>
#include <new>

namespace util {

/// A base for classes that start on a cache line (declared alignas(CacheLineAllocated::Alignment)
/// or less) and are made in large numbers, as the sessions of every unit of a run. Their objects
/// come from the ordinary allocator with room to align them by hand: the C library's aligned
/// allocation searches its free lists for a suitably aligned chunk and splits off what it does not
/// need, which in the fragmented heap of a run of many thousand units costs tens of microseconds
/// an object and leaves the heap more fragmented still.
class CacheLineAllocated {
public:
  static constexpr std::size_t Alignment = 64;

  static void* operator new(std::size_t size) { return allocate(size); }
  static void* operator new(std::size_t size, std::align_val_t) { return allocate(size); }
  static void operator delete(void* object) noexcept { release(object); }
  static void operator delete(void* object, std::align_val_t) noexcept { release(object); }

private:
  static void* allocate(std::size_t size);
  static void release(void* object) noexcept;
};

} // namespace util

#endif
