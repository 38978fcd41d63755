/*
 * Loads built plug-in libraries through dlopen, as a host would, and uses them only through their
 * exported entry function and the interfaces it hands out. The fixture opens the library named by
 * the test parameter and fetches its Interface, from which the tests create units and devices with
 * fake host callbacks behind them. Because a library is not closed again, its state lives on from
 * test to test in one process; the test for simultaneous first calls therefore works on a private
 * copy of the file.
 */
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/Unit.h"

namespace {

using namespace plugin::simulation;
using plugin_test::FakeDeviceCallback;
using plugin_test::FakeUnitCallback;
using tyk::core::variant::Variant;

// dlsym returns an untyped address, so this signature must match the exported function exactly;
// nothing checks the cast.
typedef void (*Entry)(Interface*&);

/// Opens a plug-in library the way the host does (lazy binding, never closed) and finds its entry.
Entry openEntry(const std::string& path) {
  // RTLD_LOCAL keeps the symbols of one library out of the lookup of others, which matters as each
  // of them exports an entry of the same name.
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    ADD_FAILURE() << dlerror();
    return nullptr;
  }
  void* entry = dlsym(library, "pluginSimulationInterface");
  if (!entry) {
    ADD_FAILURE() << dlerror();
  }
  // If the symbol is missing, the failure is recorded and a null entry is returned, so callers
  // must check before calling it.
  return reinterpret_cast<Entry>(entry);
}

Interface* interfaceOf(Entry entry) {
  // Starting from null makes an entry that assigns nothing visible to the caller.
  Interface* result = nullptr;
  entry(result);
  return result;
}

/// The same test plug-in, built in this build and as a separate project.
class SimulationEntryTest : public testing::TestWithParam<const char*> {
protected:
  // A fatal failure here keeps the test body from running, so the tests may use both members
  // without checking them.
  void SetUp() override {
    entry = openEntry(GetParam());
    ASSERT_NE(entry, nullptr);
    pluginInterface = interfaceOf(entry);
    ASSERT_NE(pluginInterface, nullptr);
  }

  Entry entry = nullptr;
  Interface* pluginInterface = nullptr;
};

TEST_P(SimulationEntryTest, EveryCallHandsOutTheSameInterface) {
  EXPECT_EQ(interfaceOf(entry), pluginInterface);
  EXPECT_EQ(interfaceOf(entry), pluginInterface);
}

TEST_P(SimulationEntryTest, TwoFirstCallsAtOnceBuildOneInterface) {
  // A fresh copy of the library has not been entered yet, whatever ran before in this process.
  char folder[] = "/tmp/plugin_entry_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::filesystem::path copy = std::filesystem::path(folder) / "libfresh.so";
  // dlopen returns the existing handle for a file that is already loaded; a copied file counts as
  // another library with its own static data.
  std::filesystem::copy_file(GetParam(), copy);
  const Entry fresh = openEntry(copy.string());
  ASSERT_NE(fresh, nullptr);

  std::atomic<bool> go{false};
  // The vector has its full size before the threads start, because each thread keeps a reference
  // to its element and growth would invalidate it.
  std::vector<Interface*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (Interface*& result : seen) {
    threads.emplace_back([&go, &result, fresh] {
      // The threads wait here until all eight exist, so their first calls fall as close together
      // as possible.
      while (!go) {
        std::this_thread::yield();
      }
      fresh(result);
    });
  }
  go = true;
  for (std::thread& t : threads) {
    t.join();
  }
  // The loaded library stays mapped after its file is deleted, so the interface can still be used
  // below.
  std::filesystem::remove_all(folder);

  ASSERT_NE(seen[0], nullptr);
  for (Interface* result : seen) {
    EXPECT_EQ(result, seen[0]);
  }
  FakeUnitCallback host;
  UnitDelegate delegate(&host);
  // Equal pointers alone would not reveal a second interface that was built and then dropped. This
  // unit reports a number to the host in its step, and it must be 1 even though eight threads
  // entered.
  Unit* census = seen[0]->loadUnit("TYK GmbH InterfaceCount", delegate);
  ASSERT_NE(census, nullptr);
  census->step();
  census->remove();
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].value.toInt(), 1);
}

TEST_P(SimulationEntryTest, DescribesItselfLikeEveryLibraryOfTheSystem) {
  const plugin::plugin::PluginInfo& info = pluginInterface->info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.name(), "Contract Test");
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.minorVersion(), -1);
  EXPECT_EQ(info.patchVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
}

TEST_P(SimulationEntryTest, CreatesExactlyTheTypesItServes) {
  // The rejected ids are near misses of a served one: other letter case, a space too many at
  // either end, no space between vendor and name, or no vendor. Only an exact match may create
  // something.
  const struct {
    const char* typeId;
    bool unit;
    bool device;
  } cases[] = {
      {"TYK GmbH Echo", true, false},
      {"TYK GmbH Loopback", false, true},
      {"TYK GmbH echo", false, false},
      {"tyk gmbh Echo", false, false},
      {"TYK GmbH Echo ", false, false},
      {" TYK GmbH Echo", false, false},
      {"TYK GmbHEcho", false, false},
      {"Echo", false, false},
      {"", false, false},
      {nullptr, false, false},
  };
  FakeUnitCallback unitHost;
  UnitDelegate unitDelegate(&unitHost);
  FakeDeviceCallback deviceHost;
  DeviceDelegate deviceDelegate(&deviceHost);
  pluginInterface->init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId ? c.typeId : "<null>");
    Unit* unit = nullptr;
    Device* device = nullptr;
    // Both loaders get each id, so a unit's id must also give no device and the reverse. An
    // unknown id is answered with null and not with an exception.
    EXPECT_NO_THROW(unit = pluginInterface->loadUnit(c.typeId, unitDelegate));
    EXPECT_NO_THROW(device = pluginInterface->loadDevice(c.typeId, deviceDelegate, nullptr));
    EXPECT_EQ(unit != nullptr, c.unit);
    EXPECT_EQ(device != nullptr, c.device);
    if (unit) {
      unit->remove();
    }
    if (device) {
      device->remove();
    }
  }
  pluginInterface->deinit();
  // Creating and removing objects must not call the host; only later operations may.
  EXPECT_TRUE(unitHost.calls.empty());
  EXPECT_TRUE(deviceHost.calls.empty());
}

TEST_P(SimulationEntryTest, CreatedObjectsWorkThroughTheHostsCallbacks) {
  FakeUnitCallback host;
  host.reply = Variant(5);
  UnitDelegate delegate(&host);
  Unit* echo = pluginInterface->loadUnit("TYK GmbH Echo", delegate);
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->behavior(), STEP_ON_CHANGE);
  // One step has to read the input and write the same value to the output, so the reply 5 set
  // above should come back in the second call.
  echo->step();
  echo->remove();
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[0].operation, "readInput");
  EXPECT_EQ(host.calls[1].operation, "writeOutput");
  EXPECT_EQ(host.calls[1].value, host.reply);

  FakeDeviceCallback deviceHost;
  DeviceDelegate deviceDelegate(&deviceHost);
  Device* top = pluginInterface->loadDevice("TYK GmbH Loopback", deviceDelegate, nullptr);
  ASSERT_NE(top, nullptr);
  Device* child = pluginInterface->loadDevice("TYK GmbH Loopback", deviceDelegate, top);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(top->getParent(), nullptr);
  EXPECT_EQ(child->getParent(), top);
  // The child goes first, since it still refers to its parent.
  child->remove();
  top->remove();
}

// Both parameters are library paths set as macros by the build. Their order is tied to the name
// function, which calls index 0 "BuiltHere", so swapping them would mislabel the results.
INSTANTIATE_TEST_SUITE_P(Plugins, SimulationEntryTest, testing::Values(CONTRACT_PLUGIN, ABI_PLUGIN),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "BuiltHere" : "BuiltSeparately");
                         });

} // namespace
