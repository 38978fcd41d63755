#ifndef MORLIN_SIM_THREADPRIORITY_H
#define MORLIN_SIM_THREADPRIORITY_H

#include <string>

#include "tyk/core/Message.h"

namespace morlin {
namespace sim {

/// The execution thread's priority, and the system calls behind it, replaceable by a test.
///
/// Under a time-sharing policy (the normal case) the thread asks for the nice value RaisedNice: an
/// earlier turn when it wakes at its deadline and a larger share of its processor, while every
/// other task keeps a share of its own. A block stuck in a loop therefore takes at most one
/// processor, and not all of that one (against one task of nice 0, nine tenths of it). Whatever
/// its nice value, the thread then asks for short turns (ShortTurnNs of processor time at a
/// time, where the kernel's scheduler takes such a wish, as from Linux 6.12): a thread that
/// sleeps most of the time and wants its turn soon when it wakes. That needs no permission and
/// gives it no larger share. Where the system refuses (no CAP_SYS_NICE and an
/// RLIMIT_NICE below it) the thread stays where it is, quietly. A real-time policy is never asked
/// for: without a bound of its own a stuck block would hold its processor against everything else
/// there, the kernel's threads of lower priority included. A program started under a real-time
/// policy (chrt) keeps the priority it was given; it is not raised to the policy's highest one.
class ThreadPriority {
public:
  /// The nice value the execution thread asks for under a time-sharing policy.
  static constexpr int RaisedNice = -10;
  /// The turn the execution thread asks for, in nanoseconds.
  static constexpr unsigned long ShortTurnNs = 100000;

  virtual ~ThreadPriority();

  /// The calling thread's scheduling policy (SCHED_OTHER, SCHED_FIFO, ...) and its priority in it.
  virtual void policyOf(int& policy, int& priority) const;
  /// The calling thread's nice value.
  virtual int nice() const;
  /// Gives the calling thread the nice value; false when the system refuses.
  virtual bool setNice(int value) const;
  /// Asks for turns of ShortTurnNs for the calling thread of a time-sharing policy at the nice
  /// value; false when the system refuses.
  virtual bool shortenTurns(int nice) const;

  /// Raises the calling thread's priority where the system allows it; answers the line that says
  /// what it got (for the Verbose level), which begins "Priority of simulation thread ".
  tyk::core::Message raise() const;

  /// The calls every run uses.
  static const ThreadPriority& current();
  /// Puts `priority` in place of the system's calls; null puts them back. Not during a run.
  static void setCurrent(const ThreadPriority* priority);
};

} // namespace sim
} // namespace morlin

#endif
