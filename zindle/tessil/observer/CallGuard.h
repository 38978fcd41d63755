#ifndef TESSIL_OBSERVER_CALLGUARD_H
#define TESSIL_OBSERVER_CALLGUARD_H

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace util {
namespace observer {

/// Records which observers each thread is calling, so that a deregistration
/// can wait until no other thread runs, or is about to run, one of them.
///
/// A notifying thread publishes the observer in its own slot, then re-checks
/// the registration; a deregistering thread erases the registration, then
/// looks at every slot. A fence between the two steps on both sides makes one
/// of them see the other. The notifying side is the hot one, so where the
/// system offers process-wide barriers the deregistering side pays for both
/// and the notifying side needs only a compiler barrier.
///
/// One registry per process: it lives in libtessil, so observers compiled
/// into plug-ins and into the programs wait for one another.
class CallGuard {
public:
  /// Calls running on one thread, innermost last.
  class Slot {
  public:
    Slot();
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    /// Publishes a call of the observer; the caller then re-checks that the
    /// observer is still registered and calls leave() when done or skipped.
    void enter(const void* observer) {
      if (_depth < InlineDepth) {
        _calls[_depth].store(observer, std::memory_order_relaxed);
      } else {
        enterDeep(observer);
      }
      ++_depth;
      if (_asymmetric) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
      } else {
        std::atomic_thread_fence(std::memory_order_seq_cst);
      }
    }

    void leave() {
      --_depth;
      if (_depth < InlineDepth) {
        _calls[_depth].store(nullptr, std::memory_order_release);
      } else {
        leaveDeep();
      }
    }

  private:
    friend class CallGuard;
    // Nesting beyond this (an observer notifying an observable whose observer
    // notifies ...) goes to a locked overflow list.
    static constexpr std::size_t InlineDepth = 32;

    void enterDeep(const void* observer);
    void leaveDeep();
    bool runs(const void* observer) const;

    std::atomic<const void*> _calls[InlineDepth];
    std::size_t _depth = 0;
    bool _asymmetric;
    mutable std::mutex _deepMutex;
    std::vector<const void*> _deep;
  };

  /// The calling thread's slot.
  static Slot& slot();

  /// Returns once no thread other than the caller is inside, or about to
  /// enter, a call of the observer that started before its registration was
  /// erased. Call it after erasing, without holding an observable's mutex.
  static void waitForCalls(const void* observer);

  /// Calls leave() on the slot when it goes out of scope, also when the
  /// observer throws.
  class Scope {
  public:
    Scope(Slot& slot, const void* observer) : _slot(slot) { _slot.enter(observer); }
    ~Scope() { _slot.leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    Slot& _slot;
  };
};

} // namespace observer
} // namespace util

#endif
