/*
 * Describes the data operations as a table, so that one loop in a test can cover them all. Small
 * builders, one for each call shape, turn a member function pointer into a DataOperation whose
 * invoke makes the call with fixed texts and packs the answer into an Outcome. A test passes that
 * Outcome and the calls its fake host recorded to expectForwarded, which compares them with the
 * same table entry.
 */
#include "DataOperation.h"

#include <gtest/gtest.h>

namespace plugin_test {

using plugin::simulation::DataCallback;
using tyk::core::variant::Variant;

namespace {

// The "x" in the argument list and the one in the call must stay equal, since the first is what
// the host is expected to record; the other builders repeat their texts in the same way.
DataOperation reader(const char* name, Variant (DataCallback::*read)(const char*) const) {
  return {name, {"x"}, false, DataOperation::ValueResult, [read](DataCallback& c, const Variant&) {
            return Outcome{(c.*read)("x"), false};
          }};
}

DataOperation writer(const char* name, void (DataCallback::*write)(const char*, const Variant&)) {
  return {name, {"x"}, true, DataOperation::NoResult, [write](DataCallback& c, const Variant& v) {
            (c.*write)("x", v);
            return Outcome{};
          }};
}

DataOperation getter(const char* name, Variant (DataCallback::*get)(const char*, const char*) const) {
  return {name, {"x", "unit"}, false, DataOperation::ValueResult, [get](DataCallback& c, const Variant&) {
            return Outcome{(c.*get)("x", "unit"), false};
          }};
}

// The answer goes into the flag and the value stays empty, which matches FlagResult:
// expectForwarded then looks at the flag alone.
DataOperation setter(const char* name, bool (DataCallback::*set)(const char*, const char*, const Variant&)) {
  return {name, {"x", "unit"}, true, DataOperation::FlagResult, [set](DataCallback& c, const Variant& v) {
            return Outcome{Variant(), (c.*set)("x", "unit", v)};
          }};
}

DataOperation plain(const char* name, void (DataCallback::*call)()) {
  return {name, {}, false, DataOperation::NoResult, [call](DataCallback& c, const Variant&) {
            (c.*call)();
            return Outcome{};
          }};
}

} // namespace

const std::vector<DataOperation>& dataOperations() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<DataOperation> operations = {
      reader("readInput", &DataCallback::readInput),
      writer("writeInput", &DataCallback::writeInput),
      getter("getInputProperty", &DataCallback::getInputProperty),
      setter("setInputProperty", &DataCallback::setInputProperty),
      reader("readOutput", &DataCallback::readOutput),
      writer("writeOutput", &DataCallback::writeOutput),
      getter("getOutputProperty", &DataCallback::getOutputProperty),
      setter("setOutputProperty", &DataCallback::setOutputProperty),
      reader("readStateVariable", &DataCallback::readStateVariable),
      writer("writeStateVariable", &DataCallback::writeStateVariable),
      getter("getStateVariableProperty", &DataCallback::getStateVariableProperty),
      setter("setStateVariableProperty", &DataCallback::setStateVariableProperty),
      reader("readConfigVariable", &DataCallback::readConfigVariable),
      writer("writeConfigVariable", &DataCallback::writeConfigVariable),
      getter("getConfigVariableProperty", &DataCallback::getConfigVariableProperty),
      setter("setConfigVariableProperty", &DataCallback::setConfigVariableProperty),
      {"beginTransaction",
       {"Move the arm"},
       false,
       DataOperation::NoResult,
       [](DataCallback& c, const Variant&) {
         // The fake records this text as a std::string, so it must match the argument listed
         // above.
         c.beginTransaction(QStringLiteral("Move the arm"));
         return Outcome{};
       }},
      plain("endTransaction", &DataCallback::endTransaction),
      plain("setValueChangedAsync", &DataCallback::setValueChangedAsync),
  };
  return operations;
}

void expectForwarded(const DataOperation& op, const std::vector<Call>& calls, const Outcome& outcome,
                     const Variant& sent, const Variant& reply, bool setterReply) {
  SCOPED_TRACE(op.name);
  // Must be an assertion, as calls[0] below does not exist in an empty list. It leaves just this
  // function; the caller's loop goes on with the next operation.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].operation, op.name);
  EXPECT_EQ(calls[0].arguments, op.arguments);
  if (op.passesValue) {
    // The same stamp shows that the value reached the host as it was, not as a copy of its payload.
    EXPECT_EQ(calls[0].value, sent);
  }
  // An operation with NoResult has no answer to compare, so its check ends with the recorded call.
  if (op.result == DataOperation::ValueResult) {
    EXPECT_EQ(outcome.value, reply);
  } else if (op.result == DataOperation::FlagResult) {
    EXPECT_EQ(outcome.flag, setterReply);
  }
}

} // namespace plugin_test
