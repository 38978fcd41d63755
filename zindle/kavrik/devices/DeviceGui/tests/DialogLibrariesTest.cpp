// The dialog libraries of the peripheral devices and their blocks as the editor loads them: one
// interface object per library with the system's plug-in information, a parentless dialog made
// only for the exact type id and the kind "dialog", and a probe that answers the marker and makes
// nothing.
#include <cctype>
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
#include "plugin/gui/UnitWidget.h"

namespace devicedialogtest {
namespace {

// One row per library under test: where to find it, what to ask it for and what it must answer.
// Each test of the suite runs once for every row.
struct Library {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters
  // googletest accepts there.
  const char* name;
  const char* file;
  const char* pluginName;
  const char* typeId;
  // Picks the entry point, unit widget or device widget. The type id can't decide this: the two
  // local camera rows share one and differ here.
  bool block;
  const char* className;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Library;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Library& entry, std::ostream* out) { *out << entry.name; }

const Library libraries[] = {
    {"DataExchangeClient", "libdev_dataexchange_client_gui.so", "Data Exchange Client",
     "TYK GmbH Data Exchange Client", false, "dxclient::Dialog"},
    {"DataExchangeServer", "libdev_dataexchange_server_gui.so", "Data Exchange Server",
     "TYK GmbH Data Exchange Server", false, "dxserver::Dialog"},
    {"DataExchangeUdp", "libdev_dataexchange_udp_gui.so", "Data Exchange UDP", "TYK GmbH Data Exchange UDP",
     false, "dxudp::Dialog"},
    {"LocalCameraDevice", "libdev_localcamera_gui.so", "Local Camera", "TYK GmbH Local Camera", false,
     "localcameradialog::Dialog"},
    {"LocalCameraBlock", "libblk_localcamera_gui.so", "Local Camera", "TYK GmbH Local Camera", true,
     "kavrik::units::rovalo::dialog::Camera"},
    {"Joystick", "libdev_joystick_gui.so", "Joystick", "TYK GmbH Joystick", false, "joystickdialog::Dialog"},
    {"Zumio", "libdev_zumio_gui.so", "Zumio", "TYK GmbH Norvik Zumio", false, "zumiodialog::Dialog"},
};

plugin::gui::Interface* load(const Library& library) {
  return loadGuiLibrary(std::string(DIALOG_LIBRARY_DIR "/") + library.file);
}

/// The widget the library makes for (type id, kind) on a fresh delegate of the library's side.
QWidget* make(plugin::gui::Interface& library, const Library& entry, const std::string& typeId,
              const char* kind, bool probe, DialogHost& host, plugin::gui::UnitDelegate& unit) {
  // The casts give both branches one type. Only one of `unit` and `host` is used per call, yet
  // callers pass both so that the tests need not tell blocks from devices.
  return entry.block
             ? static_cast<QWidget*>(library.loadUnitWidget(typeId.c_str(), kind, unit, probe))
             : static_cast<QWidget*>(library.loadDeviceWidget(typeId.c_str(), kind, host.delegate, probe));
}

class DialogLibrariesTest : public ::testing::TestWithParam<Library> {};

TEST_P(DialogLibrariesTest, DescribesItselfLikeEverySystemLibrary) {
  plugin::gui::Interface* const library = load(GetParam());
  ASSERT_TRUE(library);
  expectSystemPluginInfo(*library, GetParam().pluginName);
}

TEST_P(DialogLibrariesTest, MakesAParentlessDialogForTheExactTypeAndKindOnly) {
  plugin::gui::Interface* const library = load(GetParam());
  ASSERT_TRUE(library);
  const Library& entry = GetParam();
  const std::string typeId = entry.typeId;

  DialogHost host;
  plugin::gui::UnitDelegate unit(nullptr, nullptr);
  // Declared after the host and the unit, so it is destroyed before the delegates it was made on.
  // Having no parent, it is owned by this pointer alone.
  std::unique_ptr<QWidget> dialog(make(*library, entry, typeId, "dialog", false, host, unit));
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->parentWidget(), nullptr);
  EXPECT_STREQ(dialog->metaObject()->className(), entry.className);
  // A block's dialog is made on `unit`, so the host's delegate would tell nothing about it.
  if (!entry.block) {
    EXPECT_EQ(host.delegate.numInterfaces(), 1) << "the dialog is bound to the delegate it was made on";
  }
  EXPECT_TRUE(host.writes().empty()) << "making a dialog writes nothing";
  EXPECT_EQ(host.sim.connects, 0) << "making a dialog connects nothing";

  // A second, untouched host: the real dialog above has already left its traces on the first, and
  // the checks for zero below need a clean count.
  DialogHost scratch;
  plugin::gui::UnitDelegate scratchUnit(nullptr, nullptr);
  // The marker is the number 1 in a pointer, not an object, so it is compared as an integer and
  // must never be dereferenced or deleted.
  EXPECT_EQ(
      reinterpret_cast<std::uintptr_t>(make(*library, entry, typeId, "dialog", true, scratch, scratchUnit)),
      std::uintptr_t{1});
  EXPECT_EQ(scratch.delegate.numInterfaces(), 0) << "a probe makes nothing";
  EXPECT_TRUE(scratch.gui.calls.empty());

  std::string lower = typeId;
  for (char& c : lower) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  struct Refused {
    std::string typeId;
    const char* kind;
  };
  // Every request is wrong in just one part, the type id or the kind, so a library that compares
  // loosely (ignoring case, or accepting a trailing space) fails on the row that shows it.
  const Refused refused[] = {{typeId, "schematic"},    {typeId, "toolbar"}, {typeId, "Dialog"},
                             {typeId + " ", "dialog"}, {lower, "dialog"},   {"TYK GmbH Factory", "dialog"}};
  for (const Refused& request : refused) {
    for (bool probe : {false, true}) {
      // A refused probe must answer null too, not the marker; otherwise a caller would expect a
      // widget that the real request then denies.
      EXPECT_EQ(make(*library, entry, request.typeId, request.kind, probe, scratch, scratchUnit), nullptr)
          << request.typeId << "/" << request.kind << (probe ? " (probe)" : "");
    }
  }
  // A device library answers no unit widget, a block library no device widget.
  for (bool probe : {false, true}) {
    if (entry.block) {
      EXPECT_EQ(library->loadDeviceWidget(typeId.c_str(), "dialog", scratch.delegate, probe), nullptr);
    } else {
      EXPECT_EQ(library->loadUnitWidget(typeId.c_str(), "dialog", scratchUnit, probe), nullptr);
    }
  }
  // Covers the twelve refused requests and the two through the wrong entry point: none may have
  // bound anything to the delegate.
  EXPECT_EQ(scratch.delegate.numInterfaces(), 0);
}

INSTANTIATE_TEST_SUITE_P(Libraries, DialogLibrariesTest, ::testing::ValuesIn(libraries),
                         [](const ::testing::TestParamInfo<Library>& info) { return info.param.name; });

} // namespace
} // namespace devicedialogtest
