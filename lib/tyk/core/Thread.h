#ifndef TYK_CORE_THREAD_H
#define TYK_CORE_THREAD_H

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tyk {
namespace core {

/// Base of a worker thread with a cooperative stop. A derived class loops in
/// `run` while `_runFlag` is set. An exception that leaves `run` is written to
/// the core log and ends that worker the way a return does.
///
/// A derived class calls `stop()` in its own destructor: the base destructor
/// runs after the derived members are gone, so a worker still inside `run`
/// would use them. The base destructor only makes sure that no worker outlives
/// the object; it stops and joins without calling virtual functions.
class Thread {
public:
  Thread();
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  /// Starts a worker unless one runs; waits for a stop under way to finish first.
  void start();
  /// Asks the worker to end and waits until it has. Called from the worker
  /// itself it only asks, since waiting for its own end would never return.
  virtual void stop();
  bool isRunning() const;

protected:
  virtual void run() = 0;

  /// Set while the worker is asked to keep running; read by `run` without a lock.
  std::atomic<bool> _runFlag;

private:
  void run_i();
  void endRun();
  void stopAndWait();
  void waitForEndOfRun(std::unique_lock<std::mutex>& lock);
  bool calledFromWorker() const;

  mutable std::mutex _mutex;
  bool _running;
  /// Counts the workers started, so that a waiter knows when its run has ended.
  unsigned long _generation;
  std::condition_variable _finished;
  std::unique_ptr<std::thread> _thread;
};

} // namespace core
} // namespace tyk

#endif
