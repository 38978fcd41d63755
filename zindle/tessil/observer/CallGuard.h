#ifndef TESSIL_OBSERVER_CALLGUARD_H
#define TESSIL_OBSERVER_CALLGUARD_H

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace util {
namespace observer {

/// A sequentially consistent fence. ThreadSanitizer does not model standalone fences: its builds
/// order the two sides with a read-modify-write of one shared atomic instead, which orders them as
/// the fence does and which it sees.
#if defined(__SANITIZE_THREAD__)
void fullFence();
#else
inline void fullFence() { std::atomic_thread_fence(std::memory_order_seq_cst); }
#endif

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
      fence();
    }

    /// Replaces the innermost call by a call of another observer, or by none
    /// when `observer` is null: one store where leave() and enter() take two.
    void replace(const void* observer) {
      const std::size_t top = _depth - 1;
      if (top < InlineDepth) {
        _calls[top].store(observer, std::memory_order_release);
      } else {
        replaceDeep(observer);
      }
      if (observer) {
        fence();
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

    void fence() const {
      if (_asymmetric) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
      } else {
        fullFence();
      }
    }
    void enterDeep(const void* observer);
    void replaceDeep(const void* observer);
    void leaveDeep();
    bool runs(const void* observer) const;

    std::atomic<const void*> _calls[InlineDepth];
    // The observer whose calls this thread waits for, while it waits.
    std::atomic<const void*> _awaited{nullptr};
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
  /// When the caller is itself inside a call of the observer, calls on other
  /// threads that wait here for the same observer are not waited for: they
  /// wait for the caller's call, and waiting for them would never end.
  static void waitForCalls(const void* observer);

  /// The calls of one notification, published one after the other in a
  /// single entry of the slot; the entry is left when the sequence goes out of
  /// scope, also when an observer throws.
  class Sequence {
  public:
    explicit Sequence(Slot& slot) : _slot(slot) { _slot.enter(nullptr); }
    ~Sequence() { _slot.leave(); }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    /// Publishes a call of the observer (the caller then re-checks its
    /// registration), or none when `observer` is null, ending the previous one.
    void publish(const void* observer) { _slot.replace(observer); }

  private:
    Slot& _slot;
  };
};

} // namespace observer
} // namespace util

#endif
