/*
 * Hands out the address of one static object that counts its init and deinit calls, so a caller
 * can read back how often each ran; PLUGIN_IDENTITY supplies its identity text.
 */
#include "TestInterface.h"

namespace {

class Interface : public TestInterface {
public:
  void init() const override { ++_inits; }
  void deinit() const override { ++_deinits; }
  int initCount() const override { return _inits; }
  int deinitCount() const override { return _deinits; }
  std::string identity() const override { return PLUGIN_IDENTITY; }

private:
  mutable int _inits = 0;
  mutable int _deinits = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void
pluginSimulationInterface(TestInterface*& pluginInterface) {
  static Interface instance;
  pluginInterface = &instance;
}
