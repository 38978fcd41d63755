#ifndef PLUGIN_TESTS_DATAOPERATION_H
#define PLUGIN_TESTS_DATAOPERATION_H

#include <functional>
#include <string>
#include <vector>

#include "RecordingCallback.h"
#include "plugin/simulation/DataCallback.h"

namespace plugin_test {

/// What one call of a data operation gave back.
struct Outcome {
  tyk::core::variant::Variant value;
  bool flag = false;
};

/// One of the 19 data operations, called with fixed arguments, and what a recording host should
/// see of it.
struct DataOperation {
  enum Result { NoResult, ValueResult, FlagResult };

  const char* name;
  std::vector<std::string> arguments;
  bool passesValue;
  Result result;
  std::function<Outcome(plugin::simulation::DataCallback&, const tyk::core::variant::Variant&)> invoke;
};

/// The 19 data operations in slot order.
const std::vector<DataOperation>& dataOperations();

/// Checks that `op`, called once with `sent`, reached the host as exactly `calls` and returned the
/// host's answer (`reply` for values, `setterReply` for flags) unchanged.
void expectForwarded(const DataOperation& op, const std::vector<Call>& calls, const Outcome& outcome,
                     const tyk::core::variant::Variant& sent, const tyk::core::variant::Variant& reply,
                     bool setterReply);

} // namespace plugin_test

#endif
