#ifndef MORLIN_MODEL_PROGRAM_H
#define MORLIN_MODEL_PROGRAM_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "tessil/thread/RecursiveSemaphore.h"
#include "tessil/thread/ScopedLock.h"

namespace morlin {
namespace model {

/// A lock node: every diagram, chart, unit instance and parallel branching is one. Edits on the
/// editing thread take a node's exclusive lock, the execution thread takes shared locks around
/// each step and firing. Locking a node first locks its parent programs, oldest ancestors first,
/// parents in ascending address order, so every locker acquires in the same order and none can
/// deadlock another. Nodes count on a re-entrant semaphore: the holding thread may nest shared and
/// exclusive locks freely, other threads wait.
///
/// Parents, the update depth and the stack of edit brackets have no lock of their own: the code
/// that builds and edits programs changes them, never the execution thread.
class Program {
public:
  /// The locks taken through one holder; destroying it releases them in the order they were taken.
  /// It must be destroyed on the thread that filled it. The first few locks are kept inside the
  /// holder, so the execution thread's lock around every firing allocates nothing.
  class ScopedLock {
  public:
    ScopedLock();
    ScopedLock(ScopedLock&& other) noexcept;
    ScopedLock& operator=(ScopedLock&&) = delete;
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock();

    /// Takes all tokens of the semaphore.
    void addLock(util::Semaphore& semaphore);
    void addLock(util::Semaphore& semaphore, std::uint32_t count);

    /// How many locks the holder keeps.
    std::size_t size() const { return _count; }

  private:
    struct Held {
      util::Semaphore* semaphore;
      std::uint32_t tokens;
    };
    static constexpr std::size_t inlineLocks = 4;

    void add(util::Semaphore& semaphore, std::uint32_t tokens);
    Held& at(std::size_t index) {
      return index < inlineLocks ? _inline[index] : _spilled[index - inlineLocks];
    }

    Held _inline[inlineLocks];
    std::vector<Held> _spilled;
    std::size_t _count = 0;
  };

  /// The shared lock of one token that a firing holds on its unit while the running step holds
  /// the shared lock of the unit's only parent, for the holder's lifetime. A node of one token
  /// that its thread holds already, or that nobody holds, is taken and given back with a few
  /// atomic operations inline; anything else locks as getSharedLockUnder does. An edit from
  /// another thread waits for it as for any shared lock. `thread` is the calling thread's
  /// RecursiveSemaphore::getThreadId(), looked up once by a caller that locks again and again.
  class FiringLock {
  public:
    FiringLock(Program& node, const Program* parent, std::uint64_t thread) : _semaphore(node._semaphore) {
      if (parent && node._soleParent == parent && node._semaphore.hasOneToken()) {
        // A free lock first, the common case; a lock that this thread holds already has no free
        // token, so trying to take it changes nothing.
        if (_semaphore.tryTakeAllFree(thread)) {
          _taken = ALL;
          return;
        }
        if (_semaphore.tryNest(thread)) {
          _taken = NESTED;
          return;
        }
      }
      node.getSharedLockUnder(parent, _other.emplace(), 1);
    }
    FiringLock(const FiringLock&) = delete;
    FiringLock& operator=(const FiringLock&) = delete;
    ~FiringLock() {
      if (_taken == NESTED) {
        _semaphore.unnest();
      } else if (_taken == ALL) {
        _semaphore.giveAllTaken();
      }
    }

  private:
    enum Taken : std::uint8_t { OTHER, NESTED, ALL };
    util::RecursiveSemaphore& _semaphore;
    Taken _taken = OTHER;
    /// The locks taken the general way; none otherwise, so that a firing that takes its lock the
    /// short way neither makes nor ends a holder.
    std::optional<ScopedLock> _other;
  };

  /// Parents by address; a parent appears once per reason it was added.
  typedef std::multiset<Program*> ParentContainer;

  Program(Program* parent, std::uint32_t maxCount);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  virtual ~Program();

  /// Opens an edit bracket: takes the exclusive lock for the bracket's duration.
  virtual void beginUpdate();
  /// Closes an edit bracket. Closing the outermost one with `notify` calls updateProgram while its
  /// locks are still held. Throws std::logic_error when no bracket is open.
  virtual void endUpdate(bool notify);
  /// Nothing here; a diagram recomputes its schedule.
  virtual void updateProgram();

  void addParentProgram(Program* parent);
  /// Removes one entry for the parent, if there is one.
  void removeParentProgram(Program* parent);
  ParentContainer::const_iterator getParentProgramsBegin() const { return _parents.begin(); }
  ParentContainer::const_iterator getParentProgramsEnd() const { return _parents.end(); }
  static Program* programFromIterator(const ParentContainer::const_iterator& it) { return *it; }

  /// Locks this node and its ancestors exclusively into `lock`.
  void getExclusiveLock(ScopedLock& lock);
  /// Locks this node with `count` tokens and each ancestor with one token into `lock`.
  void getSharedLock(ScopedLock& lock, std::uint32_t count);
  /// Like getSharedLock, for a caller that already holds a shared lock of `parent`, the node's
  /// only parent: locks this node alone. Anything else locks as getSharedLock does.
  void getSharedLockUnder(const Program* parent, ScopedLock& lock, std::uint32_t count);
  /// For a loop that locks this node again for each of its steps: lets an edit that waits for the
  /// lock of this node or of an ancestor take it first. Nodes the caller holds are passed over,
  /// and nothing waits for an edit to end, only for it to begin.
  void letWaitingLockersIn();

  bool updatePending() const { return _updateDepth > 0; }
  /// Where an uncontended FiringLock reads and writes, for a prefetch hint ahead of a firing.
  const void* firingLockAddress() const { return &_soleParent; }

private:
  /// What locking under the only parent reads, side by side: the execution thread does it for
  /// every firing, and the parent set's tree node would cost a cache miss of its own.
  /// The parent while there is exactly one entry in _parents, null otherwise.
  Program* _soleParent = nullptr;
  util::RecursiveSemaphore _semaphore;
  ParentContainer _parents;
  std::uint32_t _updateDepth;
  /// The locks of the open edit brackets, innermost last; empty (and unallocated) between edits.
  std::vector<ScopedLock> _updateLocks;
};

} // namespace model
} // namespace morlin

#endif
