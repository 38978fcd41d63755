/*
 * Exercises the small base types of a plug-in: an interface holding its description, deletion
 * through remove(), the numbers of the shared data roles, and configuration access through a host
 * callback. Two local subclasses act as probes. Tracked reports its destruction through a flag
 * owned by the test, and FakeConfig keeps written values in a map that the test reads directly to
 * see what arrived.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "plugin/plugin/ConfigurablePlugin.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/DataRole.h"
#include "plugin/plugin/Interface.h"
#include "plugin/plugin/Plugin.h"

namespace {

using namespace plugin::plugin;
using tyk::core::variant::Variant;

TEST(InterfaceTest, HoldsACopyOfItsDescriptionAndInitDeinitDoNothing) {
  const Interface plugin(systemPluginInfo("Scope"));
  plugin.init();
  plugin.init();
  plugin.deinit();
  plugin.deinit();
  EXPECT_STREQ(plugin.info().name(), "Scope");
}

class Tracked : public Plugin {
public:
  // The flag must outlive the object, because the destructor writes through this reference.
  explicit Tracked(bool& destroyed) : _destroyed(destroyed) {}
  ~Tracked() override { _destroyed = true; }

private:
  bool& _destroyed;
};

TEST(PluginTest, RemoveFreesTheObjectThroughItsVirtualDestructor) {
  bool destroyed = false;
  Plugin* object = new Tracked(destroyed);
  // The pointer is dead after this call, so the result is read from the local flag and not from
  // the object.
  object->remove();
  EXPECT_TRUE(destroyed);
}

TEST(DataRoleTest, SharedRolesHaveTheirFixedValues) {
  // The numbers are written out by hand, so inserting or reordering a role fails here instead of
  // silently changing its meaning for the other side of the library boundary.
  const std::map<DataRole, int> roles = {
      {ACTOR_VARIANT_ADDED, 1}, {ACTOR_VARIANT_REMOVED, 2}, {ACTOR_VARIANT_DISPLAY_NAME_CHANGED, 3},
      {INPUT_ADDED, 4},         {INPUT_REMOVED, 5},         {INPUT_RENAMED, 6},
      {OUTPUT_ADDED, 7},        {OUTPUT_REMOVED, 8},        {OUTPUT_RENAMED, 9},
      {LOG_MESSAGE, 1000},
  };
  for (const auto& role : roles) {
    EXPECT_EQ(static_cast<int>(role.first), role.second);
  }
  static_assert(sizeof(DataRole) == 4, "the role crosses the library boundary as 32 bits");
  // Values private to one device type fit as well.
  EXPECT_EQ(static_cast<int>(static_cast<DataRole>(1001)), 1001);
}

class FakeConfig : public ConfigCallback {
public:
  Variant readConfig(const char* name) const override {
    // This method is const, so it cannot use operator[], which would also insert the missing name.
    return values.count(name) ? values.at(name) : Variant();
  }
  void writeConfig(const char* name, Variant value) override { values[name] = value; }
  std::map<std::string, Variant> values;
};

TEST(ConfigurablePluginTest, ReadsAndWritesThroughItsCallback) {
  FakeConfig host;
  ConfigurablePlugin plugin(&host);
  EXPECT_EQ(plugin.getConfigCallback(), &host);
  const Variant port(9080);
  plugin.writeConfig("port", port);
  EXPECT_EQ(host.values.at("port"), port);
  EXPECT_EQ(plugin.readConfig("port"), port);
  plugin.setEnvironment(util::KeyValueFilter());
  plugin.setConfig(util::Config());
}

TEST(ConfigurablePluginTest, WithoutCallbackReadsAreEmptyAndWritesGoNowhere) {
  ConfigurablePlugin plugin(nullptr);
  plugin.writeConfig("port", Variant(1));
  EXPECT_TRUE(plugin.readConfig("port").isEmpty());
}

} // namespace
