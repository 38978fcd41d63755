// The three dialog libraries as the editor loads them: one interface object per library, the
// system's plug-in information, and a dialog made only for the exact type id and "dialog".
#include <string>

#include <QWidget>

#include <gtest/gtest.h>

#include "DeviceDialogHost.h"
#include "DialogHost.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"

namespace dxdialogtest {
namespace {

// One library under test. The name becomes the suffix of the generated test names, so it must be
// unique and made of letters, digits or underscores.
struct Library {
  const char* name;
  const char* file;
  const char* pluginName;
  const char* typeId;
};

const Library libraries[] = {
    {"Client", "libdev_dataexchange_client_gui.so", "Data Exchange Client", "TYK GmbH Data Exchange Client"},
    {"Server", "libdev_dataexchange_server_gui.so", "Data Exchange Server", "TYK GmbH Data Exchange Server"},
    {"Udp", "libdev_dataexchange_udp_gui.so", "Data Exchange UDP", "TYK GmbH Data Exchange UDP"},
};

// Joins the build's library folder and the file name. Callers assert the result before using it.
plugin::gui::Interface* load(const Library& library) {
  return devicetest::loadGuiLibrary(std::string(DX_DIALOG_BIN_DIR "/") + library.file);
}

class DialogPluginTest : public ::testing::TestWithParam<Library> {};

TEST_P(DialogPluginTest, DescribesItselfLikeEverySystemLibrary) {
  plugin::gui::Interface* const library = load(GetParam());
  ASSERT_TRUE(library);
  devicetest::expectSystemPluginInfo(*library, GetParam().pluginName);
}

// Goes through three kinds of request: a real dialog, a mere probe, and requests that must yield
// null in both modes.
TEST_P(DialogPluginTest, MakesAParentlessDialogForTheExactTypeAndKindOnly) {
  plugin::gui::Interface* const library = load(GetParam());
  ASSERT_TRUE(library);
  DialogHost host;
  const std::string typeId = GetParam().typeId;
  // With false as last argument a real dialog is made and owned here. It is declared after the
  // host, so it is destroyed before the delegate it uses.
  std::unique_ptr<plugin::gui::DeviceWidget> dialog(library->loadDeviceWidget(typeId.c_str(), "dialog", host.delegate, false));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  EXPECT_EQ(host.delegate.numInterfaces(), 1);

  DialogHost scratch;
  // Without callbacks the probe has nothing to talk to, so its answer must come from the type id
  // and kind alone.
  scratch.delegate.setSimCallback(nullptr);
  scratch.delegate.setGuiCallback(nullptr);
  // A probe answers with the pointer value 1 as a mere "yes". It is no object, so it is compared
  // as a number and must not be dereferenced or put into a unique_ptr.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(library->loadDeviceWidget(typeId.c_str(), "dialog", scratch.delegate, true)),
            std::uintptr_t{1});
  EXPECT_EQ(scratch.delegate.numInterfaces(), 0);

  struct Refused {
    std::string typeId;
    const char* kind;
  };
  std::string lower = typeId;
  for (char& c : lower) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Near misses: a wrong kind, a trailing space, other letter case in either argument, and the
  // type id of a unit instead of a device.
  const Refused refused[] = {{typeId, "schematic"}, {typeId, "toolbar"}, {typeId + " ", "dialog"},
                             {lower, "dialog"},     {typeId, "Dialog"},    {"TYK GmbH Data Exchange Reader U32", "dialog"}};
  for (const Refused& request : refused) {
    for (bool probe : {false, true}) {
      EXPECT_EQ(library->loadDeviceWidget(request.typeId.c_str(), request.kind, host.delegate, probe), nullptr)
          << request.typeId << "/" << request.kind;
    }
  }
  plugin::gui::UnitDelegate unitDelegate(nullptr, nullptr);
  // Even the matching type id and kind yield null here, as these libraries offer device dialogs
  // and no unit widgets.
  EXPECT_EQ(library->loadUnitWidget(typeId.c_str(), "dialog", unitDelegate, false), nullptr);
  EXPECT_EQ(library->loadUnitWidget(typeId.c_str(), "dialog", unitDelegate, true), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Libraries, DialogPluginTest, ::testing::ValuesIn(libraries),
                         [](const ::testing::TestParamInfo<Library>& info) { return info.param.name; });

} // namespace
} // namespace dxdialogtest
