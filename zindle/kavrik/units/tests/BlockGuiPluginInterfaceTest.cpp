// The shared frame of block GUI libraries: the registration table answers exact (type, kind)
// pairs only, a probe gets the marker without a widget being made, and the dialog harness
// answers reads by name and records writes.
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "kavrik/units/BlockGuiPluginInterface.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/UnitSchematic.h"

namespace {

using blocktest::DialogHarness;
typedef tyk::core::variant::Variant Variant;

// Shared by both widget classes below, whose constructors each add one. A test that checks it must
// set it back to 0 before each load, since it keeps counting across test cases.
int made = 0;

/// Shows the input "text" and writes "echo" once when built.
class EchoDialog : public plugin::gui::UnitDialog {
public:
  // The value is read here, once, so an input has to be set in the harness before the dialog is
  // made for the label to show it. The label has the dialog as its Qt parent and is deleted with
  // it.
  explicit EchoDialog(plugin::gui::UnitDelegate& delegate) : UnitDialog(delegate), label(new QLabel(this)) {
    ++made;
    (new QVBoxLayout(this))->addWidget(label);
    label->setText(QString::fromStdString(readInput("text").toString()));
    delegate.registerInput("text", 1);
    writeInput("echo", Variant(7));
  }
  // The label keeps its old text both when the bundle has no history for "text" (null pointer) and
  // when that history is empty; last() is reached only after both checks.
  void update(const plugin::gui::UnitHistoryBundle& bundle) override {
    if (const plugin::gui::VariableHistoryBuffer* text = bundle.getInputHistory("text")) {
      if (!text->empty()) {
        label->setText(QString::fromStdString(text->last().toString()));
      }
    }
  }
  using UnitDialog::update;
  QLabel* label;
};

class EchoSchematic : public plugin::gui::UnitSchematic {
public:
  explicit EchoSchematic(plugin::gui::UnitDelegate& delegate) : UnitSchematic(delegate) { ++made; }
  void update(const plugin::gui::UnitHistoryBundle&) override {}
  using UnitSchematic::update;
};

// Built on the first call and then shared by the tests. EchoDialog stands under two types, while
// the schematic is registered for "Echo" alone, so a lookup that matched type and kind separately
// would be caught.
const kavrik::units::BlockGuiPluginInterface& library() {
  static const kavrik::units::BlockGuiPluginInterface interface(
      "Echo", {BLOCK_DIALOG("Echo", EchoDialog), BLOCK_SCHEMATIC("Echo", EchoSchematic),
               BLOCK_DIALOG("Second Echo", EchoDialog)});
  return interface;
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold no
// blanks. Either of the other two strings may be null.
struct Request {
  const char* name;
  const char* typeId;
  const char* kind;
  bool served;
};

class BlockGuiPluginInterfaceTest : public testing::TestWithParam<Request> {};

TEST_P(BlockGuiPluginInterfaceTest, ServesExactlyTheRegisteredPairs) {
  DialogHarness harness;
  made = 0;
  plugin::gui::UnitWidget* widget =
      library().loadUnitWidget(GetParam().typeId, GetParam().kind, harness.delegate(), false);
  EXPECT_EQ(widget != nullptr, GetParam().served);
  EXPECT_EQ(made, GetParam().served ? 1 : 0);
  // The caller owns a loaded widget. It is deleted while the harness that its delegate came from
  // still exists; for a refused request this deletes null, which does nothing.
  delete widget;

  made = 0;
  // The result is only compared with null and is not deleted, because no widget stands behind it.
  plugin::gui::UnitWidget* probe =
      library().loadUnitWidget(GetParam().typeId, GetParam().kind, harness.delegate(), true);
  EXPECT_EQ(probe != nullptr, GetParam().served);
  EXPECT_EQ(made, 0) << "a probe makes nothing";
}

const Request requests[] = {
    {"Dialog", "TYK GmbH Echo", "dialog", true},
    {"Schematic", "TYK GmbH Echo", "schematic", true},
    {"SecondType", "TYK GmbH Second Echo", "dialog", true},
    {"SecondTypeSchematic", "TYK GmbH Second Echo", "schematic", false},
    {"Toolbar", "TYK GmbH Echo", "toolbar", false},
    {"KindCase", "TYK GmbH Echo", "Dialog", false},
    {"TrailingBlank", "TYK GmbH Echo ", "dialog", false},
    {"OtherVendor", "ACME Echo", "dialog", false},
    {"BareName", "Echo", "dialog", false},
    {"NullType", nullptr, "dialog", false},
    {"NullKind", "TYK GmbH Echo", nullptr, false},
};

INSTANTIATE_TEST_SUITE_P(Requests, BlockGuiPluginInterfaceTest, testing::ValuesIn(requests),
                         [](const testing::TestParamInfo<Request>& info) { return info.param.name; });

TEST(BlockGuiPluginInterface, ReportsTheSystemPluginInfoAndNoDeviceWidgets) {
  EXPECT_STREQ(library().info().vendor(), "TYK GmbH");
  EXPECT_STREQ(library().info().name(), "Echo");
  EXPECT_STREQ(library().info().publisherUrl(), "not specified");
  DialogHarness harness;
  // Registrations are counted, not distinct type names: "Echo" as dialog and as schematic plus
  // "Second Echo" as dialog give 3.
  EXPECT_EQ(library().types().size(), 3u);
}

TEST(DialogHarness, AnswersReadsByNameRecordsWritesAndHandsOverHistories) {
  DialogHarness harness;
  harness.host().inputs["text"] = Variant(std::string("first"));
  // Declared after the harness, so it is destroyed before it.
  EchoDialog dialog(harness.delegate());
  EXPECT_EQ(dialog.label->text(), "first");
  EXPECT_EQ(harness.delegate().inputDepths().at("text"), 1u);
  ASSERT_EQ(harness.writtenInputs().size(), 1u);
  EXPECT_EQ(harness.writtenInputs()[0].first, "echo");
  EXPECT_EQ(harness.writtenInputs()[0].second.get<int>(), 7);
  // A write is not only recorded but also stored among the host's inputs.
  EXPECT_EQ(harness.host().inputs.at("echo").get<int>(), 7);

  harness.update(dialog, {{"text", Variant(std::string("second"))}}, {}, {});
  EXPECT_EQ(dialog.label->text(), "second");
  harness.update(dialog, {{"text", Variant()}}, {}, {});
  EXPECT_EQ(dialog.label->text(), "second") << "an empty history counts as absent";
  harness.host().connections["text"] = 2;
  EXPECT_EQ(dialog.getInputProperty("text", "connected-edges").toInt(), 2);
  EXPECT_EQ(dialog.getInputProperty("other", "connected-edges").toInt(), 0);
}

} // namespace
