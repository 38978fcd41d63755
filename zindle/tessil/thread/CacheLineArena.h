#ifndef TESSIL_THREAD_CACHELINEARENA_H
#define TESSIL_THREAD_CACHELINEARENA_H

#include <cstddef>

namespace util {

/// Memory for the cache-line objects (`CacheLineAllocated`) of one run of a diagram: while a
/// `Scope` of the arena lives on a thread, the objects made there are laid out one after another
/// in large chunks, in the order they are made. The run makes its sessions in the order its units
/// fire, so a step walks this memory forward, and the chunks ask the system for huge pages (one
/// page fault and one address translation entry for two megabytes).
///
/// The first chunk is small (a diagram of a few units needs a few kilobytes); each next one is twice
/// the size of the one before, up to two megabytes, the size of a huge page.
///
/// Each chunk lies at the start of a two-megabyte region of its own, which tells an object's chunk
/// from the object's address, so objects carry no mark and lie without gaps. An object goes back
/// with its own delete, on any thread; a chunk is given back to the system when the arena has
/// moved on from it and its last object is gone. Objects may outlive the arena.
/// Objects larger than `MaxObjectBytes`, and every object while no scope is active, come from the
/// ordinary allocator. Builds with the address sanitizer use the ordinary allocator throughout, so
/// that it still sees each object's own end.
class CacheLineArena {
public:
  /// The size of the largest chunks, which are aligned to it for huge pages.
  static constexpr std::size_t ChunkBytes = std::size_t(2) << 20;
  /// The size of an arena's first chunk.
  static constexpr std::size_t FirstChunkBytes = std::size_t(64) << 10;
  /// The largest object an arena takes.
  static constexpr std::size_t MaxObjectBytes = FirstChunkBytes / 4;

  CacheLineArena();
  ~CacheLineArena();
  CacheLineArena(const CacheLineArena&) = delete;
  CacheLineArena& operator=(const CacheLineArena&) = delete;

  /// Makes the arena the source of the cache-line objects made on this thread while it lives;
  /// the scope it replaces comes back at its end.
  class Scope {
  public:
    explicit Scope(CacheLineArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    CacheLineArena* _previous;
  };

  /// The chunks that hold objects or that the arena still fills.
  static std::size_t chunksInUse();

  /// Memory for an object of `size` bytes on a cache line, right after the object made before it;
  /// null when the arena does not take objects of that size.
  void* allocate(std::size_t size);

  /// The arena of this thread's innermost scope, or null.
  static CacheLineArena* current();

  /// Whether the object lies in a chunk of an arena (any thread's, alive or not).
  static bool holds(const void* object) noexcept;

  /// Gives back an object that `allocate` made, told by its address; false for every other
  /// object.
  static bool release(void* object) noexcept;

private:
  struct Chunk;
  void nextChunk();

  Chunk* _chunk = nullptr;
  char* _free = nullptr;
  char* _end = nullptr;
};

} // namespace util

#endif
