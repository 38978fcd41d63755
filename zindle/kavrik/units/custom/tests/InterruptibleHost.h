#ifndef KAVRIK_UNITS_CUSTOM_TESTS_INTERRUPTIBLEHOST_H
#define KAVRIK_UNITS_CUSTOM_TESTS_INTERRUPTIBLEHOST_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "NamedValueCallback.h"
#include "plugin/simulation/RunInterruption.h"

namespace scripttest {

/// A block host of a run that can be terminated, shared by the execution-like thread that runs the
/// block and the thread that terminates: every call is kept under a mutex, and a waiter learns
/// when an output was written.
class InterruptibleHost : public blocktest::NamedValueCallback {
public:
  InterruptibleHost() { recording = false; }

  plugin::simulation::RunInterruption* getRunInterruption() const override { return &interruption; }

  Variant readInput(const char* name) const override {
    std::lock_guard<std::mutex> lock(_mutex);
    return NamedValueCallback::readInput(name);
  }
  Variant readStateVariable(const char* name) const override {
    std::lock_guard<std::mutex> lock(_mutex);
    return NamedValueCallback::readStateVariable(name);
  }
  void writeOutput(const char* name, const Variant& value) override {
    std::lock_guard<std::mutex> lock(_mutex);
    NamedValueCallback::writeOutput(name, value);
    _written = true;
    _condition.notify_all();
  }
  void writeStateVariable(const char* name, const Variant& value) override {
    std::lock_guard<std::mutex> lock(_mutex);
    NamedValueCallback::writeStateVariable(name, value);
    _stateLog.push_back(std::string(name) + "=" + value.toString());
  }

  /// Waits until the block wrote an output.
  void waitForOutput() {
    std::unique_lock<std::mutex> lock(_mutex);
    _condition.wait(lock, [this] { return _written; });
  }
  std::vector<std::string> stateLog() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _stateLog;
  }

  mutable plugin::simulation::RunInterruption interruption;

private:
  mutable std::mutex _mutex;
  std::condition_variable _condition;
  bool _written = false;
  std::vector<std::string> _stateLog;
};

} // namespace scripttest

#endif
