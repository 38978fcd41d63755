/*
 * Records the histories announced on one observed variable so that a test can read them back,
 * whole or flattened into single values. The recorder is registered from construction to
 * destruction, so the variable has to outlive it. Announcements may arrive on another thread than
 * the one that reads: the list is guarded by a mutex, and readers get copies. Each announcement is
 * checked, then stored, then handed to the optional reaction.
 */
#include "HistoryRecorder.h"

#include <gtest/gtest.h>

namespace simtest {

HistoryRecorder::HistoryRecorder(morlin::observer::Observable& variable) : _variable(variable) {
  _variable.registerObserver(morlin::observer::VALUE_HISTORY, this);
}

HistoryRecorder::~HistoryRecorder() { _variable.deregisterObserver(morlin::observer::VALUE_HISTORY, this); }

void HistoryRecorder::on_notify(const morlin::observer::DataRole& role,
                                const morlin::observer::Observable* source,
                                const tyk::core::variant::Variant& value) {
  EXPECT_EQ(morlin::observer::VALUE_HISTORY, role);
  EXPECT_EQ(&_variable, source) << "announced on the model variable";
  bool ok = false;
  // The flag tells a payload of another type apart from a real history; the checks report a
  // mismatch without leaving the function.
  const History history = value.get<History>(&ok);
  EXPECT_TRUE(ok) << "the payload is a pair of history and properties";
  EXPECT_TRUE(history.first && history.second) << "both buffers are always present";
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _histories.push_back(history);
  }
  // Runs after the lock is released and the history is stored, so a reaction can call histories(),
  // values() or clear() without blocking on the non-recursive mutex, and finds the new entry
  // there.
  if (reaction) {
    reaction(history);
  }
}

std::vector<HistoryRecorder::History> HistoryRecorder::histories() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _histories;
}

std::vector<tyk::core::variant::Variant> HistoryRecorder::values() const {
  std::vector<tyk::core::variant::Variant> result;
  // Walks a copy, so the lock is not held while values are gathered. Only the first half of each
  // pair is read; the properties are left out.
  for (const History& history : histories()) {
    const auto some = valuesOf(*history.first);
    result.insert(result.end(), some.begin(), some.end());
  }
  return result;
}

void HistoryRecorder::clear() {
  std::lock_guard<std::mutex> lock(_mutex);
  _histories.clear();
}

std::vector<tyk::core::variant::Variant> valuesOf(const plugin::gui::VariableHistoryBuffer& buffer) {
  return std::vector<tyk::core::variant::Variant>(buffer.begin(), buffer.end());
}

} // namespace simtest
