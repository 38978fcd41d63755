// The robot-arm, fleet and OPC UA dialog libraries as the editor loads them: one interface object
// per library with the system's plug-in information, a widget only for the exact type id and the
// kind "dialog", a probe that answers the marker and makes nothing, and the fleet blocks' library
// that answers null to everything.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "DialogTestHost.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"

namespace gatewaytest {
namespace {

// Chooses the entry point that ask() calls: loadDeviceWidget for Device, loadUnitWidget for Block.
enum class Side { Device, Block };

// One dialog library and what is expected of it; the row drives both tests below.
struct Library {
  const char* name;
  const char* file;
  const char* pluginName;
  Side side;
  /// The type ids asked for; `makes` says whether the first one gets a dialog.
  std::vector<std::string> typeIds;
  // False means that null is expected for every listed type id, as for the fleet blocks.
  bool makes;
};

// FactoryBlocks lists six type ids with `makes` false, so all of them must be answered with null;
// the other rows have one type id each, which must give a dialog.
const Library libraries[] = {
    {"CobottaDevice", "libdev_cobotta_gui.so", "Cobotta", Side::Device, {"TYK GmbH Cobotta"}, true},
    {"CobottaStartBlock", "libblk_cobotta_gui.so", "Cobotta", Side::Block, {"TYK GmbH Cobotta Start"}, true},
    {"FactoryDevice", "libdev_factory_gui.so", "Factory", Side::Device, {"TYK GmbH Factory"}, true},
    {"FactoryBlocks",
     "libblk_factory_gui.so",
     "Factory",
     Side::Block,
     {"TYK GmbH Factory", "TYK GmbH Factory State", "TYK GmbH Factory GotoPosition",
      "TYK GmbH Factory Abort Job", "TYK GmbH Factory DockTo", "TYK GmbH Factory GripperOpen"},
     false},
    {"OpcUaServerDevice",
     "libdev_opcuaserver_gui.so",
     "OpcUaServer",
     Side::Device,
     {"TYK GmbH OPC UA Server"},
     true},
};

plugin::gui::Interface* load(const Library& library) {
  // The slash is joined to DEVICE_DIALOG_BIN_DIR by the compiler, so the macro has to be a string
  // literal.
  return devicedialogtest::loadGuiLibrary(std::string(DEVICE_DIALOG_BIN_DIR "/") + library.file);
}

/// The widget the library gives for the request on a fresh fake host, or the probe's answer.
QWidget* ask(const plugin::gui::Interface& library, Side side, const std::string& typeId, const char* kind,
             bool probe, devicedialogtest::DialogHost& device, blocktest::DialogHarness& block) {
  // Callers pass both hosts, but only the one that fits the side is used. The result may be a
  // probe's marker rather than a widget, so it must not be dereferenced before `probe` is
  // considered.
  if (side == Side::Device) {
    return library.loadDeviceWidget(typeId.c_str(), kind, device.delegate, probe);
  }
  return library.loadUnitWidget(typeId.c_str(), kind, block.delegate(), probe);
}

class DialogLibrariesTest : public ::testing::TestWithParam<Library> {};

TEST_P(DialogLibrariesTest, DescribesItselfLikeEverySystemLibrary) {
  plugin::gui::Interface* const library = load(GetParam());
  // Stops here on a failed load, because the next line dereferences the pointer.
  ASSERT_TRUE(library);
  devicedialogtest::expectSystemPluginInfo(*library, GetParam().pluginName);
}

// For each type id the test goes through three stages: a real request, a probe, and then requests
// that differ from the valid one in a single respect. Every stage gets fresh hosts, so nothing
// left by one request can influence the next.
TEST_P(DialogLibrariesTest, MakesADialogForTheExactTypeAndKindOnlyAndProbesWithoutMaking) {
  const Library& param = GetParam();
  plugin::gui::Interface* const library = load(param);
  ASSERT_TRUE(library);
  const Side other = param.side == Side::Device ? Side::Block : Side::Device;
  for (std::size_t i = 0; i < param.typeIds.size(); ++i) {
    const std::string& typeId = param.typeIds[i];
    // Only the first type id of a library with `makes` set may give a widget.
    const bool makes = param.makes && i == 0;
    {
      devicedialogtest::DialogHost device;
      blocktest::DialogHarness block;
      // Declared after the hosts and therefore destroyed before them, so the dialog never outlives
      // the delegate it was made with.
      std::unique_ptr<QWidget> widget(ask(*library, param.side, typeId, "dialog", false, device, block));
      EXPECT_EQ(widget != nullptr, makes) << typeId;
      if (widget) {
        // Without a parent the unique_ptr is the only owner; a parent widget would delete the
        // dialog a second time.
        EXPECT_EQ(widget->parentWidget(), nullptr);
      }
    }
    {
      devicedialogtest::DialogHost device;
      blocktest::DialogHarness block;
      device.detach();
      // Kept as a raw pointer because a positive probe answers the address value 1, which is no
      // object: a unique_ptr would try to delete it.
      QWidget* const probe = ask(*library, param.side, typeId, "dialog", true, device, block);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(probe), makes ? std::uintptr_t{1} : std::uintptr_t{0})
          << typeId;
      // A probe must leave nothing registered at the delegate, whichever answer it gave.
      EXPECT_EQ(device.delegate.numInterfaces(), 0);
    }
    std::string lower = typeId;
    for (char& c : lower) {
      // The cast to unsigned char is needed because tolower is undefined for negative char values.
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Near misses of the valid request: two other kinds, the right kind with a capital letter, the
    // type id with a trailing blank, and the type id in lower case. They show that both strings
    // are compared exactly, with no trimming or case folding.
    const std::pair<std::string, const char*> refused[] = {{typeId, "schematic"},
                                                           {typeId, "toolbar"},
                                                           {typeId, "Dialog"},
                                                           {typeId + " ", "dialog"},
                                                           {lower, "dialog"}};
    for (const auto& request : refused) {
      // A probe has to refuse the same requests as a real call; otherwise it would promise a
      // dialog that is never made.
      for (bool probe : {false, true}) {
        devicedialogtest::DialogHost device;
        blocktest::DialogHarness block;
        EXPECT_EQ(ask(*library, param.side, request.first, request.second, probe, device, block), nullptr)
            << request.first << "/" << request.second;
        // Type id and kind are valid here, but the request goes to the other entry point: a device
        // library must answer null for units, and a block library for devices.
        EXPECT_EQ(ask(*library, other, typeId, "dialog", probe, device, block), nullptr) << "other side";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, DialogLibrariesTest, ::testing::ValuesIn(libraries),
                         [](const ::testing::TestParamInfo<Library>& info) { return info.param.name; });

} // namespace
} // namespace gatewaytest
