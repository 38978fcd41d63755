// The port-count dialogs of the basic blocks, each opened through its GUI library's entry as the
// editor opens it: which library serves which block, with which dialog over which ports, and the
// shown count written as the ports' "visible" flags in one transaction.
#include <dlfcn.h>

#include <QLabel>
#include <QSpinBox>
#include <QTranslator>

#include <cctype>
#include <map>
#include <memory>
#include <utility>

#include "BasicDialogTest.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"

namespace basicdialogtest {
namespace {

/// The dialog host with the ports' properties kept by (port, property), as the editor keeps them.
class PortHost : public blocktest::DialogHost {
public:
  // Port and property name together form the key, so one map holds all the properties of one side
  // without mixing them. The names are copied into strings, and the caller's pointers need not
  // outlive the call.
  typedef std::map<std::pair<std::string, std::string>, Variant> Properties;

  Variant getInputProperty(const char* name, const char* property) const override {
    return get(inputProperties, name, property);
  }
  // The call is recorded as well as stored. That is how a test tells a dialog's write from a value
  // it put straight into the map, which leaves no record.
  bool setInputProperty(const char* name, const char* property, const Variant& value) override {
    record("setInputProperty", {name, property}, value);
    inputProperties[{name, property}] = value;
    return true;
  }
  Variant getOutputProperty(const char* name, const char* property) const override {
    return get(outputProperties, name, property);
  }
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override {
    record("setOutputProperty", {name, property}, value);
    outputProperties[{name, property}] = value;
    return true;
  }
  // Returned by reference so that a test can seed flags on either side with the same code and
  // without a recorded call.
  Properties& properties(bool inputs) { return inputs ? inputProperties : outputProperties; }
  /// The "visible" flags of the names as a text of 0 and 1.
  std::string visibility(bool inputs, const std::vector<std::string>& names) {
    // Gives one digit per name, in the order of the names: ports 1 to 3 shown out of 8 read as
    // 11100000. The lookup with operator[] adds an empty entry for a name that has none, so this
    // method can't be const.
    std::string flags;
    for (const std::string& name : names) {
      flags += properties(inputs)[{name, "visible"}].toBool() ? '1' : '0';
    }
    return flags;
  }

  Properties inputProperties;
  Properties outputProperties;

private:
  // Looks up with find, because a read must not add an entry: a property that was never set comes
  // back as an empty Variant.
  static Variant get(const Properties& properties, const char* name, const char* property) {
    const auto it = properties.find({name, property});
    return it == properties.end() ? Variant() : it->second;
  }
};

// The order of the members matters. The delegate is given the addresses of the host and the
// callback, so it is declared last, which builds it after them and destroys it before them.
struct PortHarness {
  PortHarness() : delegate(&host, &gui) {}
  PortHost host;
  plugin_test::RecordingGuiUnitCallback gui;
  plugin::gui::UnitDelegate delegate;
};

// Loads one GUI library and asks its exported entry function for the plugin interface. Returns
// null when the library can't be loaded, lacks the entry or leaves the pointer unset, so callers
// assert on the result. The handle stays open, because the interface and the widgets it makes run
// code from that library.
plugin::gui::Interface* open(const std::string& library) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + library + ".so";
  // RTLD_NOW resolves all functions here, so a missing symbol fails this call with a message and
  // not some later test step. RTLD_LOCAL keeps the library's symbols from serving other libraries.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  if (!handle) {
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface"));
  EXPECT_NE(entry, nullptr);
  plugin::gui::Interface* interface = nullptr;
  if (entry) {
    entry(interface);
  }
  return interface;
}

// Both ends are included: prefix "i" from 0 to 9 gives the ten names i0 to i9, and an empty prefix
// gives bare numbers. The list is empty when first is greater than last.
std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) {
    names.push_back(prefix + std::to_string(i));
  }
  return names;
}

// One block and what its dialog must look like. The number of ports doubles as the expected
// maximum of the count, and the flag for inputs decides which side's properties and registrations
// are checked. The caption is the untranslated one.
struct PortDialogCase {
  const char* library;
  const char* pluginName;
  const char* typeId;
  const char* dialogClass;
  bool inputs;
  std::vector<std::string> ports;
  int minimum;
  const char* caption;
};

void PrintTo(const PortDialogCase& c, std::ostream* out) { *out << c.typeId; }

// Full names with namespaces, as the Qt meta-object reports them.
const char* const kInputDialog = "plugin::gui::VariableInputDialog";
const char* const kOutputDialog = "plugin::gui::VariableOutputDialog";

// The rows feed the parameterised test and also the German one, which picks from them by caption.
// A new block with a count dialog needs a row here to be covered by both.
std::vector<PortDialogCase> cases() {
  std::vector<PortDialogCase> rows;
  // The six gates share one library and the same eight ports, so only the type differs between
  // these rows.
  for (const char* gate : {"TYK GmbH Logic AND", "TYK GmbH Logic AND FL", "TYK GmbH Logic NAND",
                           "TYK GmbH Logic NAND FL", "TYK GmbH Logic OR", "TYK GmbH Logic NOR"}) {
    rows.push_back({"blk_logic_logicalops_gui", "LogicalOps", gate, kInputDialog, true, numbered("", 1, 8), 2,
                    "Number of inputs:"});
  }
  rows.push_back({"blk_vector2f_gui", "Vector2f Basic Operations", "TYK GmbH Vector2f Addition", kInputDialog,
                  true, numbered("s", 1, 10), 2, "Number of inputs:"});
  // The subtractions count only what is subtracted, so their minimum is 1, where the other dialogs
  // have 2.
  rows.push_back({"blk_vector2f_gui", "Vector2f Basic Operations", "TYK GmbH Vector2f Subtraction",
                  "kavrik::units::basic::vector::dialog::SubtractionDialog", true, numbered("", 1, 10), 1,
                  "Number of subtrahends:"});
  rows.push_back({"blk_math_sub_gui", "Basic Subtraction", "TYK GmbH Basic Subtraction",
                  "kavrik::units::basic::arithmetic::subtraction::dialog::Dialog", true, numbered("", 1, 10),
                  1, "Number of subtrahends:"});
  rows.push_back({"blk_logic_muxdemux_gui", "Mux/Demux", "TYK GmbH Multiplexer", kInputDialog, true,
                  numbered("i", 0, 9), 2, "Number of inputs:"});
  rows.push_back({"blk_logic_muxdemux_gui", "Mux/Demux", "TYK GmbH Demultiplexer", kOutputDialog, false,
                  numbered("f", 0, 9), 2, "Number of outputs:"});
  for (const char* type : {"TYK GmbH Basic Minimum", "TYK GmbH Basic Maximum"}) {
    rows.push_back({"blk_math_funcs_minmax_gui", "Basic Minimum Maximum", type, kInputDialog, true,
                    numbered("", 1, 10), 2, "Number of inputs:"});
  }
  rows.push_back({"blk_math_mult_gui", "Basic Multiplication", "TYK GmbH Basic Multiplication", kInputDialog,
                  true, numbered("f", 1, 10), 2, "Number of inputs:"});
  rows.push_back({"blk_array_floatarraysplitter_gui", "Float Array Splitter", "TYK GmbH Float Array Splitter",
                  kOutputDialog, false, numbered("o", 1, 10), 2, "Number of outputs:"});
  rows.push_back({"blk_math_addition_gui", "Basic Addition", "TYK GmbH Basic Addition", kInputDialog, true,
                  numbered("s", 1, 10), 2, "Number of inputs:"});
  return rows;
}

class PortCountDialogTest : public ::testing::TestWithParam<PortDialogCase> {};

TEST_P(PortCountDialogTest, TheLibraryHandsOutItsDialogOverThePorts) {
  const PortDialogCase& row = GetParam();
  plugin::gui::Interface* library = open(row.library);
  ASSERT_NE(library, nullptr);
  EXPECT_STREQ(row.pluginName, library->info().name());

  PortHarness harness;
  // One more than the minimum, so that a count read from the flags can't be mistaken for a spin
  // box resting at its lower limit. For a gate with minimum 2, ports 1 to 3 are visible and 3 must
  // be shown.
  const int shown = row.minimum + 1;
  for (int i = 0; i < int(row.ports.size()); ++i) {
    harness.host.properties(row.inputs)[{row.ports[i], "visible"}] = Variant(i < shown);
  }
  // The probe has its own harness, so its empty call list proves that asking with the last
  // argument true touches nothing, and the records of the real dialog stay separate.
  PortHarness probe;
  EXPECT_NE(library->loadUnitWidget(row.typeId, "dialog", probe.delegate, true), nullptr);
  EXPECT_TRUE(probe.host.calls.empty()) << "a probe makes nothing";
  EXPECT_EQ(library->loadUnitWidget(row.typeId, "schematic", probe.delegate, false), nullptr);

  // The caller owns the widget. Declared after the harness, it is destroyed first, while its
  // delegate still exists.
  std::unique_ptr<plugin::gui::UnitWidget> widget(
      library->loadUnitWidget(row.typeId, "dialog", harness.delegate, false));
  ASSERT_NE(widget, nullptr);
  EXPECT_STREQ(row.dialogClass, widget->metaObject()->className());
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget.get()), nullptr);
  const auto& depths = row.inputs ? harness.delegate.inputDepths() : harness.delegate.outputDepths();
  EXPECT_EQ(std::set<std::string>(row.ports.begin(), row.ports.end()), keys(depths));
  widget->translate();
  auto* label = widget->findChild<QLabel*>();
  auto* count = widget->findChild<QSpinBox*>();
  ASSERT_TRUE(label && count);
  EXPECT_EQ(row.caption, label->text().toStdString());
  EXPECT_EQ(row.minimum, count->minimum());
  EXPECT_EQ(int(row.ports.size()), count->maximum());
  EXPECT_EQ(shown, count->value());

  std::string picture = std::string("ports_") + row.typeId;
  // Type ids contain blanks, which become underscores in the picture's file name. The cast is
  // needed because isalnum is undefined for negative char values.
  for (char& c : picture) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      c = '_';
    }
  }
  show(*widget, picture.c_str(), QSize(240, 60));
  // Typing the maximum has to turn on every port, for a gate from 11100000 to 11111111.
  typeInto(count, QString::number(row.ports.size()));
  EXPECT_EQ(std::string(row.ports.size(), '1'), harness.host.visibility(row.inputs, row.ports));
  // The spin box limits 0 to its minimum, so a gate ends at 2 with the flags 11000000. The ports
  // above the count must be switched off, not just left alone.
  count->setValue(0);
  EXPECT_EQ(row.minimum, count->value());
  EXPECT_EQ(std::string(row.minimum, '1') + std::string(row.ports.size() - row.minimum, '0'),
            harness.host.visibility(row.inputs, row.ports));
  const std::string step = row.inputs ? "Change number of inputs" : "Change number of outputs";
  // Two edits were made, the typed one and the set one. Each must open one transaction however
  // many flags it changes; a transaction per port would give far more than two.
  int transactions = 0;
  for (const auto& call : harness.gui.calls) {
    if (call.operation == "beginTransaction") {
      ++transactions;
      EXPECT_EQ(step, call.arguments.at(0));
    }
  }
  EXPECT_EQ(2, transactions);
}

INSTANTIATE_TEST_SUITE_P(Blocks, PortCountDialogTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<PortDialogCase>& info) {
                           // Cuts the nine characters that all type ids in the table start with.
                           // Test names may hold only letters, digits and underscores and must
                           // differ from each other, so the rest is cleaned in the same way as the
                           // picture names.
                           std::string name = std::string(info.param.typeId).substr(9);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name;
                         });

// With German chosen the shared count dialog of every block reads German, whole at its default
// size: its own catalogue translates it, not each block's.
TEST(PortCountDialogs, EveryCountDialogReadsGermanWithGermanChosen) {
  QTranslator german;
  // If the catalogue doesn't load, the test stops here. On any later early return the translator's
  // destructor takes it out of the application again.
  ASSERT_TRUE(german.load(QStringLiteral(VANTEL_BIN_DIR "/../translations/ext_gui_de.qm")));
  QCoreApplication::installTranslator(&german);
  int checked = 0;
  for (const PortDialogCase& row : cases()) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // It leaves out the two subtraction dialogs, whose captions speak of subtrahends.
    if (std::string(row.caption).rfind("Number of inputs", 0) != 0 &&
        std::string(row.caption).rfind("Number of outputs", 0) != 0) {
      continue;
    }
    plugin::gui::Interface* library = open(row.library);
    ASSERT_NE(library, nullptr);
    PortHarness harness;
    std::unique_ptr<plugin::gui::UnitWidget> widget(
        library->loadUnitWidget(row.typeId, "dialog", harness.delegate, false));
    ASSERT_NE(widget, nullptr) << row.typeId;
    widget->translate();
    auto* label = widget->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text().toStdString(), row.inputs ? "Anzahl der Eingänge:" : "Anzahl der Ausgänge:")
        << row.typeId;
    std::string picture = std::string("ports_de_") + row.typeId;
    for (char& c : picture) {
      c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    show(*widget, picture.c_str(), QSize(240, 60));
    // The size hint is the width the whole text needs; a label narrower than that would lose its
    // end.
    EXPECT_GE(label->width(), label->sizeHint().width()) << row.typeId << ": the text is cut";
    ++checked;
  }
  // Keeps the test from passing with the loop skipping nearly everything. The table has fourteen
  // rows with these captions.
  EXPECT_GE(checked, 10);
  // The application is shared by all tests in the program, and the ones that follow expect English
  // captions.
  QCoreApplication::removeTranslator(&german);
}

// A type id must match exactly: the list has a gate in other letter case, one without the prefix
// and a block of another library. The probing call and the building call must refuse alike, since
// a caller may rely on the probe.
TEST(PortCountDialogs, TheLogicLibraryAnswersOnlyItsSixGates) {
  plugin::gui::Interface* library = open("blk_logic_logicalops_gui");
  ASSERT_NE(library, nullptr);
  PortHarness harness;
  for (const char* other : {"TYK GmbH Logic XOR", "TYK GmbH Logic NOT", "TYK GmbH Logic RS",
                            "TYK GmbH Logic And", "TYK GmbH Basic Addition", "Logic AND"}) {
    EXPECT_EQ(library->loadUnitWidget(other, "dialog", harness.delegate, true), nullptr) << other;
    EXPECT_EQ(library->loadUnitWidget(other, "dialog", harness.delegate, false), nullptr) << other;
  }
}

TEST(PortCountDialogs, AnAndGateShowsTheVisiblePortsUpToTheFirstHiddenOne) {
  plugin::gui::Interface* library = open("blk_logic_logicalops_gui");
  ASSERT_NE(library, nullptr);
  PortHarness harness;
  const auto ports = numbered("", 1, 8);
  // Port 2 stays hidden between two visible ones. Counting stops there with 1, and the visible
  // port 3 doesn't add to it.
  harness.host.inputProperties[{"1", "visible"}] = Variant(true);
  harness.host.inputProperties[{"3", "visible"}] = Variant(true);
  std::unique_ptr<plugin::gui::UnitWidget> widget(
      library->loadUnitWidget("TYK GmbH Logic AND", "dialog", harness.delegate, false));
  ASSERT_NE(widget, nullptr);
  auto* count = widget->findChild<QSpinBox*>();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(2, count->minimum()) << "one input shown is below the minimum";
  // The box shows its minimum although only one port is visible. That correction must stay in the
  // display until the user changes the count.
  for (const auto& call : harness.host.calls) {
    EXPECT_NE("setInputProperty", call.operation) << "nothing written when built";
  }
  count->setValue(3);
  EXPECT_EQ("11100000", harness.host.visibility(true, ports));
  // A refresh reads the count again.
  harness.host.inputProperties[{"4", "visible"}] = Variant(true);
  // Put into the map directly, so the dialog learns of them only through the update below. The
  // bundle is empty, which means the count has to come from the host's flags: 1 to 5 are now
  // visible.
  harness.host.inputProperties[{"5", "visible"}] = Variant(true);
  widget->update(plugin::gui::UnitHistoryBundle());
  EXPECT_EQ(5, count->value());
}

TEST(PortCountDialogs, ASubtractionKeepsOneSubtrahend) {
  for (const auto& library : std::vector<std::pair<const char*, const char*>>{
           {"blk_math_sub_gui", "TYK GmbH Basic Subtraction"},
           {"blk_vector2f_gui", "TYK GmbH Vector2f Subtraction"}}) {
    plugin::gui::Interface* interface = open(library.first);
    ASSERT_NE(interface, nullptr);
    PortHarness harness;
    std::unique_ptr<plugin::gui::UnitWidget> widget(
        interface->loadUnitWidget(library.second, "dialog", harness.delegate, false));
    ASSERT_NE(widget, nullptr);
    auto* count = widget->findChild<QSpinBox*>();
    // Going up to 5 first makes the following drop a real change. No port is visible at the start,
    // so the box would already be at 1 and setting 0 would change nothing and write no flags.
    count->setValue(5);
    count->setValue(0);
    EXPECT_EQ(1, count->value());
    EXPECT_EQ("1000000000", harness.host.visibility(true, numbered("", 1, 10))) << library.second;
    // Asks with count because operator[] would create the very entry whose absence is checked.
    EXPECT_EQ(0u, harness.host.inputProperties.count({"minuend", "visible"})) << "the minuend is not counted";
  }
}

} // namespace
} // namespace basicdialogtest
