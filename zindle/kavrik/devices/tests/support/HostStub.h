#ifndef KAVRIK_DEVICES_TESTS_HOSTSTUB_H
#define KAVRIK_DEVICES_TESTS_HOSTSTUB_H

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plugin/simulation/DeviceCallback.h"

namespace devicetest {

/// The device host of a test or benchmark: keeps every variable the device writes by name (no
/// declarations), records posted messages and connection reports, and answers reads with what was
/// last written. A name never written reads as one empty value that keeps its identity, as a
/// declared variable without a default does. Safe from any thread.
class HostStub : public plugin::simulation::DeviceCallback {
public:
  typedef tyk::core::variant::Variant Variant;
  enum Set { Input, Output, State, Config };

  /// Sets a value as the test's side (a block or the project file would).
  void set(Set set, const std::string& name, const Variant& value);
  Variant get(Set set, const std::string& name) const;
  bool has(Set set, const std::string& name) const;
  /// Every name written in the set, sorted.
  std::vector<std::string> names(Set set) const;
  /// How often the device wrote the variable.
  int writes(Set set, const std::string& name) const;

  /// Posted messages since the last call, in order.
  std::vector<std::pair<int, Variant>> takeMessages();
  int connectedCount() const;
  int disconnectedCount() const;

  /// A post or a connection notice with the thread it came from.
  struct Notice {
    enum Kind { Post, Connected, Disconnected } kind;
    int role;
    Variant value;
    std::thread::id thread;
  };
  /// Every post and connection notice since the last call, in order.
  std::vector<Notice> takeNotices();

  /// The names getInputs and getOutputs hand out, as a device instance lists its declared
  /// variables; the arrays are made afresh on each change.
  void declare(Set set, const std::vector<std::string>& names);
  /// The unit variants getActorVariants hands out: (name, type id) pairs.
  void setActorVariants(const std::vector<std::pair<std::string, std::string>>& variants);
  /// The global use count of a variant; -1 for one never given.
  void setUseCount(const std::string& variant, int count);

  Variant readInput(const char* name) const override { return get(Input, name); }
  void writeInput(const char* name, const Variant& value) override { store(Input, name, value); }
  Variant getInputProperty(const char*, const char*) const override { return Variant(); }
  bool setInputProperty(const char*, const char*, const Variant&) override { return false; }
  Variant readOutput(const char* name) const override { return get(Output, name); }
  void writeOutput(const char* name, const Variant& value) override { store(Output, name, value); }
  Variant getOutputProperty(const char*, const char*) const override { return Variant(); }
  bool setOutputProperty(const char*, const char*, const Variant&) override { return false; }
  Variant readStateVariable(const char* name) const override { return get(State, name); }
  void writeStateVariable(const char* name, const Variant& value) override { store(State, name, value); }
  Variant getStateVariableProperty(const char*, const char*) const override { return Variant(); }
  bool setStateVariableProperty(const char*, const char*, const Variant&) override { return false; }
  Variant readConfigVariable(const char* name) const override { return get(Config, name); }
  void writeConfigVariable(const char* name, const Variant& value) override { store(Config, name, value); }
  Variant getConfigVariableProperty(const char*, const char*) const override { return Variant(); }
  bool setConfigVariableProperty(const char*, const char*, const Variant&) override { return false; }
  void beginTransaction(const QString&) override {}
  void endTransaction() override {}
  void setValueChangedAsync() override {}

  void registerInputBufferSize(const char*, unsigned int) override {}
  void registerOutputBufferSize(const char*, unsigned int) override {}
  void registerStateVariableBufferSize(const char*, unsigned int) override {}
  void registerConfigVariableBufferSize(const char*, unsigned int) override {}
  void deregisterInputBufferSize(const char*, unsigned int) override {}
  void deregisterOutputBufferSize(const char*, unsigned int) override {}
  void deregisterStateVariableBufferSize(const char*, unsigned int) override {}
  void deregisterConfigVariableBufferSize(const char*, unsigned int) override {}
  const char* basePath() const override { return ""; }

  DeviceCallback* getParent() const override { return nullptr; }
  bool connect() override { return true; }
  bool disconnect() override { return true; }
  void connected() override;
  void disconnected() override;
  void postMessage(::plugin::plugin::DataRole role, const Variant& value) override;
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  int getActorVariantGlobalUseCount(const char* name) const override;
  bool hasInput(const char* name) const override;
  void getInputs(char*** names, int* count) const override;
  bool hasOutput(const char* name) const override;
  void getOutputs(char*** names, int* count) const override;

private:
  /// Texts kept alive with an array of pointers into them.
  struct NameArray {
    void assign(const std::vector<std::string>& names);
    std::vector<std::string> texts;
    std::vector<char*> pointers;
  };

  void store(Set set, const std::string& name, const Variant& value);
  bool declared(Set set, const std::string& name) const;

  mutable std::mutex _mutex;
  std::map<std::string, Variant> _values[4];
  mutable std::map<std::string, Variant> _unset[4];
  std::map<std::string, int> _writes[4];
  std::vector<std::pair<int, Variant>> _messages;
  int _connected = 0;
  int _disconnected = 0;
  std::vector<Notice> _notices;
  NameArray _declared[4];
  NameArray _variantNames;
  NameArray _variantTypes;
  std::map<std::string, int> _useCounts;
};

} // namespace devicetest

#endif
