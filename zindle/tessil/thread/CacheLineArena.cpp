#include "tessil/thread/CacheLineArena.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#include "tessil/thread/CacheLineAllocated.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSIL_ARENA_ENABLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSIL_ARENA_ENABLED 0
#endif
#endif
#ifndef TESSIL_ARENA_ENABLED
#define TESSIL_ARENA_ENABLED 1
#endif

namespace util {

namespace {

constexpr std::size_t Alignment = CacheLineAllocated::Alignment;

thread_local CacheLineArena* innermost = nullptr;
std::atomic<std::size_t> chunkCount{0};

// Which regions of ChunkBytes hold a chunk: one bit per region of the 48-bit address space that
// user programs get (16 MB of bits, reserved without backing: only the words of used regions take
// memory). A region is marked before its chunk hands out anything and unmarked before it goes back
// to the system, so an address in an unmarked region was never an arena object.
constexpr unsigned AddressBits = 48;
constexpr unsigned RegionShift = 21;
static_assert(std::size_t(1) << RegionShift == CacheLineArena::ChunkBytes, "a region is a chunk");
constexpr std::size_t RegionWords = (std::size_t(1) << (AddressBits - RegionShift)) / 64;

std::atomic<std::uint64_t>* regionBits() {
  static std::atomic<std::uint64_t>* const bits = [] {
    void* const memory = mmap(nullptr, RegionWords * sizeof(std::uint64_t), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<std::atomic<std::uint64_t>*>(memory);
  }();
  return bits;
}

bool inAddressSpace(std::uintptr_t address) { return (address >> AddressBits) == 0; }

void markRegion(std::uintptr_t address, bool used) {
  const std::size_t region = address >> RegionShift;
  const std::uint64_t bit = std::uint64_t(1) << (region % 64);
  if (used) {
    regionBits()[region / 64].fetch_or(bit, std::memory_order_release);
  } else {
    regionBits()[region / 64].fetch_and(~bit, std::memory_order_release);
  }
}

} // namespace

/// The head of a chunk, at the start of its region: its size, and how many objects and holders
/// keep it. The arena holds the chunk it fills.
struct CacheLineArena::Chunk {
  std::atomic<std::size_t> holders{1};
  std::size_t bytes;

  explicit Chunk(std::size_t size) : bytes(size) {}

  // Every chunk has a region of its own, aligned to the region size, so that an object's chunk is
  // found from its address. The whole region stays mapped (no other mapping may land in it), but
  // only the pages the objects touch take memory; a chunk smaller than the region uses its start.
  static Chunk* make(std::size_t bytes) {
    if (!regionBits()) {
      return nullptr;
    }
    const std::size_t span = 2 * ChunkBytes;
    void* const mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
      return nullptr;
    }
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (begin + ChunkBytes - 1) & ~std::uintptr_t(ChunkBytes - 1);
    if (start > begin) {
      munmap(mapped, start - begin);
    }
    const std::uintptr_t end = begin + span;
    if (end > start + ChunkBytes) {
      munmap(reinterpret_cast<void*>(start + ChunkBytes), end - start - ChunkBytes);
    }
    void* const memory = reinterpret_cast<void*>(start);
    if (!inAddressSpace(start + ChunkBytes - 1)) {
      munmap(memory, ChunkBytes);
      return nullptr;
    }
    if (bytes == ChunkBytes) {
      // Only a hint: without huge pages the chunk works the same with ordinary ones. A small chunk
      // asks for none, so that a small diagram does not take two megabytes at its first object.
      madvise(memory, ChunkBytes, MADV_HUGEPAGE);
    }
    chunkCount.fetch_add(1, std::memory_order_relaxed);
    Chunk* const chunk = new (memory) Chunk(bytes);
    markRegion(start, true);
    return chunk;
  }

  void drop() noexcept {
    if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      this->~Chunk();
      markRegion(reinterpret_cast<std::uintptr_t>(this), false);
      munmap(this, ChunkBytes);
      chunkCount.fetch_sub(1, std::memory_order_relaxed);
    }
  }
};

CacheLineArena::CacheLineArena() = default;

CacheLineArena::~CacheLineArena() {
  if (_chunk) {
    _chunk->drop();
  }
}

CacheLineArena::Scope::Scope(CacheLineArena& arena) : _previous(innermost) { innermost = &arena; }

CacheLineArena::Scope::~Scope() { innermost = _previous; }

CacheLineArena* CacheLineArena::current() { return TESSIL_ARENA_ENABLED ? innermost : nullptr; }

std::size_t CacheLineArena::chunksInUse() { return chunkCount.load(std::memory_order_relaxed); }

void CacheLineArena::nextChunk() {
  // A small diagram needs little: the chunks start small and double up to the full size.
  const std::size_t bytes = _chunk ? std::min(2 * _chunk->bytes, ChunkBytes) : FirstChunkBytes;
  Chunk* const made = Chunk::make(bytes);
  if (!made) {
    return;
  }
  if (_chunk) {
    _chunk->drop();
  }
  _chunk = made;
  _free = reinterpret_cast<char*>(made) + sizeof(Chunk);
  _end = reinterpret_cast<char*>(made) + bytes;
}

void* CacheLineArena::allocate(std::size_t size) {
  if (size > MaxObjectBytes) {
    return nullptr;
  }
  const auto place = [this, size]() -> char* {
    if (!_chunk) {
      return nullptr;
    }
    const std::uintptr_t start =
        (reinterpret_cast<std::uintptr_t>(_free) + Alignment - 1) & ~std::uintptr_t(Alignment - 1);
    char* const object = reinterpret_cast<char*>(start);
    return object + size <= _end ? object : nullptr;
  };
  char* object = place();
  if (!object) {
    nextChunk();
    object = place();
    if (!object) {
      return nullptr;
    }
  }
  _free = object + size;
  _chunk->holders.fetch_add(1, std::memory_order_relaxed);
  return object;
}

bool CacheLineArena::holds(const void* object) noexcept {
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(object);
  std::atomic<std::uint64_t>* const bits = regionBits();
  if (!bits || !inAddressSpace(address)) {
    return false;
  }
  const std::size_t region = address >> RegionShift;
  return (bits[region / 64].load(std::memory_order_acquire) >> (region % 64)) & 1;
}

bool CacheLineArena::release(void* object) noexcept {
  if (!holds(object)) {
    return false;
  }
  reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(object) & ~std::uintptr_t(ChunkBytes - 1))->drop();
  return true;
}

} // namespace util
