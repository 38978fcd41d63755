/*
 * Opens a built GUI plugin library the way a host does and talks to it only through its exported
 * entry function. The fixture fetches the interface before each test; the tests then check that
 * repeated calls give the same object and that type id, kind and probe flag select the right
 * answer. A delegate that counts its uses reveals whether a widget was really constructed.
 */
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "ContractGuiInterface.h"
#include "plugin/plugin/Creation.h"

namespace {

using plugin::plugin::probeMarker;

// The entry returns nothing and fills in the pointer it is given. dlsym() yields an untyped
// address, so this signature has to match the library's; no compiler checks it.
typedef void (*GuiEntry)(ContractGuiInterface*&);

class EntryTest : public testing::Test {
protected:
  void SetUp() override {
    // As the host opens a library: lazy binding, never closed.
    void* library = dlopen(CONTRACT_GUI_PLUGIN, RTLD_LAZY | RTLD_LOCAL);
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use entry and
    // gui without checking them.
    ASSERT_NE(library, nullptr) << dlerror();
    entry = reinterpret_cast<GuiEntry>(dlsym(library, "pluginGuiInterface"));
    ASSERT_NE(entry, nullptr) << dlerror();
    entry(gui);
    ASSERT_NE(gui, nullptr);
  }

  GuiEntry entry = nullptr;
  ContractGuiInterface* gui = nullptr;
};

TEST_F(EntryTest, EveryCallHandsOutTheSameDescribedInterface) {
  // Starts as null, so being equal to gui proves that the second call wrote the pointer.
  ContractGuiInterface* again = nullptr;
  entry(again);
  EXPECT_EQ(again, gui);
  const plugin::plugin::PluginInfo& info = gui->info();
  EXPECT_STREQ(info.vendor(), "TYK GmbH");
  EXPECT_STREQ(info.publisherUrl(), "not specified");
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
}

TEST_F(EntryTest, KindsAndTypeIdsSelectTheWidgetAndAProbeCreatesNothing) {
  const char* const none = "";
  const char* const marker = "<marker>";
  const struct {
    const char* typeId;
    const char* kind;
    bool probeOnly;
    const char* answer; // the created widget's kind, marker, or none for null
  } cases[] = {
      {"TYK GmbH Gripper", "dialog", false, "dialog"},
      {"TYK GmbH Gripper", "toolbar", false, "toolbar"},
      {"TYK GmbH Gripper", "schematic", false, none},
      {"TYK GmbH Scope", "schematic", false, "schematic"},
      {"TYK GmbH Gripper", "dialog", true, marker},
      {"TYK GmbH Scope", "dialog", true, none},
      {"TYK GmbH Gripper", "Dialog", true, none},
      {"TYK GmbH Gripper ", "dialog", false, none},
      {"TYK GmbH gripper", "toolbar", false, none},
      {"TYK GmbH Camera", "dialog", false, none},
      {nullptr, "dialog", true, none},
      {"TYK GmbH Gripper", nullptr, false, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typeId ? c.typeId : "<null>") + " / " + (c.kind ? c.kind : "<null>") +
                 (c.probeOnly ? " probe" : ""));
    // A new delegate for each row, so its count belongs to this one request.
    ContractDelegate delegate;
    ContractWidget* widget = nullptr;
    EXPECT_NO_THROW(widget = gui->loadWidget(c.typeId, c.kind, delegate, c.probeOnly));
    // Compares pointers, not texts. This works because the table rows hold the very pointers none
    // and marker, while the kind of a created widget is compared as text below.
    if (c.answer == none) {
      EXPECT_EQ(widget, nullptr);
    } else if (c.answer == marker) {
      EXPECT_EQ(widget, probeMarker<ContractWidget>());
    } else {
      ASSERT_NE(widget, nullptr);
      // The marker is no object, so both ASSERTs have to pass before kind() or remove() may be
      // called on the pointer.
      ASSERT_NE(widget, probeMarker<ContractWidget>());
      EXPECT_EQ(widget->kind(), c.answer);
      widget->remove();
    }
    // The widget's constructor uses the delegate once. A probe or a refused request must leave the
    // count at 0, for instance "Dialog" with its capital letter.
    EXPECT_EQ(delegate.uses, (c.answer == none || c.answer == marker) ? 0 : 1);
  }
}

} // namespace
