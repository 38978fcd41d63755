#ifndef MORLIN_TESTS_SIM_HISTORYRECORDER_H
#define MORLIN_TESTS_SIM_HISTORYRECORDER_H

#include <functional>
#include <mutex>
#include <vector>

#include "morlin/observer/DataRole.h"
#include "morlin/sim/session/VariableSession.h"

namespace simtest {

/// Keeps every VALUE_HISTORY a variable announces, and can run a reaction inside the notification.
class HistoryRecorder : public morlin::observer::Observer {
public:
  typedef morlin::sim::session::VariableSession::History History;

  explicit HistoryRecorder(morlin::observer::Observable& variable);
  ~HistoryRecorder() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  std::vector<History> histories() const;
  /// The values of every announced history, in order.
  std::vector<tyk::core::variant::Variant> values() const;
  void clear();
  /// Called with each announcement, on the announcing thread.
  std::function<void(const History&)> reaction;

private:
  morlin::observer::Observable& _variable;
  mutable std::mutex _mutex;
  std::vector<History> _histories;
};

/// The values of a history buffer, oldest first.
std::vector<tyk::core::variant::Variant> valuesOf(const plugin::gui::VariableHistoryBuffer& buffer);

} // namespace simtest

#endif
