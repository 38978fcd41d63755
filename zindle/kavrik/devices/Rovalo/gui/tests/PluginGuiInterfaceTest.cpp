// The robot's GUI plug-in library as the editor opens it: one interface object with the system's
// plug-in information, the dialog and the tool bar widget for the exact type id, a probe that
// answers the marker and makes nothing, and null for everything else.
#include <dlfcn.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include <QWidget>

#include <gtest/gtest.h>

#include "DialogTestHost.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/plugin/PluginInfo.h"

namespace devicedialogtest {
namespace {

// The library is loaded once per process: the lambda runs on the first call only, so its own
// expectations are reported in whichever test gets here first. A failed load is remembered as
// null, which is why callers assert the result before using it. The handle is never closed, so the
// interface's code stays mapped until the process ends.
plugin::gui::Interface* library() {
  static plugin::gui::Interface* loaded = [] {
    // RTLD_NOW resolves the library's undefined symbols at once, so a missing one fails here with
    // the text of dlerror() and not later in the middle of a test.
    void* const handle = dlopen(DIALOG_LIBRARY_DIR "/libdev_rovalo_gui.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_TRUE(handle) << dlerror();
    typedef void (*Entry)(plugin::gui::Interface*&);
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface")) : nullptr;
    plugin::gui::Interface* first = nullptr;
    plugin::gui::Interface* second = nullptr;
    // Without an entry point both pointers stay null and compare equal, so the check below passes;
    // the null result then stops the calling test.
    if (entry) {
      entry(first);
      entry(second);
    }
    EXPECT_EQ(first, second) << "every call hands out the same object";
    return first;
  }();
  return loaded;
}

TEST(RovaloPluginGuiInterfaceTest, GivesTheSystemsPluginInformation) {
  plugin::gui::Interface* const gui = library();
  ASSERT_TRUE(gui);
  const plugin::plugin::PluginInfo info = gui->info();
  EXPECT_EQ(std::string(info.vendor()), "TYK GmbH");
  EXPECT_EQ(std::string(info.name()), "Rovalo");
  EXPECT_EQ(std::string(info.publisherUrl()), "not specified");
  EXPECT_EQ(info.majorVersion(), -1);
  EXPECT_EQ(info.minorVersion(), -1);
  EXPECT_EQ(info.patchVersion(), -1);
  EXPECT_EQ(info.buildVersion(), -1);
}

// One row of the table: the arguments of loadDeviceWidget and the class expected from them. typeId
// and kind may be null themselves, as the last two rows are.
struct WidgetCase {
  const char* name;
  const char* typeId;
  const char* kind;
  const char* className; ///< null: no widget
};

// Makes googletest print the row's name in its reports instead of the bytes of the struct.
void PrintTo(const WidgetCase& c, std::ostream* out) { *out << c.name; }

class RovaloWidgetCreationTest : public ::testing::TestWithParam<WidgetCase> {
protected:
  void SetUp() override {
    host.gui.script = [](const Variant&, const Variant&) { return Variant(-1); };
  }
  DialogHost host;
};

TEST_P(RovaloWidgetCreationTest, MakesTheWidgetOfTheKindOrNothing) {
  const WidgetCase& c = GetParam();
  plugin::gui::Interface* const gui = library();
  ASSERT_TRUE(gui);
  // The widget comes back without a parent, so nothing but this pointer deletes it.
  std::unique_ptr<plugin::gui::DeviceWidget> made(
      gui->loadDeviceWidget(c.typeId, c.kind, host.delegate, false));
  if (!c.className) {
    EXPECT_EQ(made, nullptr);
    // A probe has to refuse the same pairs as a real load, otherwise the marker would promise a
    // widget that cannot be made.
    EXPECT_EQ(gui->loadDeviceWidget(c.typeId, c.kind, host.delegate, true), nullptr);
    return;
  }
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->metaObject()->className(), c.className);
  EXPECT_EQ(made->parentWidget(), nullptr);
  // The real widget goes before the baseline is taken, so the count of interfaces compared below
  // covers the probe alone.
  made.reset();

  host.forget();
  const int attached = host.delegate.numInterfaces();
  // The probe's result is the number 1 cast to a pointer, not an object: it must be neither
  // dereferenced nor deleted, hence the raw pointer.
  plugin::gui::DeviceWidget* const probe = gui->loadDeviceWidget(c.typeId, c.kind, host.delegate, true);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(probe), 1u) << "the probe marker";
  EXPECT_EQ(host.delegate.numInterfaces(), attached) << "a probe makes nothing";
  EXPECT_TRUE(host.gui.calls.empty());
}

// The pairs must match exactly: a trailing blank in the type id or a capital in the kind is enough
// to get null. The names become parts of the test names, so they have to be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RovaloWidgetCreationTest,
    ::testing::Values(WidgetCase{"Dialog", "TYK GmbH Rovalo", "dialog", "rovalogui::Dialog"},
                      WidgetCase{"Toolbar", "TYK GmbH Rovalo", "toolbar", "rovalogui::Toolbar"},
                      WidgetCase{"Schematic", "TYK GmbH Rovalo", "schematic", nullptr},
                      WidgetCase{"TrailingBlank", "TYK GmbH Rovalo ", "dialog", nullptr},
                      WidgetCase{"LowerCase", "tyk gmbh rovalo", "toolbar", nullptr},
                      WidgetCase{"KindInCapitals", "TYK GmbH Rovalo", "Dialog", nullptr},
                      WidgetCase{"OtherType", "TYK GmbH Joystick", "dialog", nullptr},
                      WidgetCase{"NullType", nullptr, "dialog", nullptr},
                      WidgetCase{"NullKind", "TYK GmbH Rovalo", nullptr, nullptr}),
    [](const ::testing::TestParamInfo<WidgetCase>& info) { return std::string(info.param.name); });

TEST(RovaloPluginGuiInterfaceTest, MakesNoUnitWidget) {
  plugin::gui::Interface* const gui = library();
  ASSERT_TRUE(gui);
  // The type id and kind are the pair that makes the dialog in loadDeviceWidget, so null here
  // shows that units are refused whatever the names say.
  plugin::gui::UnitDelegate unit(nullptr, nullptr);
  EXPECT_EQ(gui->loadUnitWidget("TYK GmbH Rovalo", "dialog", unit, false), nullptr);
  EXPECT_EQ(gui->loadUnitWidget("TYK GmbH Rovalo", "dialog", unit, true), nullptr);
}

} // namespace
} // namespace devicedialogtest
