// Each script block GUI library through its entry, as the editor opens it.
#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "ScriptDialogHost.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"

namespace {

// One library under test. `name` is the file's stem, without "lib" and ".so", and also names the
// test instance; `typeId` is the id the library must serve, and `pluginName` is what info().name()
// must return.
struct Library {
  const char* name;
  const char* typeId;
  const char* pluginName;
};

class ScriptGuiLibraryTest : public testing::TestWithParam<Library> {};

TEST_P(ScriptGuiLibraryTest, ServesItsDialogOnlyAndAnswersProbes) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + GetParam().name + ".so";
  // RTLD_NOW resolves the library's undefined functions while loading, so a missing one fails here
  // with the text of dlerror() and not later in the middle of a call.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  ASSERT_NE(entry, nullptr);
  // The entry hands its object back through the reference, so starting from null lets the
  // assertion below tell whether it was set.
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  ASSERT_NE(interface, nullptr);
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), GetParam().pluginName);
  EXPECT_STREQ(interface->info().publisherUrl(), "not specified");

  scripttest::ScriptDialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(GetParam().typeId, "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  delete widget;
  scripttest::ScriptDialogHarness probe;
  // The last argument asks for a probe. Its result is only compared with null, not used or
  // deleted, and the second harness keeps the first dialog's calls out of the check that follows.
  EXPECT_NE(interface->loadUnitWidget(GetParam().typeId, "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  // "Dialog" differs from the served kind in case alone, so the match must be case-sensitive.
  for (const char* kind : {"schematic", "toolbar", "Dialog"}) {
    EXPECT_EQ(interface->loadUnitWidget(GetParam().typeId, kind, harness.delegate(), false), nullptr) << kind;
  }
  for (const char* other :
       {"TYK GmbH Python Script ", "TYK GmbH Lua", "TYK GmbH Basic Addition", "Python Script"}) {
    if (std::string(other) != GetParam().typeId) {
      EXPECT_EQ(interface->loadUnitWidget(other, "dialog", harness.delegate(), false), nullptr) << other;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, ScriptGuiLibraryTest,
    testing::Values(Library{"blk_custom_pythonscript_gui", "TYK GmbH Python Script", "Python Script"},
                    Library{"blk_custom_luascript_gui", "TYK GmbH Lua Script", "Lua Script"}),
    [](const testing::TestParamInfo<Library>& info) { return std::string(info.param.name); });

} // namespace
