/*
 * Tests how a host obtains widgets from a GUI plug-in. The base interface must refuse every
 * request made here. The remaining tests load a real library, fetch its entry function and use the
 * interface it hands out to ask for widgets by type id and kind. A probe only answers whether a
 * widget is available; a real request builds one that attaches to its delegate until it is
 * deleted.
 */
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "FilledHistory.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceDialog.h"
#include "plugin/gui/DeviceToolbar.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitSchematic.h"
#include "plugin/gui/VariableInputDialog.h"
#include "plugin/plugin/Creation.h"

namespace {

using namespace plugin::gui;
using plugin::plugin::probeMarker;

// The entry returns nothing and fills in the caller's pointer. The type must agree with the
// library's function, as dlsym cannot check it.
typedef void (*GuiEntry)(Interface*&);

TEST(GuiInterfaceTest, TheBaseCreatesNothing) {
  // A const object, so init, deinit and the load calls all have to work on a const interface.
  const Interface base(plugin::plugin::systemPluginInfo("Base"));
  base.init();
  base.deinit();
  UnitDelegate unitDelegate(nullptr, nullptr);
  DeviceDelegate deviceDelegate(nullptr, nullptr);
  // Null is the answer for a real request as well as for the probe below.
  EXPECT_EQ(base.loadUnitWidget("TYK GmbH Scope", "dialog", unitDelegate, false), nullptr);
  EXPECT_EQ(base.loadDeviceWidget("TYK GmbH Gripper", "dialog", deviceDelegate, true), nullptr);
}

/// The GUI test library, opened as the host opens one (lazy binding, never closed): once built
/// with this build's plug-in helper, once as a separate project against the installed files.
class GuiEntryTest : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later,
    // so two plug-ins may define the same entry name.
    void* library = dlopen(GetParam(), RTLD_LAZY | RTLD_LOCAL);
    // A fatal failure in SetUp skips the test body, which would otherwise call through a null
    // entry.
    ASSERT_NE(library, nullptr) << dlerror();
    entry = reinterpret_cast<GuiEntry>(dlsym(library, "pluginGuiInterface"));
    ASSERT_NE(entry, nullptr) << dlerror();
    entry(gui);
    ASSERT_NE(gui, nullptr);
  }

  GuiEntry entry = nullptr;
  Interface* gui = nullptr;
};

TEST_P(GuiEntryTest, EveryCallHandsOutTheSameDescribedInterface) {
  Interface* again = nullptr;
  entry(again);
  // The second call starts from a null pointer, so equality shows that the entry filled it in with
  // the existing object.
  EXPECT_EQ(again, gui);
  const plugin::plugin::PluginInfo& info = gui->info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  // -1 and "not specified" are what a plug-in reports that gives no version or publisher address.
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
  gui->init();
  gui->deinit();
}

TEST_P(GuiEntryTest, KindsAndTypeIdsSelectTheWidgetAndAProbeCreatesNothing) {
  // MARKER is the expected answer to a successful probe, NONE means null, and the others name the
  // widget class to be built.
  enum Answer { NONE, MARKER, UNIT_DIALOG, SCHEMATIC, DEVICE_DIALOG, TOOLBAR };
  const struct {
    bool device;
    const char* typeId;
    const char* kind;
    bool probeOnly;
    Answer answer;
  } cases[] = {
      {true, "TYK GmbH Gripper", "dialog", false, DEVICE_DIALOG},
      {true, "TYK GmbH Gripper", "toolbar", false, TOOLBAR},
      {true, "TYK GmbH Gripper", "schematic", false, NONE},
      {false, "TYK GmbH Scope", "schematic", false, SCHEMATIC},
      {false, "TYK GmbH Scope", "dialog", false, UNIT_DIALOG},
      {true, "TYK GmbH Gripper", "dialog", true, MARKER},
      {false, "TYK GmbH Scope", "dialog", true, MARKER},
      {false, "TYK GmbH Scope", "toolbar", true, NONE},
      {true, "TYK GmbH Scope", "dialog", true, NONE},
      {true, "TYK GmbH Gripper", "Dialog", true, NONE},
      {true, "TYK GmbH Gripper ", "dialog", false, NONE},
      {true, "TYK GmbH gripper", "toolbar", false, NONE},
      {true, "TYK GmbH Camera", "dialog", false, NONE},
      {true, nullptr, "dialog", true, NONE},
      {false, "TYK GmbH Scope", nullptr, false, NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typeId ? c.typeId : "<null>") + " / " + (c.kind ? c.kind : "<null>") +
                 (c.probeOnly ? " probe" : ""));
    // A probe's scratch delegate holds no callbacks; a widget's has both.
    plugin_test::FakeUnitCallback unitSim;
    plugin_test::RecordingGuiUnitCallback unitGui;
    plugin_test::FakeDeviceCallback deviceSim;
    plugin_test::RecordingGuiDeviceCallback deviceGui;
    // Both delegates are new for each case, so attachments and depths counted below belong to this
    // request alone.
    UnitDelegate unitDelegate(c.probeOnly ? nullptr : &unitSim, c.probeOnly ? nullptr : &unitGui);
    DeviceDelegate deviceDelegate(c.probeOnly ? nullptr : &deviceSim, c.probeOnly ? nullptr : &deviceGui);
    PluginWidget* widget = nullptr;
    if (c.device) {
      DeviceWidget* created = nullptr;
      EXPECT_NO_THROW(created = gui->loadDeviceWidget(c.typeId, c.kind, deviceDelegate, c.probeOnly));
      if (c.answer == MARKER) {
        // A probe is answered with a fixed marker address that is not a widget; it must not be
        // used or deleted, hence the early continue.
        EXPECT_EQ(created, probeMarker<DeviceWidget>());
        // The delegate must be untouched, since a probe that built a widget would have attached it
        // here.
        EXPECT_EQ(deviceDelegate.numInterfaces(), 0);
        continue;
      }
      widget = created;
    } else {
      UnitWidget* created = nullptr;
      EXPECT_NO_THROW(created = gui->loadUnitWidget(c.typeId, c.kind, unitDelegate, c.probeOnly));
      if (c.answer == MARKER) {
        EXPECT_EQ(created, probeMarker<UnitWidget>());
        EXPECT_EQ(unitDelegate.getInterface(), nullptr);
        EXPECT_TRUE(unitDelegate.inputDepths().empty());
        continue;
      }
      widget = created;
    }
    if (c.answer == NONE) {
      EXPECT_EQ(widget, nullptr);
      continue;
    }
    ASSERT_NE(widget, nullptr);
    switch (c.answer) {
    case UNIT_DIALOG:
      // qobject_cast checks Qt's meta objects, which also works for classes created in another
      // library.
      EXPECT_NE(qobject_cast<VariableInputDialog*>(widget), nullptr);
      // The dialog registers its four inputs while it is being built, before any data arrives.
      EXPECT_EQ(unitDelegate.inputDepths().size(), 4u);
      break;
    case SCHEMATIC:
      EXPECT_NE(qobject_cast<UnitSchematic*>(widget), nullptr);
      // Casts sideways from the widget base to the interface base of the same object; their
      // addresses may differ, so the pointers cannot be compared directly.
      EXPECT_EQ(unitDelegate.getInterface(), dynamic_cast<UnitInterface*>(widget));
      unitDelegate.bundle().addInputHistory("1", plugin_test::filled(1, {"0.5"}));
      unitDelegate.flush();
      // An empty bundle shows that the schematic was attached and took the data, because flush
      // keeps the data when nobody is there.
      EXPECT_TRUE(unitDelegate.bundle().empty());
      break;
    case DEVICE_DIALOG:
      EXPECT_NE(qobject_cast<DeviceDialog*>(widget), nullptr);
      EXPECT_EQ(deviceDelegate.numInterfaces(), 1);
      break;
    case TOOLBAR:
      EXPECT_NE(qobject_cast<DeviceToolbar*>(widget), nullptr);
      break;
    // NONE and MARKER left the loop earlier and never get here.
    default:
      break;
    }
    // The editor frees widgets with its widget tree.
    delete widget;
    // Deleting the widget must detach it, or the delegate would go on to update a destroyed
    // object.
    EXPECT_EQ(unitDelegate.getInterface(), nullptr);
    EXPECT_EQ(deviceDelegate.numInterfaces(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, GuiEntryTest, testing::Values(CONTRACT_GUI_PLUGIN, ABI_GUI_PLUGIN),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Test names allow only letters, digits and underscores, so a library
                           // path cannot serve; index 0 is the first value in the list above.
                           return std::string(info.index == 0 ? "BuiltHere" : "BuiltSeparately");
                         });

} // namespace
