// Every GUI library of the basic blocks opened as the editor opens it: its plug-in name, the
// (type, kind) pairs it serves, probes, and the block descriptions naming it for those kinds.
#include <dlfcn.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cctype>
#include <map>
#include <memory>

#include "BasicDialogTest.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"

namespace basicdialogtest {
namespace {

// One row is one (type, kind) pair that a library must serve; a library with several types or
// kinds appears once for each. The plug-in name is a property of the library, so it repeats on
// those rows.
struct Served {
  const char* library;
  const char* pluginName;
  const char* typeId;
  const char* kind;
};

void PrintTo(const Served& s, std::ostream* out) { *out << s.typeId << " " << s.kind; }

std::vector<Served> served() {
  std::vector<Served> rows = {
      {"blk_generators_arbgenerator_gui", "ARB Generator", "TYK GmbH ARB generator", "dialog"},
      {"blk_math_transferfunction_gui", "Transfer function", "TYK GmbH Transferfunction", "dialog"},
      {"blk_math_funcs_scale_gui", "Rovalo Scale", "TYK GmbH Rovalo Scale", "dialog"},
      {"blk_logic_counter_gui", "Counter", "TYK GmbH Counter Up", "dialog"},
      {"blk_logic_counter_gui", "Counter", "TYK GmbH Counter Down", "dialog"},
      {"blk_logic_counter_gui", "Counter", "TYK GmbH Counter Up", "schematic"},
      {"blk_logic_counter_gui", "Counter", "TYK GmbH Counter Down", "schematic"},
      {"blk_filter_mean_gui", "Mean Filter", "TYK GmbH Mean Filter", "dialog"},
      {"blk_vector2f_gui", "Vector2f Basic Operations", "TYK GmbH Vector2f Addition", "dialog"},
      {"blk_vector2f_gui", "Vector2f Basic Operations", "TYK GmbH Vector2f Subtraction", "dialog"},
      {"blk_math_sub_gui", "Basic Subtraction", "TYK GmbH Basic Subtraction", "dialog"},
      {"blk_logic_muxdemux_gui", "Mux/Demux", "TYK GmbH Multiplexer", "dialog"},
      {"blk_logic_muxdemux_gui", "Mux/Demux", "TYK GmbH Demultiplexer", "dialog"},
      {"blk_math_funcs_minmax_gui", "Basic Minimum Maximum", "TYK GmbH Basic Minimum", "dialog"},
      {"blk_math_funcs_minmax_gui", "Basic Minimum Maximum", "TYK GmbH Basic Maximum", "dialog"},
      {"blk_math_mult_gui", "Basic Multiplication", "TYK GmbH Basic Multiplication", "dialog"},
      {"blk_array_floatarraysplitter_gui", "Float Array Splitter", "TYK GmbH Float Array Splitter", "dialog"},
      {"blk_math_addition_gui", "Basic Addition", "TYK GmbH Basic Addition", "dialog"},
  };
  // The gates share one library and one plug-in name and differ only in their type id.
  for (const char* gate : {"TYK GmbH Logic AND", "TYK GmbH Logic AND FL", "TYK GmbH Logic NAND",
                           "TYK GmbH Logic NAND FL", "TYK GmbH Logic OR", "TYK GmbH Logic NOR"}) {
    rows.push_back({"blk_logic_logicalops_gui", "LogicalOps", gate, "dialog"});
  }
  return rows;
}

// Loads the library from the build directory and lets its entry function fill in the interface
// pointer. A missing file or symbol yields null, which the caller must check. The handle is left
// open because the code behind the returned interface lives in the library.
plugin::gui::Interface* open(const std::string& library) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + library + ".so";
  // RTLD_NOW makes an unresolved function fail here rather than at its first call. RTLD_LOCAL
  // keeps the entry symbol, which has the same name in each library, out of the global scope.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface")) : nullptr;
  plugin::gui::Interface* interface = nullptr;
  if (entry) {
    entry(interface);
  }
  return interface;
}

/// The library each basic block description names for a kind, by type id.
std::map<std::string, std::string> describedLibraries(const QString& kind) {
  std::map<std::string, std::string> libraries;
  QDirIterator it(BASIC_UNITS_DIR, {"unit.xml"}, QDir::Files, QDirIterator::Subdirectories);
  const QRegularExpression id("unit:id=\"([^\"]+)\"");
  // The two attributes must stand next to each other in this order, separated by one space; a
  // description laid out differently is not matched.
  const QRegularExpression plugin("plugin:type=\"" + kind + "\" plugin:library=\"([^\"]+)\"");
  while (it.hasNext()) {
    QFile file(it.next());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const auto type = id.match(text);
    const auto library = plugin.match(text);
    // A file without an id or without a library for this kind adds no entry, so the test reports
    // it as missing. Only the first match in a file counts, and a repeated id overwrites the
    // earlier entry.
    if (type.hasMatch() && library.hasMatch()) {
      libraries[type.captured(1).toStdString()] = library.captured(1).toStdString();
    }
  }
  return libraries;
}

class BasicGuiLibraryTest : public ::testing::TestWithParam<Served> {};

TEST_P(BasicGuiLibraryTest, ServesTheBlockAndIsNamedByItsDescription) {
  const Served& row = GetParam();
  plugin::gui::Interface* library = open(row.library);
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ("TYK GmbH", library->info().vendor());
  EXPECT_STREQ(row.pluginName, library->info().name());
  EXPECT_STREQ("not specified", library->info().publisherUrl());

  // The probe gets its own harness, so its call list shows only what the probe did. With the last
  // argument true the result is merely compared with null and not kept as a widget.
  blocktest::DialogHarness probe;
  EXPECT_NE(library->loadUnitWidget(row.typeId, row.kind, probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  blocktest::DialogHarness harness;
  // The harness is declared before the widget and so outlives it, which matters because the widget
  // was built on its delegate.
  std::unique_ptr<plugin::gui::UnitWidget> widget(
      library->loadUnitWidget(row.typeId, row.kind, harness.delegate(), false));
  ASSERT_NE(widget, nullptr);
  // Checks both directions: a dialog row must give a UnitDialog, and a schematic row must not.
  EXPECT_EQ(std::string(row.kind) == "dialog",
            dynamic_cast<plugin::gui::UnitDialog*>(widget.get()) != nullptr);
  EXPECT_TRUE(harness.writtenInputs().empty()) << "building writes nothing";
  for (const char* other : {"dialog", "schematic", "toolbar"}) {
    // The counter library serves both dialog and schematic, so it is left out here; the other
    // libraries must refuse any kind but their own.
    if (std::string(other) != row.kind && std::string(row.library) != "blk_logic_counter_gui") {
      EXPECT_EQ(library->loadUnitWidget(row.typeId, other, harness.delegate(), false), nullptr) << other;
    }
  }
  // This type id is in none of the rows, so each library has to turn it down even for a kind it
  // serves.
  EXPECT_EQ(library->loadUnitWidget("TYK GmbH Basic Division", row.kind, harness.delegate(), false), nullptr);

  // Static, so the tree of descriptions is scanned once per kind and shared by the rows.
  static const std::map<std::string, std::map<std::string, std::string>> described = {
      {"dialog", describedLibraries("dialog")}, {"schematic", describedLibraries("schematic")}};
  const auto& libraries = described.at(row.kind);
  const auto it = libraries.find(row.typeId);
  ASSERT_NE(it, libraries.end()) << "the description names no " << row.kind << " library";
  EXPECT_EQ(row.library, it->second);
}

INSTANTIATE_TEST_SUITE_P(Basic, BasicGuiLibraryTest, ::testing::ValuesIn(served()),
                         [](const ::testing::TestParamInfo<Served>& info) {
                           // Dropping the nine characters of the common prefix turns a counter row
                           // into "Counter Up_dialog", and the loop makes that
                           // "Counter_Up_dialog", since GoogleTest accepts only letters, digits
                           // and underscores. The kind is needed to keep names unique where a type
                           // has both a dialog and a schematic.
                           std::string name =
                               std::string(info.param.typeId).substr(9) + "_" + info.param.kind;
                           for (char& c : name) {
                             // isalnum is undefined for negative values, which a plain char may
                             // hold, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name;
                         });

} // namespace
} // namespace basicdialogtest
