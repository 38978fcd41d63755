/*
 * Gives a device under benchmark a host that does very little work per call: the callbacks defined
 * here mostly return a constant or do nothing. The name lists are built ahead in setNames and
 * later handed out as raw pointer arrays, so it has to run before a device asks for them, and not
 * while a device still uses an array it got earlier. Configuration reads look in a map first and
 * fall back to the stored value.
 */
#ifndef KAVRIK_DEVICES_TESTS_DEVICEBENCHHOST_H
#define KAVRIK_DEVICES_TESTS_DEVICEBENCHHOST_H

#include <map>
#include <string>
#include <vector>

#include "plugin/bench/HostStub.h"
#include "plugin/simulation/DeviceCallback.h"

namespace devicetest {

/// The device twin of plugin_bench::HostStub, for benchmarks: one stored value for every read,
/// the last written one kept, fixed name lists and a use count of 1 for every variant, no locks
/// and no records.
class DeviceBenchHost : public plugin_bench::DataHostStub<plugin::simulation::DeviceCallback> {
public:
  /// Names of the inputs, outputs and unit variants (with their type ids) the host lists.
  void setNames(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                const std::vector<std::pair<std::string, std::string>>& variants) {
    _inputs.assign(inputs);
    _outputs.assign(outputs);
    // Splits the pairs into two parallel lists: index i in both belongs to the same variant, so
    // one count serves both.
    std::vector<std::string> names, types;
    for (const auto& v : variants) {
      names.push_back(v.first);
      types.push_back(v.second);
    }
    _variantNames.assign(names);
    _variantTypes.assign(types);
  }

  /// Configuration variables by name; every other one reads as the stored value.
  Variant readConfigVariable(const char* name) const override {
    // Uses find, as operator[] would add an empty entry for an unknown name and is not possible in
    // a const method.
    const auto it = config.find(name);
    return it == config.end() ? value : it->second;
  }
  std::map<std::string, Variant> config;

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
  // Reports success without calling connected() or changing anything.
  bool connect() override { return true; }
  bool disconnect() override { return true; }
  void connected() override {}
  void disconnected() override {}
  void postMessage(::plugin::plugin::DataRole, const Variant&) override {}
  // True for every name, listed by setNames or not; hasInput and hasOutput answer alike.
  bool hasActorVariant(const char*) const override { return true; }
  // The arrays stay owned by this host and hold until the next setNames; the caller must not free
  // them.
  void getActorVariants(char*** names, char*** typeIds, int* count) const override {
    *names = _variantNames.data();
    *typeIds = _variantTypes.data();
    *count = _variantNames.count();
  }
  int getActorVariantGlobalUseCount(const char*) const override { return 1; }
  bool hasInput(const char*) const override { return true; }
  void getInputs(char*** names, int* count) const override {
    *names = _inputs.data();
    *count = _inputs.count();
  }
  bool hasOutput(const char*) const override { return true; }
  void getOutputs(char*** names, int* count) const override {
    *names = _outputs.data();
    *count = _outputs.count();
  }

private:
  // A string list that also offers the char** form the callbacks need. The pointers lead into the
  // strings of the same object, so a copied Names would still point into its source.
  struct Names {
    void assign(const std::vector<std::string>& names) {
      texts = names;
      pointers.clear();
      for (std::string& text : texts) {
        // Taken after texts is complete, since a growing vector could move its strings. An empty
        // name gives a pointer to its terminating zero.
        pointers.push_back(&text[0]);
      }
    }
    char** data() const { return const_cast<char**>(pointers.data()); }
    int count() const { return static_cast<int>(texts.size()); }
    std::vector<std::string> texts;
    std::vector<char*> pointers;
  };
  Names _inputs, _outputs, _variantNames, _variantTypes;
};

} // namespace devicetest

#endif
