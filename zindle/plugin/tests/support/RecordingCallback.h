/*
 * Provides the recording half of the fake hosts as templates over the callback interface they
 * implement. Each override turns its arguments into texts and ends in record(), directly or
 * through read(), set() or sized(), which appends a Call and copies it to the journal if there is
 * one. Answers come from public fields, so a test sets those first, makes its calls and then
 * inspects the list. The second template adds the run-time operations to the data operations of
 * the first.
 */
#ifndef PLUGIN_TESTS_RECORDINGCALLBACK_H
#define PLUGIN_TESTS_RECORDINGCALLBACK_H

#include <string>
#include <vector>

#include "plugin/simulation/PluginCallback.h"

namespace plugin_test {

/// One call that reached a fake host: the operation, its name-like arguments as texts, and the
/// value it was given (empty when none).
struct Call {
  std::string operation;
  std::vector<std::string> arguments;
  tyk::core::variant::Variant value;
};

// Building a std::string from a null pointer is undefined, so null gets a marker of its own, which
// also keeps it apart from an empty name.
inline std::string text(const char* value) { return value ? value : "<null>"; }

/// A fake host for the 19 data operations every callback shares: records each call (also into
/// `journal` when set, so that several fakes write one sequence), answers reads with `reply` and
/// property setters with `setterReply`.
template <class Base> class RecordingDataCallback : public Base {
public:
  typedef tyk::core::variant::Variant Variant;

  // Each operation is recorded under its own method name, because tests compare that text with the
  // name in the operation table.
  Variant readInput(const char* name) const override { return read("readInput", {text(name)}); }
  void writeInput(const char* name, const Variant& value) override {
    record("writeInput", {text(name)}, value);
  }
  Variant getInputProperty(const char* name, const char* property) const override {
    return read("getInputProperty", {text(name), text(property)});
  }
  bool setInputProperty(const char* name, const char* property, const Variant& value) override {
    // Setters pass the raw pointers on, since set() applies text() itself.
    return set("setInputProperty", name, property, value);
  }
  Variant readOutput(const char* name) const override { return read("readOutput", {text(name)}); }
  void writeOutput(const char* name, const Variant& value) override {
    record("writeOutput", {text(name)}, value);
  }
  Variant getOutputProperty(const char* name, const char* property) const override {
    return read("getOutputProperty", {text(name), text(property)});
  }
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override {
    return set("setOutputProperty", name, property, value);
  }
  Variant readStateVariable(const char* name) const override {
    return read("readStateVariable", {text(name)});
  }
  void writeStateVariable(const char* name, const Variant& value) override {
    record("writeStateVariable", {text(name)}, value);
  }
  Variant getStateVariableProperty(const char* name, const char* property) const override {
    return read("getStateVariableProperty", {text(name), text(property)});
  }
  bool setStateVariableProperty(const char* name, const char* property, const Variant& value) override {
    return set("setStateVariableProperty", name, property, value);
  }
  Variant readConfigVariable(const char* name) const override {
    return read("readConfigVariable", {text(name)});
  }
  void writeConfigVariable(const char* name, const Variant& value) override {
    record("writeConfigVariable", {text(name)}, value);
  }
  Variant getConfigVariableProperty(const char* name, const char* property) const override {
    return read("getConfigVariableProperty", {text(name), text(property)});
  }
  bool setConfigVariableProperty(const char* name, const char* property, const Variant& value) override {
    return set("setConfigVariableProperty", name, property, value);
  }
  // The description is recorded as UTF-8 in the place of a name, and the value stays empty.
  void beginTransaction(const QString& description) override {
    record("beginTransaction", {description.toStdString()}, Variant());
  }
  void endTransaction() override { record("endTransaction", {}, Variant()); }
  void setValueChangedAsync() override { record("setValueChangedAsync", {}, Variant()); }

  // Mutable so that const reads can be recorded too. It grows until a test clears it.
  mutable std::vector<Call> calls;
  // Not owned: the vector must outlive every call made while it is set. Two fakes that share one
  // show the order of calls across both, which their separate lists cannot.
  std::vector<Call>* journal = nullptr;
  Variant reply = Variant(std::string("reply"));
  bool setterReply = false;

protected:
  // Keeps the given Variant itself, not its text, so a test can check that the very value it sent
  // arrived. The journal receives a copy of the finished entry, which leaves both lists with equal
  // records.
  void record(const char* operation, std::vector<std::string> arguments, const Variant& value) const {
    calls.push_back(Call{operation, std::move(arguments), value});
    if (journal) {
      journal->push_back(calls.back());
    }
  }

private:
  // Records an empty value, as a read sends none, and gives every kind of read the same reply. A
  // test tells reads apart by the recorded operation, not by the answer.
  Variant read(const char* operation, std::vector<std::string> arguments) const {
    record(operation, std::move(arguments), Variant());
    return reply;
  }
  // Whatever it returns, nothing is stored: a later property read still gives `reply`.
  bool set(const char* operation, const char* name, const char* property, const Variant& value) {
    record(operation, {text(name), text(property)}, value);
    return setterReply;
  }
};

/// A fake host for the operations every run-time callback shares.
template <class Base> class RecordingCallback : public RecordingDataCallback<Base> {
public:
  // Repeated because a template does not look into a base that depends on its parameter for a
  // plain name; the using declaration for record() further down serves the same end.
  typedef tyk::core::variant::Variant Variant;

  void registerInputBufferSize(const char* name, unsigned int size) override {
    sized("registerInputBufferSize", name, size);
  }
  void registerOutputBufferSize(const char* name, unsigned int size) override {
    sized("registerOutputBufferSize", name, size);
  }
  void registerStateVariableBufferSize(const char* name, unsigned int size) override {
    sized("registerStateVariableBufferSize", name, size);
  }
  void registerConfigVariableBufferSize(const char* name, unsigned int size) override {
    sized("registerConfigVariableBufferSize", name, size);
  }
  void deregisterInputBufferSize(const char* name, unsigned int size) override {
    sized("deregisterInputBufferSize", name, size);
  }
  void deregisterOutputBufferSize(const char* name, unsigned int size) override {
    sized("deregisterOutputBufferSize", name, size);
  }
  void deregisterStateVariableBufferSize(const char* name, unsigned int size) override {
    sized("deregisterStateVariableBufferSize", name, size);
  }
  void deregisterConfigVariableBufferSize(const char* name, unsigned int size) override {
    sized("deregisterConfigVariableBufferSize", name, size);
  }
  // A string literal, so the pointer stays valid even after the fake is gone.
  const char* basePath() const override {
    record("basePath", {}, Variant());
    return "/types/test";
  }

protected:
  using RecordingDataCallback<Base>::record;

private:
  // The size becomes the second text: registering "in" with 8 is recorded as {"in", "8"}. No total
  // is kept, so a deregistration needs no earlier registration.
  void sized(const char* operation, const char* name, unsigned int size) {
    record(operation, {text(name), std::to_string(size)}, Variant());
  }
};

} // namespace plugin_test

#endif
