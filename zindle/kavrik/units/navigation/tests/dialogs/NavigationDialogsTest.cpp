// The small navigation dialogs on a fake editor, offscreen: each GUI library through its entry,
// the pose composer's and decomposer's switches, the constant pose field and its validator, the
// port dialogs of the path composer and decomposer, and the position view's empty window.
#include <dlfcn.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <cmath>
#include <string>
#include <vector>

#include "NavigationDialogTest.h"
#include "kavrik/units/navigation/blk_navigation_constant_pose_gui/Constant.h"
#include "kavrik/units/navigation/blk_navigation_constant_pose_gui/PoseTextValidator.h"
#include "kavrik/units/navigation/blk_navigation_path_composer_gui/PortDialog.h"
#include "kavrik/units/navigation/blk_navigation_path_decomposer_gui/PortDialog.h"
#include "kavrik/units/navigation/blk_navigation_pose_composer_gui/Composer.h"
#include "kavrik/units/navigation/blk_navigation_pose_decomposer_gui/Decomposer.h"
#include "kavrik/units/navigation/blk_navigation_positionview_gui/PositionView.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/UnitSchematic.h"
#include "plugin/gui/widgets/ValueEdit.h"

namespace {

using blocktest::DialogHarness;
using namespace navdialogtest;
namespace dialog = kavrik::units::navigation::dialog;
using tyk::navigation::Pose;

// One row of the parameter table. name yields both the file to load and the test's suffix, typeId
// and kind are the arguments to loadUnitWidget(), and pluginName is what info().name() must
// answer.
struct Library {
  const char* name;
  const char* typeId;
  const char* pluginName;
  const char* kind;
};

class NavigationGuiLibraryTest : public testing::TestWithParam<Library> {};

// Walks one GUI library through its whole contract in order: load, resolve the entry, check the
// plugin's info, build the real widget, probe, then refuse wrong kinds and a foreign type id. The
// ASSERT checks stop the test where the next step would use a null pointer; the EXPECT checks let
// it go on.
TEST_P(NavigationGuiLibraryTest, ServesItsWidgetOnlyAndAnswersProbes) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + GetParam().name + ".so";
  // RTLD_NOW resolves all function symbols here, so a library with a missing one fails at this
  // line with the dlerror() text and not halfway through the test. RTLD_LOCAL keeps its symbols
  // out of the global scope, which matters because every library in the table exports the same
  // entry name.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // dlsym() returns an untyped address and the cast is not checked, so this signature has to match
  // the library's entry exactly. The entry hands its result back through the reference; the
  // pointer starts out null so that the check after the call shows the entry has set it.
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  ASSERT_NE(entry, nullptr);
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  ASSERT_NE(interface, nullptr);
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), GetParam().pluginName);
  EXPECT_STREQ(interface->info().publisherUrl(), "not specified");

  const std::string kind = GetParam().kind;
  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(GetParam().typeId, kind.c_str(), harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  // The two kinds have different base classes, so the kind in the table also decides which type
  // the returned widget must really have.
  if (kind == "dialog") {
    EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  } else {
    EXPECT_NE(dynamic_cast<plugin::gui::UnitSchematic*>(widget), nullptr);
  }
  // The caller owns a widget that was really built. It goes before the harness, whose delegate it
  // was constructed with, leaves scope.
  delete widget;
  // A fresh harness, because building the real widget may have left calls in the first one. Its
  // call list must still be empty after the probe.
  DialogHarness probe;
  // With true as the last argument the call merely answers whether the widget is on offer. The
  // result is compared with null and neither used nor deleted.
  EXPECT_NE(interface->loadUnitWidget(GetParam().typeId, kind.c_str(), probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  // Every kind but the library's own must be refused. For a "dialog" row that leaves "schematic",
  // "toolbar" and "Dialog", the last showing that the match is case sensitive. The comparison is
  // by content, since kind is a std::string.
  for (const char* other : {"dialog", "schematic", "toolbar", "Dialog"}) {
    if (other != kind) {
      EXPECT_EQ(interface->loadUnitWidget(GetParam().typeId, other, harness.delegate(), false), nullptr)
          << other;
    }
  }
  // The right kind does not help when the type id belongs to another unit.
  EXPECT_EQ(interface->loadUnitWidget("TYK GmbH Basic Addition", kind.c_str(), harness.delegate(), false),
            nullptr);
}

// In each row the type id is "TYK GmbH " followed by the plugin name. A new library needs just a
// row here; the test itself does not change.
const Library libraries[] = {
    {"blk_navigation_pathdriver_gui", "TYK GmbH Path Driver", "Path Driver", "dialog"},
    {"blk_navigation_positiondriver_gui", "TYK GmbH Position Driver", "Position Driver", "dialog"},
    {"blk_navigation_obstacleavoidance_gui", "TYK GmbH Obstacle Avoidance", "Obstacle Avoidance", "dialog"},
    {"blk_navigation_path_composer_gui", "TYK GmbH Path Composer", "Path Composer", "dialog"},
    {"blk_navigation_path_decomposer_gui", "TYK GmbH Path Decomposer", "Path Decomposer", "dialog"},
    {"blk_navigation_pose_composer_gui", "TYK GmbH Pose Composer", "Pose Composer", "dialog"},
    {"blk_navigation_pose_decomposer_gui", "TYK GmbH Pose Decomposer", "Pose Decomposer", "dialog"},
    {"blk_navigation_constant_pose_gui", "TYK GmbH Constant Pose", "Constant Pose", "schematic"},
    {"blk_navigation_positionview_gui", "TYK GmbH Position View", "Position View", "dialog"},
};

INSTANTIATE_TEST_SUITE_P(Libraries, NavigationGuiLibraryTest, testing::ValuesIn(libraries),
                         [](const testing::TestParamInfo<Library>& info) {
                           // The library name becomes the test's suffix, so it must be unique in
                           // the table and hold nothing but letters, digits and underscores, as
                           // GoogleTest demands of parameter names.
                           return std::string(info.param.name);
                         });

// ---- Pose Composer ----

TEST(PoseComposerDialog, ShowsTheSwitchesAndWritesWhatTheUserClicks) {
  DialogHarness harness;
  // The inputs have to be set before the dialog is constructed, since the checks below expect its
  // switches to show them from the start.
  harness.host().inputs["pose_valid"] = Variant(true);
  harness.host().inputs["orientation_valid"] = Variant(true);
  harness.host().inputs["orientation_radians"] = Variant(false);
  dialog::pose::Composer dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "construction writes nothing";
  EXPECT_TRUE(harness.delegate().inputDepths().empty());
  EXPECT_TRUE(harness.delegate().stateVariableDepths().empty());
  show(dialog, "pose_composer", QSize(320, 100));
  EXPECT_TRUE(dialog.validPose()->isChecked());
  EXPECT_TRUE(dialog.withPhi()->isChecked());
  EXPECT_TRUE(dialog.phiUnit()->isEnabled());
  // Index 0 stands for orientation_radians false and index 1 for true, so the order of the two
  // items is part of the contract.
  EXPECT_EQ(dialog.phiUnit()->currentIndex(), 0);
  EXPECT_EQ(dialog.validPose()->text(), "Valid pose");
  EXPECT_EQ(dialog.withPhi()->text(), "Orientation in");
  EXPECT_EQ(dialog.phiUnit()->itemText(0), "degrees");
  EXPECT_EQ(dialog.phiUnit()->itemText(1), "radians");

  // Radians chosen by keyboard.
  dialog.phiUnit()->setFocus();
  // Down moves the selector from index 0 to 1, which must write true. Comparing the full list of
  // names also catches any additional write.
  QTest::keyClick(dialog.phiUnit(), Qt::Key_Down);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"orientation_radians"});
  EXPECT_TRUE(harness.writtenInputs()[0].second.toBool());
  // Clears the recorded writes, so that the next check sees the effect of the next action alone.
  harness.forget();

  // Orientation off: the unit selector goes grey.
  QTest::mouseClick(dialog.withPhi(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, dialog.withPhi()->height() / 2));
  // The click lands 5 pixels from the left edge at half height, on the check box itself, because a
  // click on the empty area beside the text may not toggle it.
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"orientation_valid"});
  EXPECT_FALSE(harness.writtenInputs()[0].second.toBool());
  EXPECT_FALSE(dialog.phiUnit()->isEnabled());
  harness.forget();

  // Pose invalid: the orientation switch goes grey too; back on, the selector follows withPhi.
  QTest::mouseClick(dialog.validPose(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, dialog.validPose()->height() / 2));
  EXPECT_FALSE(dialog.withPhi()->isEnabled());
  EXPECT_FALSE(dialog.phiUnit()->isEnabled());
  // A disabled box ignores the user but can still be set by code. This puts the orientation back
  // on while the pose is invalid, the one case where the selector has to look at both switches.
  dialog.withPhi()->setChecked(true);
  EXPECT_FALSE(dialog.phiUnit()->isEnabled()) << "no orientation unit for an invalid pose";
  QTest::mouseClick(dialog.validPose(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(5, dialog.validPose()->height() / 2));
  EXPECT_TRUE(dialog.withPhi()->isEnabled());
  EXPECT_TRUE(dialog.phiUnit()->isEnabled());
  // Recorded since the last forget(): pose off, orientation set by code, pose on. The middle entry
  // shows that a change made by code is written just like a click.
  EXPECT_EQ(harness.writtenInputNames(),
            (std::vector<std::string>{"pose_valid", "orientation_valid", "pose_valid"}));
}

// Construction leaves the orientation controls enabled even though the pose is invalid; they
// follow the pose switch once it is toggled. The first toggle turns the pose on and changes
// nothing visible, the second turns it off and greys both.
TEST(PoseComposerDialog, OpenedWithAnInvalidPoseAndAnOrientationAlignsOnTheFirstToggle) {
  DialogHarness harness;
  harness.host().inputs["pose_valid"] = Variant(false);
  harness.host().inputs["orientation_valid"] = Variant(true);
  harness.host().inputs["orientation_radians"] = Variant(true);
  dialog::pose::Composer dialog(harness.delegate());
  EXPECT_FALSE(dialog.validPose()->isChecked());
  EXPECT_TRUE(dialog.withPhi()->isChecked());
  EXPECT_TRUE(dialog.withPhi()->isEnabled());
  EXPECT_TRUE(dialog.phiUnit()->isEnabled());
  EXPECT_EQ(dialog.phiUnit()->currentIndex(), 1);
  dialog.validPose()->toggle();
  EXPECT_TRUE(dialog.withPhi()->isEnabled());
  EXPECT_TRUE(dialog.phiUnit()->isEnabled());
  dialog.validPose()->toggle();
  EXPECT_FALSE(dialog.withPhi()->isEnabled());
  EXPECT_FALSE(dialog.phiUnit()->isEnabled());
  // After two toggles the box is off again, so a dialog that took over the true from the history
  // would show it here.
  harness.update(dialog, {{"pose_valid", Variant(true)}}, {}, {});
  EXPECT_FALSE(dialog.validPose()->isChecked()) << "the dialog keeps no histories";
}

// ---- Pose Decomposer ----

TEST(PoseDecomposerDialog, TheUnitSelectorWritesOrientationRadians) {
  DialogHarness harness;
  harness.host().inputs["orientation_radians"] = Variant(true);
  dialog::pose::Decomposer dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(harness.delegate().inputDepths().empty());
  show(dialog, "pose_decomposer", QSize(320, 60));
  EXPECT_EQ(dialog.phiUnit()->currentIndex(), 1);
  EXPECT_EQ(dialog.label()->text(), "Orientation in");
  dialog.phiUnit()->setFocus();
  // The selector starts at index 1 because the stored input is true; Up moves it to 0 and must
  // write false.
  QTest::keyClick(dialog.phiUnit(), Qt::Key_Up);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"orientation_radians"});
  EXPECT_FALSE(harness.writtenInputs()[0].second.toBool());
  // toBool() does not tell which type the Variant holds, so the type is checked separately: a
  // plain bool has to be stored.
  EXPECT_TRUE(harness.writtenInputs()[0].second.type() == typeid(bool));
}

// ---- Constant Pose ----

/// The text page of the schematic's value field.
QLineEdit* textField(const dialog::Constant& schematic) {
  // The value field has several pages. The cast gives null when the current one is not a line
  // edit, so callers should check the result before using it.
  return qobject_cast<QLineEdit*>(schematic.edit()->currentWidget());
}

// Intermediate means that more typing can still complete the text, so a line edit accepts the
// keystroke; Invalid makes it refuse the keystroke. "12" lacks its second number and "1 2 -" has
// begun a third, while a fourth number can never become right. A point may end a number ("2.") but
// not begin one (".5").
TEST(PoseTextValidator, AcceptsTwoOrThreeNumbersOnly) {
  struct Case {
    const char* text;
    QValidator::State state;
  };
  const Case cases[] = {
      {"100 200", QValidator::Acceptable},
      {"100 200 90", QValidator::Acceptable},
      {"-1.5 2. -0.25", QValidator::Acceptable},
      {"100\t200  ", QValidator::Acceptable},
      {"", QValidator::Intermediate},
      {"-", QValidator::Intermediate},
      {"12", QValidator::Intermediate},
      {"1 -", QValidator::Intermediate},
      {"1 2 -", QValidator::Intermediate},
      {"1.5.5", QValidator::Invalid},
      {"1 2 3 4", QValidator::Invalid},
      {"1,5 2", QValidator::Invalid},
      // The block's help page: its example is typed as it stands there; commas are refused.
      {"500 0 90", QValidator::Acceptable},
      {"500, 0, 90", QValidator::Invalid},
      {"a 2", QValidator::Invalid},
      {".5 2", QValidator::Invalid},
      {"1e3 2", QValidator::Invalid},
      {"--1 2", QValidator::Invalid},
      {"\xd9\xa1 2", QValidator::Invalid},
  };
  dialog::PoseTextValidator validator;
  for (const Case& c : cases) {
    // validate() takes text and position by non-const reference, so each case gets its own
    // variables. The cursor stands at the end, as if the text had just been typed.
    QString text = QString::fromUtf8(c.text);
    int pos = text.size();
    EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
  }
}

TEST(ConstantPoseSchematic, TypedTextIsStoredAsAPoseAndShownAgain) {
  DialogHarness harness;
  dialog::Constant schematic(harness.delegate());
  // keys() also checks that the depth is 1: the schematic asks for the latest value and no more.
  EXPECT_EQ(keys(harness.delegate().inputDepths()), std::set<std::string>{"value"});
  EXPECT_TRUE(harness.writtenInputs().empty());
  QLineEdit* line = textField(schematic);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "0 0") << "nothing stored: the text of a null pose";
  EXPECT_EQ(schematic.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(schematic.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(schematic.minimumWidth(), 20);
  EXPECT_EQ(schematic.sizeHint(), schematic.edit()->sizeHint());
  show(schematic, "constant_pose", QSize(160, schematic.sizeHint().height()));

  // With stored false nothing may be written and the remaining fields are not looked at; degrees
  // counts only when oriented is true.
  struct Case {
    const char* typed;
    bool stored;
    float x, y;
    bool oriented;
    float degrees;
  };
  const Case cases[] = {
      {"100 200", true, 100, 200, false, 0},
      {"100 200 90", true, 100, 200, true, 90},
      {"500 0 90", true, 500, 0, true, 90},
      {"-5.5 0.25 ", true, -5.5f, 0.25f, false, 0},
      {"12", false, 0, 0, false, 0},
      {"1.5.5", false, 0, 0, false, 0},
      // The fourth number is refused as it is typed: the three before it are stored.
      {"1 2 3 4", true, 1, 2, true, 3},
  };
  for (const Case& c : cases) {
    harness.forget();
    line->setFocus();
    // The old text is removed first, since the validator judges the whole line and would otherwise
    // refuse digits added to a finished pose. An empty line is Intermediate, so it may be cleared.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, c.typed);
    // A line edit reports Return only for Acceptable text. "12" is therefore not stored, and
    // neither is "1.5.5": its second point is refused, which leaves "1.55", still a single number.
    QTest::keyClick(line, Qt::Key_Return);
    const auto written = harness.writtenInputs();
    if (!c.stored) {
      EXPECT_TRUE(written.empty()) << c.typed;
      continue;
    }
    ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"value"}) << c.typed;
    const Pose pose = written[0].second.get<Pose>();
    EXPECT_FALSE(pose.isNull()) << c.typed;
    EXPECT_FLOAT_EQ(pose.x(), c.x) << c.typed;
    EXPECT_FLOAT_EQ(pose.y(), c.y) << c.typed;
    EXPECT_EQ(pose.hasValidOrientation(), c.oriented) << c.typed;
    if (c.oriented) {
      // The user types degrees and the pose holds radians: 90 becomes about 1.570796. The
      // tolerance leaves room for float rounding.
      EXPECT_NEAR(pose.orientation(), c.degrees * 3.14159265 / 180.0, 1e-6) << c.typed;
    }
  }

  // The stored value comes back through the history: shown, not written.
  harness.forget();
  // 1.5707964 radians come back as 90 degrees. The line still holds the text of the last typed
  // case, so the new text can only come from this update.
  harness.update(schematic, {{"value", Variant(Pose(100, 200, 1.5707964f))}}, {}, {});
  EXPECT_EQ(line->text(), "100 200 90");
  EXPECT_TRUE(line->isEnabled());
  harness.update(schematic, {{"value", Variant()}}, {}, {});
  EXPECT_EQ(line->text(), "100 200 90") << "an empty history counts as absent";
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST(ConstantPoseSchematic, ShowsTheStoredPoseWhenBuilt) {
  DialogHarness harness;
  harness.host().inputs["value"] = Variant(Pose(-3, 4.5f));
  dialog::Constant schematic(harness.delegate());
  // A pose without orientation is shown as two numbers, without trailing zeros.
  EXPECT_EQ(textField(schematic)->text(), "-3 4.5");
  DialogHarness other;
  // The string would be a valid entry if typed, yet as a stored input it is not parsed.
  other.host().inputs["value"] = Variant(std::string("100 200"));
  dialog::Constant text(other.delegate());
  EXPECT_EQ(textField(text)->text(), "0 0") << "only a pose counts";
}

// ---- Path Composer and Decomposer ----

TEST(PathPortDialogs, OfferTwoToTwentyInputsAndOneToTwentyOutputs) {
  // inputs selects which depth map to check, because the composer's ports are inputs and the
  // decomposer's are outputs.
  struct Case {
    const char* name;
    plugin::gui::UnitWidget* (*create)(plugin::gui::UnitDelegate&);
    int minimum;
    bool inputs;
  };
  const Case cases[] = {
      {"path_composer", &dialog::pathcomposer::createDialog, 2, true},
      {"path_decomposer", &dialog::pathdecomposer::createDialog, 1, false},
  };
  for (const Case& c : cases) {
    DialogHarness harness;
    // Declared after the harness and so destroyed before it, which keeps the delegate alive as
    // long as the widget.
    std::unique_ptr<plugin::gui::UnitWidget> widget(c.create(harness.delegate()));
    QSpinBox* count = widget->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr) << c.name;
    EXPECT_EQ(count->minimum(), c.minimum) << c.name;
    EXPECT_EQ(count->maximum(), 20) << c.name;
    const auto& depths = c.inputs ? harness.delegate().inputDepths() : harness.delegate().outputDepths();
    // The depths cover the highest possible number of ports. Names count from zero, so twenty
    // ports run from p0 to p19.
    EXPECT_EQ(depths.size(), 20u) << c.name;
    EXPECT_EQ(depths.count("p0"), 1u);
    EXPECT_EQ(depths.count("p19"), 1u);
    show(*widget, c.name, QSize(240, 80));
  }
  EXPECT_EQ(dialog::pathcomposer::portNames().size(), 20);
  EXPECT_EQ(dialog::pathdecomposer::portNames().last(), "p19");
}

// ---- Position View ----

TEST(PositionViewDialog, IsAnEmptyWindow) {
  DialogHarness harness;
  dialog::PositionView view(harness.delegate());
  EXPECT_TRUE(view.findChildren<QWidget*>().isEmpty());
  EXPECT_TRUE(harness.delegate().inputDepths().empty());
  EXPECT_TRUE(harness.delegate().stateVariableDepths().empty());
  // A history the view never asked for must pass through without causing a write.
  harness.update(view, {{"anything", Variant(1)}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(view, "positionview", QSize(200, 120));
}

// ---- Texts ----

TEST(SmallNavigationDialogs, EveryTextPassesTheTranslationHook) {
  BracketingTranslator bracket;
  DialogHarness composerHarness;
  // The translator is set before the dialog is built, because the texts are compared as
  // construction left them. It is declared ahead of both harnesses and so outlives them.
  composerHarness.gui().translator = &bracket;
  dialog::pose::Composer composer(composerHarness.delegate());
  DialogHarness decomposerHarness;
  decomposerHarness.gui().translator = &bracket;
  dialog::pose::Decomposer decomposer(decomposerHarness.delegate());
  for (const QWidget* widget : {static_cast<QWidget*>(&composer), static_cast<QWidget*>(&decomposer)}) {
    const QStringList texts = visibleTexts(*widget);
    // Without this check a dialog in which no text was found would pass the loop below unnoticed.
    EXPECT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
      EXPECT_TRUE(text.startsWith('[') && text.endsWith(']')) << text.toStdString();
    }
  }
  EXPECT_EQ(composer.phiUnit()->itemText(1), "[radians]");
  EXPECT_EQ(decomposer.label()->text(), "[Orientation in]");
}

} // namespace

namespace {

// Reads the German catalogues directly, without a dialog. The context of each entry is the unit's
// type id and not a C++ class name, so a changed type id would lose its translations.
TEST(NavigationDialogCatalogues, TranslateInTheContextOfTheTypeId) {
  struct Case {
    const char* catalogue;
    const char* context;
    const char* source;
    const char* german;
  };
  const Case cases[] = {
      {"blk_navigation_pathdriver_gui_de", "TYK GmbH Path Driver", "Velocity coupling",
       "Geschwindigkeitskopplung"},
      {"blk_navigation_positiondriver_gui_de", "TYK GmbH Position Driver", "Nonholonomic", "Nichtholonom"},
      {"blk_navigation_obstacleavoidance_gui_de", "TYK GmbH Obstacle Avoidance", "Show all", "Alles zeigen"},
      {"blk_navigation_pose_composer_gui_de", "TYK GmbH Pose Composer", "Valid pose", "Gültige Pose"},
      {"blk_navigation_pose_decomposer_gui_de", "TYK GmbH Pose Decomposer", "radians", "Bogenmaß"},
  };
  for (const Case& c : cases) {
    QTranslator translator;
    // load() tries the name with the suffix .qm as well, so the table leaves it out.
    ASSERT_TRUE(translator.load(c.catalogue, BLOCK_DIALOG_TRANSLATIONS)) << c.catalogue;
    // For an unknown context or source QTranslator returns a null string, so a missing entry fails
    // here instead of falling back to the English text.
    EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.german)) << c.catalogue;
  }
}

} // namespace
