/*
 * Checks where the calls a widget makes end up. A widget built on a delegate passes reads and
 * property access to the run-time callback, transactions and structure requests to the editor
 * callback, and value writes to both, editor first. Tables hold one entry per operation with the
 * calls that each fake should record; a loop builds fresh fakes, delegate and widget for an entry,
 * makes the call and compares the records and the answer. The remaining tests cover a delegate
 * without callbacks and what a unit reports about its delegate.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitInterface.h"

namespace {

using namespace plugin::gui;
using plugin_test::Call;
typedef tyk::core::variant::Variant Variant;

class PlainUnit : public UnitInterface {
public:
  using UnitInterface::UnitInterface;
  void update(const UnitHistoryBundle&) override {}
};

// Adds nothing beyond the constructors; DeviceInterface can be created without further overrides.
class PlainDevice : public DeviceInterface {
public:
  using DeviceInterface::DeviceInterface;
};

/// The operations of the recorded calls, in order.
std::vector<std::string> journalOf(const std::vector<Call>& journal) {
  std::vector<std::string> result;
  for (const Call& call : journal) {
    result.push_back(call.operation);
  }
  return result;
}

/// One data operation made by a widget, what the run-time fake and the editor's fake then saw, in
/// order, and whether the answer was the run-time callback's.
struct Route {
  const char* name;
  // Takes the base type, so the same entry runs on a unit and on a device.
  std::function<Variant(plugin::simulation::DataCallback&)> call;
  // Operation names expected in each fake's own record; an empty list means the fake must not be
  // called.
  std::vector<std::string> sim;
  std::vector<std::string> gui;
};

const Variant value(1.5f);

// Builds the table from small helpers that turn a member function pointer into a call with fixed
// arguments. Calling through such a pointer still dispatches virtually, so the widget's override
// runs.
std::vector<Route> routes() {
  using D = plugin::simulation::DataCallback;
  // The inner lambda copies op, since the helper's parameter is gone by the time the route is
  // called.
  const auto read = [](Variant (D::*op)(const char*) const) { return [op](D& d) { return (d.*op)("x"); }; };
  const auto getter = [](Variant (D::*op)(const char*, const char*) const) {
    return [op](D& d) { return (d.*op)("x", "visible"); };
  };
  const auto setter = [](bool (D::*op)(const char*, const char*, const Variant&)) {
    // Wraps the bool in a Variant, so that setters fit the same signature as reads.
    return [op](D& d) { return Variant((d.*op)("x", "visible", value)); };
  };
  const auto write = [](void (D::*op)(const char*, const Variant&)) {
    return [op](D& d) {
      (d.*op)("x", value);
      return Variant();
    };
  };
  const std::vector<std::string> none;
  // Property setters stay with the run-time callback, while a value write goes to the editor, then
  // to the run-time callback, which also gets setValueChangedAsync afterwards.
  return {
      {"readInput", read(&D::readInput), {"readInput"}, none},
      {"readOutput", read(&D::readOutput), {"readOutput"}, none},
      {"readStateVariable", read(&D::readStateVariable), {"readStateVariable"}, none},
      {"readConfigVariable", read(&D::readConfigVariable), {"readConfigVariable"}, none},
      {"getInputProperty", getter(&D::getInputProperty), {"getInputProperty"}, none},
      {"getOutputProperty", getter(&D::getOutputProperty), {"getOutputProperty"}, none},
      {"getStateVariableProperty", getter(&D::getStateVariableProperty), {"getStateVariableProperty"}, none},
      {"getConfigVariableProperty",
       getter(&D::getConfigVariableProperty),
       {"getConfigVariableProperty"},
       none},
      {"setInputProperty", setter(&D::setInputProperty), {"setInputProperty"}, none},
      {"setOutputProperty", setter(&D::setOutputProperty), {"setOutputProperty"}, none},
      {"setStateVariableProperty", setter(&D::setStateVariableProperty), {"setStateVariableProperty"}, none},
      {"setConfigVariableProperty",
       setter(&D::setConfigVariableProperty),
       {"setConfigVariableProperty"},
       none},
      {"writeInput", write(&D::writeInput), {"writeInput", "setValueChangedAsync"}, {"writeInput"}},
      {"writeOutput", write(&D::writeOutput), {"writeOutput", "setValueChangedAsync"}, {"writeOutput"}},
      {"writeStateVariable",
       write(&D::writeStateVariable),
       {"writeStateVariable", "setValueChangedAsync"},
       {"writeStateVariable"}},
      {"writeConfigVariable",
       write(&D::writeConfigVariable),
       {"writeConfigVariable", "setValueChangedAsync"},
       {"writeConfigVariable"}},
      {"beginTransaction",
       [](D& d) {
         d.beginTransaction("step");
         return Variant();
       },
       none,
       {"beginTransaction"}},
      {"endTransaction",
       [](D& d) {
         d.endTransaction();
         return Variant();
       },
       none,
       {"endTransaction"}},
      {"setValueChangedAsync",
       [](D& d) {
         // Called on the widget itself it reaches neither fake, although a value write does lead
         // to this call on the run-time callback.
         d.setValueChangedAsync();
         return Variant();
       },
       none, none},
  };
}

// Runs the table for one widget kind. Sim and Gui are the matching fakes, and Delegate must be
// constructible from their addresses.
template <class Sim, class Gui, class Delegate, class Widget> void checkRoutes() {
  for (const Route& route : routes()) {
    SCOPED_TRACE(route.name);
    Sim sim;
    Gui gui;
    std::vector<Call> journal;
    // Both fakes also append to one shared journal, as their separate records cannot show which of
    // them was called first.
    sim.journal = &journal;
    gui.journal = &journal;
    // Makes the setters answer true, so a widget that lost the answer and returned false would
    // fail.
    sim.setterReply = true;
    Delegate delegate(&sim, &gui);
    Widget widget(delegate);
    const Variant answer = route.call(widget);
    EXPECT_EQ(journalOf(sim.calls), route.sim);
    EXPECT_EQ(journalOf(gui.calls), route.gui);
    // Selects reads and property access: one run-time call and no editor call. Writes,
    // transactions and setValueChangedAsync skip this block.
    if (route.sim.size() == 1 && route.gui.empty()) {
      // The run-time callback's answer comes back unchanged.
      const bool isSetter = std::string(route.name).find("set") == 0;
      // The prefix picks the four property setters; setValueChangedAsync shares it but has no
      // run-time call expected and does not get here.
      if (isSetter) {
        EXPECT_TRUE(answer.toBool());
      } else {
        EXPECT_TRUE(answer == sim.reply);
      }
    }
    // Just the four value writes have both lists filled. For writeInput the journal reads
    // writeInput from the editor, writeInput from the run-time callback, then
    // setValueChangedAsync, so index 1 is the run-time write.
    if (!route.gui.empty() && !route.sim.empty()) {
      // The editor's edit comes first, then the run-time write with the same value.
      EXPECT_EQ(journal.front().operation, route.gui.front());
      EXPECT_TRUE(journal[1].value == value);
      EXPECT_TRUE(journal.front().value == value);
    }
  }
}

TEST(UnitInterfaceTest, DataOperationsRouteToTheirCallbacks) {
  checkRoutes<plugin_test::FakeUnitCallback, plugin_test::RecordingGuiUnitCallback, UnitDelegate,
              PlainUnit>();
}

TEST(DeviceInterfaceTest, DataOperationsRouteToTheirCallbacks) {
  checkRoutes<plugin_test::FakeDeviceCallback, plugin_test::RecordingGuiDeviceCallback, DeviceDelegate,
              PlainDevice>();
}

TEST(UnitInterfaceTest, WithoutCallbacksOperationsAnswerEmpty) {
  UnitDelegate delegate(nullptr, nullptr);
  PlainUnit unit(delegate);
  EXPECT_TRUE(unit.readInput("x").isEmpty());
  EXPECT_FALSE(unit.setOutputProperty("x", "visible", value));
  unit.writeInput("x", value);
  unit.beginTransaction("t");
  unit.endTransaction();
}

TEST(UnitInterfaceTest, ReportsTheDelegatesCallbacksAndMode) {
  plugin_test::FakeUnitCallback sim;
  plugin_test::RecordingGuiUnitCallback gui;
  UnitDelegate delegate(&sim, &gui);
  PlainUnit unit(delegate);
  EXPECT_EQ(unit.getSimCallback(), &sim);
  EXPECT_EQ(unit.getGuiCallback(), &gui);
  EXPECT_EQ(unit.executionMode(), SIMULATION);
  unit.executionModeChanged(INTERPRETATION); // does nothing by default
  // A unit delegate holds one interface, so a second one built on it takes the place of the first.
  PlainUnit replacing(delegate);
  EXPECT_EQ(delegate.getInterface(), &replacing);
}

/// A device structure request, the fake that must see it, and the answer passed back.
struct Forward {
  const char* name;
  std::function<std::string(DeviceInterface&)> call;
  // The operation name expected in that fake's record, or null when the fake must not be called.
  const char* sim;
  const char* gui;
  // The answer as text, so that flags, counts and name lists fit one table; empty for a request
  // that returns nothing.
  std::string answer;
};

TEST(DeviceInterfaceTest, RequestsReachTheirCallbacksAndAnswersComeBackUnchanged) {
  const auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  char** names = nullptr;
  char** ids = nullptr;
  int count = 0;
  const std::vector<Forward> forwards = {
      {"connectDevice", [&](DeviceInterface& d) { return flag(d.connectDevice()); }, "connect", nullptr,
       "true"},
      {"disconnectDevice", [&](DeviceInterface& d) { return flag(d.disconnectDevice()); }, "disconnect",
       nullptr, "true"},
      {"addActorVariant",
       [&](DeviceInterface& d) {
         return flag(d.addActorVariant("v", "TYK GmbH Drive", true, false, "Drive", ""));
       },
       nullptr, "addActorVariant", "false"},
      {"removeActorVariant",
       [&](DeviceInterface& d) {
         d.removeActorVariant("v");
         return std::string();
       },
       nullptr, "removeActorVariant", ""},
      {"setActorVariantDisplayName",
       [&](DeviceInterface& d) {
         d.setActorVariantDisplayName("v", "Name", true);
         return std::string();
       },
       nullptr, "setActorVariantDisplayName", ""},
      {"hasActorVariant", [&](DeviceInterface& d) { return flag(d.hasActorVariant("v")); }, nullptr,
       "hasActorVariant", "false"},
      {"getActorVariants",
       [&](DeviceInterface& d) {
         d.getActorVariants(&names, &ids, &count);
         // Joins the first name and the count: first and 1 give first1. The text is made here,
         // while the fake that filled the array still exists.
         return std::string(names[0]) + std::to_string(count);
       },
       nullptr, "getActorVariants", "first1"},
      {"getActorVariantGlobalUseCount",
       [&](DeviceInterface& d) { return std::to_string(d.getActorVariantGlobalUseCount("v")); }, nullptr,
       "getActorVariantGlobalUseCount", "7"},
      {"addInput", [&](DeviceInterface& d) { return flag(d.addInput("i", "int")); }, nullptr, "addInput",
       "false"},
      {"removeInput",
       [&](DeviceInterface& d) {
         d.removeInput("i");
         return std::string();
       },
       nullptr, "removeInput", ""},
      {"renameInput",
       [&](DeviceInterface& d) {
         d.renameInput("i", "j");
         return std::string();
       },
       nullptr, "renameInput", ""},
      {"hasInput", [&](DeviceInterface& d) { return flag(d.hasInput("i")); }, nullptr, "hasInput", "false"},
      {"getInputs",
       [&](DeviceInterface& d) {
         d.getInputs(&names, &count);
         return std::string(names[0]) + std::to_string(count);
       },
       nullptr, "getInputs", "first1"},
      {"addOutput", [&](DeviceInterface& d) { return flag(d.addOutput("o", "int")); }, nullptr, "addOutput",
       "false"},
      {"removeOutput",
       [&](DeviceInterface& d) {
         d.removeOutput("o");
         return std::string();
       },
       nullptr, "removeOutput", ""},
      {"renameOutput",
       [&](DeviceInterface& d) {
         d.renameOutput("o", "p");
         return std::string();
       },
       nullptr, "renameOutput", ""},
      {"hasOutput", [&](DeviceInterface& d) { return flag(d.hasOutput("o")); }, nullptr, "hasOutput",
       "false"},
      {"getOutputs",
       [&](DeviceInterface& d) {
         d.getOutputs(&names, &count);
         return std::string(names[0]) + std::to_string(count);
       },
       nullptr, "getOutputs", "first1"},
      {"isExecutionRunning", [&](DeviceInterface& d) { return flag(d.isExecutionRunning()); }, nullptr,
       "isExecutionRunning", "false"},
  };
  for (const Forward& forward : forwards) {
    SCOPED_TRACE(forward.name);
    plugin_test::FakeDeviceCallback sim;
    plugin_test::RecordingGuiDeviceCallback gui;
    // The run-time fake answers true to connect and disconnect, so the two sources can be told
    // apart by their answers.
    gui.answer = false; // the editor's refusal while a run is active comes back as it is
    DeviceDelegate delegate(&sim, &gui);
    PlainDevice device(delegate);
    EXPECT_EQ(forward.call(device), forward.answer);
    EXPECT_EQ(journalOf(sim.calls),
              forward.sim ? std::vector<std::string>{forward.sim} : std::vector<std::string>{});
    EXPECT_EQ(journalOf(gui.calls),
              forward.gui ? std::vector<std::string>{forward.gui} : std::vector<std::string>{});
  }
}

TEST(DeviceInterfaceTest, StructureRequestsWithoutEditorCallbackAnswerEmpty) {
  DeviceDelegate delegate(nullptr, nullptr);
  PlainDevice device(delegate);
  EXPECT_FALSE(device.addInput("i", "int"));
  EXPECT_FALSE(device.connectDevice());
  // Answers -1, which cannot be mistaken for a use count, as that may well be zero.
  EXPECT_EQ(device.getActorVariantGlobalUseCount("v"), -1);
  // Set to 5 beforehand to show that getInputs leaves the count alone without an editor callback;
  // a caller has to initialise it.
  int count = 5;
  char** names = nullptr;
  device.getInputs(&names, &count);
  EXPECT_EQ(count, 5);
}

} // namespace
