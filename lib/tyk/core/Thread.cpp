#include "tyk/core/Thread.h"

#include <cxxabi.h>

#include <exception>

#include "tyk/core/Log.h"

namespace tyk {
namespace core {

Thread::Thread() : _runFlag(false), _running(false), _generation(0) {}

Thread::~Thread() {
  stopAndWait();
  std::unique_ptr<std::thread> worker;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    worker.swap(_thread);
  }
  if (worker && worker->joinable()) {
    // A worker that deletes its own object cannot join itself.
    if (worker->get_id() == std::this_thread::get_id()) {
      worker->detach();
    } else {
      worker->join();
    }
  }
}

void Thread::start() {
  std::unique_lock<std::mutex> lock(_mutex);
  if (!_runFlag && _running && !calledFromWorker()) {
    waitForEndOfRun(lock);
  }
  if (_running) {
    return;
  }
  // The previous worker has cleared its flags and only returns; joining it
  // here means no finished worker can touch this object later.
  if (_thread && _thread->joinable()) {
    _thread->join();
  }
  _thread.reset();
  _runFlag = true;
  _running = true;
  ++_generation;
  try {
    _thread.reset(new std::thread(&Thread::run_i, this));
  } catch (...) {
    _runFlag = false;
    _running = false;
    throw;
  }
}

void Thread::stop() { stopAndWait(); }

void Thread::stopAndWait() {
  std::unique_lock<std::mutex> lock(_mutex);
  if (!_running) {
    return;
  }
  _runFlag = false;
  if (calledFromWorker()) {
    return;
  }
  waitForEndOfRun(lock);
}

void Thread::waitForEndOfRun(std::unique_lock<std::mutex>& lock) {
  // Waiting for the running flag alone could outlast the run: another caller
  // may start the next worker before this one wakes up.
  const unsigned long generation = _generation;
  _finished.wait(lock, [this, generation] { return !_running || _generation != generation; });
}

bool Thread::isRunning() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _running;
}

bool Thread::calledFromWorker() const { return _thread && _thread->get_id() == std::this_thread::get_id(); }

namespace {

void logEscapedException(const char* what) {
  Log::singleton() << "Thread: an exception left the worker's run() and ended the worker: " << what << '\n';
}

} // namespace

void Thread::run_i() {
  // An exception leaving run() ends this worker only, not the process.
  try {
    run();
  } catch (abi::__forced_unwind&) {
    // Thread cancellation unwinds the stack and must go on.
    endRun();
    throw;
  } catch (const std::exception& e) {
    logEscapedException(e.what());
  } catch (...) {
    logEscapedException("an exception of unknown type");
  }
  endRun();
}

void Thread::endRun() {
  std::lock_guard<std::mutex> lock(_mutex);
  _runFlag = false;
  _running = false;
  _finished.notify_all();
}

} // namespace core
} // namespace tyk
