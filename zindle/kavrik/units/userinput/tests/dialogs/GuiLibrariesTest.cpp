// The GUI libraries of the constant, slider and control panel, opened as the editor opens them:
// their plug-in names, the (type id, kind) pairs they serve, probes, and exact matching.
#include <dlfcn.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/UnitSchematic.h"

namespace {

using blocktest::DialogHarness;

// Loads a GUI library and calls its entry point, which hands back the interface through a
// reference. A failed load or a missing symbol is recorded as a test failure and gives null, so
// the caller has to check. The library is not closed, because the code behind the returned
// interface must stay mapped.
plugin::gui::Interface* openLibrary(const std::string& name) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + name + ".so";
  // RTLD_NOW makes an unresolved symbol fail here and not at its first use; RTLD_LOCAL keeps one
  // library's symbols from serving another loaded later.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  if (!library) {
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  EXPECT_NE(entry, nullptr);
  plugin::gui::Interface* interface = nullptr;
  if (entry) {
    entry(interface);
  }
  return interface;
}

// One request: the library to open, the plug-in name it must report, and the type id and kind to
// ask for.
struct Request {
  const char* name;
  const char* library;
  const char* pluginName;
  const char* typeId;
  const char* kind;
  /// 0: nothing served; 1: a dialog; 2: a symbol widget; 3: a widget of the block's own base.
  int serves;
};

void PrintTo(const Request& c, std::ostream* out) { *out << c.name; }

class UserInputGuiLibraryTest : public testing::TestWithParam<Request> {};

// Asks for the same widget twice, first as a probe and then for real, with a harness for each so
// that the probe's record of host calls stays its own.
TEST_P(UserInputGuiLibraryTest, ServesExactlyItsWidgets) {
  const Request& request = GetParam();
  plugin::gui::Interface* interface = openLibrary(request.library);
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(openLibrary(request.library), interface) << "two entry calls, one object";
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), request.pluginName);

  DialogHarness probe;
  // With true as the last argument the answer is a marker: it is compared with null and not
  // deleted, unlike the real widget below.
  plugin::gui::UnitWidget* marker =
      interface->loadUnitWidget(request.typeId, request.kind, probe.delegate(), true);
  EXPECT_EQ(marker != nullptr, request.serves != 0);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";

  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(request.typeId, request.kind, harness.delegate(), false);
  EXPECT_EQ(widget != nullptr, request.serves != 0);
  // A request with 3 is checked only for getting a widget: the slider's two derive from its own
  // Slider base, so neither cast is tried on them.
  if (request.serves == 1) {
    EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  }
  if (request.serves == 2) {
    EXPECT_NE(dynamic_cast<plugin::gui::UnitSchematic*>(widget), nullptr);
  }
  // Deleting null does nothing, so the cases that serve nothing need no branch.
  delete widget;
}

// Ids and kinds must match to the letter: a trailing blank, lower case or a longer id gets null.
// So does a kind that the block lacks, such as the constant's dialog or the control panel's
// schematic.
const Request requests[] = {
    {"SliderSchematic", "blk_userinput_slider_gui", "Slider", "TYK GmbH Slider", "schematic", 3},
    {"SliderDialog", "blk_userinput_slider_gui", "Slider", "TYK GmbH Slider", "dialog", 3},
    {"SliderTrailingBlank", "blk_userinput_slider_gui", "Slider", "TYK GmbH Slider ", "schematic", 0},
    {"SliderLowerCase", "blk_userinput_slider_gui", "Slider", "tyk gmbh slider", "schematic", 0},
    {"SliderToolbar", "blk_userinput_slider_gui", "Slider", "TYK GmbH Slider", "toolbar", 0},
    {"ConstantSchematic", "blk_constant_gui", "Constant", "TYK GmbH Constant", "schematic", 2},
    {"ConstantDialog", "blk_constant_gui", "Constant", "TYK GmbH Constant", "dialog", 0},
    {"ConstantOtherType", "blk_constant_gui", "Constant", "TYK GmbH Constant Pose", "schematic", 0},
    {"ControlPanelDialog", "blk_userinput_controlpanel_gui", "ControlPanel", "TYK GmbH ControlPanel",
     "dialog", 1},
    {"ControlPanelSchematic", "blk_userinput_controlpanel_gui", "ControlPanel", "TYK GmbH ControlPanel",
     "schematic", 0},
};

INSTANTIATE_TEST_SUITE_P(Requests, UserInputGuiLibraryTest, testing::ValuesIn(requests),
                         [](const testing::TestParamInfo<Request>& info) { return info.param.name; });

} // namespace
