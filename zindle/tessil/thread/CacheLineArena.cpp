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
// The mark in the word before an arena object: its chunk's address with the lowest bit set. The
// ordinary allocator's blocks are at least 16-byte aligned, so their addresses never have it.
constexpr std::uintptr_t ChunkMark = 1;

thread_local CacheLineArena* innermost = nullptr;
std::atomic<std::size_t> chunkCount{0};

} // namespace

/// The head of a chunk: its size, and how many objects and holders keep it. The arena holds the
/// chunk it fills.
struct CacheLineArena::Chunk {
  std::atomic<std::size_t> holders{1};
  std::size_t bytes;

  explicit Chunk(std::size_t size) : bytes(size) {}

  static Chunk* make(std::size_t bytes) {
    if (bytes < ChunkBytes) {
      void* const memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (memory == MAP_FAILED) {
        return nullptr;
      }
      chunkCount.fetch_add(1, std::memory_order_relaxed);
      return new (memory) Chunk(bytes);
    }
    // A huge page needs an aligned range: twice the size is mapped, and all but an aligned chunk
    // goes back at once.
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
    // Only a hint: without huge pages the chunk works the same with ordinary ones.
    madvise(memory, ChunkBytes, MADV_HUGEPAGE);
    chunkCount.fetch_add(1, std::memory_order_relaxed);
    return new (memory) Chunk(ChunkBytes);
  }

  void drop() noexcept {
    if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      const std::size_t size = bytes;
      this->~Chunk();
      munmap(this, size);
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
        (reinterpret_cast<std::uintptr_t>(_free) + sizeof(void*) + Alignment - 1) & ~std::uintptr_t(Alignment - 1);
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
  reinterpret_cast<std::uintptr_t*>(object)[-1] = reinterpret_cast<std::uintptr_t>(_chunk) | ChunkMark;
  return object;
}

bool CacheLineArena::release(void* object) noexcept {
  const std::uintptr_t mark = static_cast<std::uintptr_t*>(object)[-1];
  if ((mark & ChunkMark) == 0) {
    return false;
  }
  reinterpret_cast<Chunk*>(mark & ~ChunkMark)->drop();
  return true;
}

} // namespace util
