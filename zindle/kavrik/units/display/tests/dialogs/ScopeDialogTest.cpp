// The oscilloscope's dialog on a fake editor, offscreen: the settings of a new block brought to
// sixteen defaults, the view's changes stored entry by entry, the channel count kept in the
// inputs' "visible" flags, the samples fed to the view; and the GUI library opened as the editor
// opens it.
#include <dlfcn.h>

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest/QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "Scope.h"
#include "ScopeSettings.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/math/Vector.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/scope/View.h"

namespace {

using blocktest::DialogHarness;
using kavrik::units::display::dialog::Scope;
namespace settings = kavrik::units::display::dialog::scopesettings;
typedef tyk::core::variant::Variant Variant;
// The time goes into the view as x and the value as y.
typedef tyk::math::Vector<float, 2ul> Point;

const char* const settingInputs[] = {"channel_enabled",        "channel_trigger", "channel_xscale",
                                     "channel_yscale",         "channel_color",   "channel_yoffset",
                                     "channel_triggerPosition"};

/// Sets the "visible" flags of the channel inputs, the first ones as given, the rest false.
void setVisible(DialogHarness& harness, const std::vector<bool>& flags) {
  // All sixteen flags are written on each call, so a second call also hides what the first one
  // showed: {true, true} leaves ch2 to ch15 false. The size test keeps a short list from being
  // read past its end.
  for (int i = 0; i < Scope::_numChannels; ++i) {
    harness.host().inputProperties[Scope::_channelNames[i]]["visible"] =
        Variant(i < static_cast<int>(flags.size()) && flags[i]);
  }
}

// The flags by channel number, so that a test can compare the whole pattern and notice a channel
// shown behind a gap.
std::vector<bool> visibleFlags(DialogHarness& harness) {
  std::vector<bool> flags;
  for (int i = 0; i < Scope::_numChannels; ++i) {
    flags.push_back(harness.host().inputProperties[Scope::_channelNames[i]]["visible"].toBool());
  }
  return flags;
}

// Looking at a new oscilloscope changes nothing: the view shows sixteen defaults of every setting
// (the automatic scale among them) and the block's inputs stay as they were.
TEST(ScopeDialogTest, ANewBlockShowsSixteenDefaultsAndWritesNothing) {
  DialogHarness harness;
  setVisible(harness, {true});
  Scope dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputNames().empty());
  for (const char* input : settingInputs) {
    EXPECT_TRUE(harness.host().inputs[input].isEmpty()) << input;
  }

  // Written out instead of taken from the view's default list, so a change of that list shows up
  // here. The colours start again at channel 14.
  const unsigned int expectedColors[16] = {
      0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF800000, 0xFF008000,
      0xFF000080, 0xFF008080, 0xFF800080, 0xFF808000, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00};
  // The view holds settings for all sixteen channels although one is in use, so a channel shown
  // later already has its own.
  for (int i = 0; i < 16; ++i) {
    const tyk::qt::scope::Channel& channel = dialog.view()->channels()[i];
    EXPECT_TRUE(channel.enabled) << i;
    EXPECT_EQ(channel.color.rgba(), expectedColors[i]) << i;
    EXPECT_EQ(channel.xScale, 100.0) << i;
    // The default y scale of 0 is not passed on as a scale; the constructor turns it into the
    // automatic scale.
    EXPECT_TRUE(channel.autoScale) << i;
    EXPECT_EQ(channel.yOffset, 0.0) << i;
    EXPECT_EQ(channel.triggerPosition, 0.0) << i;
    EXPECT_EQ(settings::colors(Variant())[i], expectedColors[i]) << i;
    EXPECT_EQ(settings::floats(settings::YScale, Variant())[i], 0.0f) << "0 stands for automatic";
  }
  // Every channel follows channel 0, which follows itself: free-running traces.
  EXPECT_EQ(dialog.view()->channels()[0].trigger, tyk::qt::scope::TriggerFollowFirst);
  EXPECT_EQ(dialog.view()->numChannels(), 1);
  // The one channel in use is automatic, which is enough for the full check mark.
  EXPECT_EQ(dialog.autoScaleBox()->checkState(), Qt::Checked);
}

TEST(ScopeDialogTest, StoredSettingsAreShownAndNotWrittenAgain) {
  DialogHarness harness;
  setVisible(harness, {true, true});
  tyk::core::Vector<float> xscale(16u);
  for (int i = 0; i < 16; ++i) {
    // Gives 10, 20, up to 160, so a value read from the wrong channel is noticed; channel 3 holds
    // 10 * (3 + 1) = 40.
    xscale[i] = 10.0f * static_cast<float>(i + 1);
  }
  harness.host().inputs["channel_xscale"] = Variant(xscale);
  tyk::core::Vector<bool> enabled(16u);
  for (int i = 0; i < 16; ++i) {
    // Channel 1 alone is off, the opposite of the default, so the dialog must have read the stored
    // vector to show it.
    enabled[i] = i != 1;
  }
  harness.host().inputs["channel_enabled"] = Variant(enabled);
  Scope dialog(harness.delegate());
  // Looks for the two stored settings by name and makes no claim about other inputs.
  for (const std::string& name : harness.writtenInputNames()) {
    EXPECT_NE(name, "channel_xscale");
    EXPECT_NE(name, "channel_enabled");
  }
  EXPECT_DOUBLE_EQ(dialog.view()->channels()[3].xScale, 40.0);
  EXPECT_FALSE(dialog.view()->channels()[1].enabled);
  EXPECT_TRUE(dialog.view()->channels()[2].enabled);
}

TEST(ScopeDialogTest, RegistersInputsAtDepthOneAndSamplesAtDepthSixteen) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  // Together with the sixteen names looked up below, the size shows that nothing else is
  // registered.
  ASSERT_EQ(harness.delegate().inputDepths().size(), 16u);
  ASSERT_EQ(harness.delegate().stateVariableDepths().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(harness.delegate().inputDepths().at(Scope::_channelNames[i]), 1u);
    // The depth is that of _pointHistoryDepth: several samples arrive between two refreshes, while
    // for an input the latest value is enough.
    EXPECT_EQ(harness.delegate().stateVariableDepths().at(Scope::_channelPointNames[i]), 16u);
  }
}

// One pattern of visible inputs with the two counts it leads to.
struct VisibleCase {
  const char* name;
  std::vector<bool> flags;
  // The count the view gets, which may be 0.
  int channels;
  // The value in the spin box, which differs from `channels` just when no leading input is
  // visible, since the box does not go below 1.
  int shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VisibleCase; a failure then shows the case's name instead of its bytes.
void PrintTo(const VisibleCase& c, std::ostream* out) { *out << c.name; }

class ScopeVisibleChannelsTest : public testing::TestWithParam<VisibleCase> {};

TEST_P(ScopeVisibleChannelsTest, CountsTheLeadingVisibleInputs) {
  DialogHarness harness;
  setVisible(harness, GetParam().flags);
  Scope dialog(harness.delegate());
  EXPECT_EQ(dialog.view()->numChannels(), GetParam().channels);
  EXPECT_EQ(dialog.numChannelsSpinBox()->value(), GetParam().shown);
  // The same again at a refresh, after the flags changed elsewhere.
  setVisible(harness, {true, true, true, true, true});
  // Drops what the constructor recorded, so that the checks below see the refresh alone.
  harness.forget();
  // The refresh carries no samples: the count must follow the flags even when there is nothing to
  // draw.
  harness.update(dialog, {}, {}, {});
  EXPECT_EQ(dialog.view()->numChannels(), 5);
  EXPECT_EQ(dialog.numChannelsSpinBox()->value(), 5);
  for (const plugin_test::Call& call : harness.host().calls) {
    EXPECT_NE(call.operation, "setInputProperty") << "showing the count writes nothing";
  }
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// In GapAfterTwo the fourth input is visible but does not count, because the third is hidden.
// FirstHidden has two visible inputs and still no channel, so the view gets 0 and the box shows 1.
const VisibleCase visibleCases[] = {
    {"FirstOnly", {true}, 1, 1},
    {"GapAfterTwo", {true, true, false, true}, 2, 2},
    {"FirstHidden", {false, true, true}, 0, 1},
    {"All", std::vector<bool>(16, true), 16, 16},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Flags, ScopeVisibleChannelsTest, testing::ValuesIn(visibleCases),
                         [](const testing::TestParamInfo<VisibleCase>& info) { return info.param.name; });

TEST(ScopeDialogTest, TypingANumberOfChannelsShowsThatManyInputsInOneStep) {
  DialogHarness harness;
  setVisible(harness, {true});
  Scope dialog(harness.delegate());
  dialog.show();
  // Clears the calls made while the dialog was built and shown, so that the transactions below
  // come from the typing.
  harness.gui().calls.clear();
  QSpinBox* box = dialog.numChannelsSpinBox()->spinbox();
  box->setFocus();
  // Selecting the text lets the 3 replace the 1 in the box; otherwise the two digits would stand
  // side by side, as in 13.
  box->selectAll();
  QTest::keyClicks(box, "3");
  // Return can report a 3 that the box has already reported. The slot then finds the flags as they
  // should be and opens no second transaction, so one pair is expected below.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(visibleFlags(harness),
            std::vector<bool>({true, true, true, false, false, false, false, false, false, false, false,
                               false, false, false, false, false}));
  std::vector<std::string> transaction;
  for (const plugin_test::Call& call : harness.gui().calls) {
    if (call.operation == "beginTransaction" || call.operation == "endTransaction") {
      // Keeps the caption of the transaction with its name, so the comparison covers the order,
      // the number and the text shown in the undo history.
      transaction.push_back(call.operation + (call.arguments.empty() ? "" : " " + call.arguments.front()));
    }
  }
  EXPECT_EQ(transaction,
            std::vector<std::string>({"beginTransaction Change number of channels", "endTransaction"}));
}

TEST(ScopeDialogTest, AChangeInTheViewStoresOnlyItsChannelsEntry) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  // The input is still empty, so the first change must start from these defaults.
  const tyk::core::Vector<unsigned int> before = settings::colors(Variant());
  harness.forget();
  // The signal is emitted by hand, which tests the dialog's slot without the view's menus; the
  // view's own colour stays as it was.
  emit dialog.view()->colorChanged(5, 0xFF123456u);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>({"channel_color"}));
  const tyk::core::Vector<unsigned int> after =
      harness.host().inputs["channel_color"].get<tyk::core::Vector<unsigned int>>();
  ASSERT_EQ(after.size(), 16);
  for (int i = 0; i < 16; ++i) {
    // The first change stores the whole vector: the new colour at 5 and the defaults in the other
    // fifteen entries.
    EXPECT_EQ(after[i], i == 5 ? 0xFF123456u : before[i]) << i;
  }

  // Pairs each of the other six settings with its signal, so that two slots connected the wrong
  // way round would be noticed.
  const struct {
    const char* input;
    std::function<void()> signal;
  } mapping[] = {
      {"channel_trigger", [&] { emit dialog.view()->triggerChanged(2, 17); }},
      {"channel_enabled", [&] { emit dialog.view()->channelEnabled(2, false); }},
      {"channel_xscale", [&] { emit dialog.view()->xscaleChanged(2, 250.0); }},
      {"channel_yscale", [&] { emit dialog.view()->yscaleChanged(2, 0.5); }},
      {"channel_yoffset", [&] { emit dialog.view()->yOffsetChanged(2, -1.25); }},
      {"channel_triggerPosition", [&] { emit dialog.view()->triggerPositionChanged(2, 3.5); }},
  };
  for (const auto& entry : mapping) {
    // Without this the names written by the earlier signals would still be in the list.
    harness.forget();
    entry.signal();
    EXPECT_EQ(harness.writtenInputNames(), std::vector<std::string>({entry.input}));
  }
  EXPECT_EQ(harness.host().inputs["channel_trigger"].get<tyk::core::Vector<int>>()[2], 17);
  EXPECT_FALSE(harness.host().inputs["channel_enabled"].get<tyk::core::Vector<bool>>()[2]);
  // The values 250, 0.5, -1.25 and 3.5 are exact in a float, so they can be compared for equality
  // after the way through double.
  EXPECT_EQ(harness.host().inputs["channel_xscale"].get<tyk::core::Vector<float>>()[2], 250.0f);
  EXPECT_EQ(harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>()[2], 0.5f);
  EXPECT_EQ(harness.host().inputs["channel_yoffset"].get<tyk::core::Vector<float>>()[2], -1.25f);
  EXPECT_EQ(harness.host().inputs["channel_triggerPosition"].get<tyk::core::Vector<float>>()[2], 3.5f);
}

TEST(ScopeDialogTest, ASettingChangedElsewhereToAnotherLengthIsRepairedBeforeTheChange) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  // Set after the dialog was built, so the slot must read the input again and cannot rely on what
  // the constructor found.
  harness.host().inputs["channel_yscale"] = Variant(tyk::core::Vector<float>(3u));
  harness.host().inputs["channel_trigger"] = Variant(std::string("not a vector"));
  // Uses the last channel, which the stored vector of three entries does not have; the entry must
  // be set after the vector was brought to sixteen.
  emit dialog.view()->yscaleChanged(15, 4.0);
  emit dialog.view()->triggerChanged(0, 16);
  const tyk::core::Vector<float> yscale =
      harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>();
  const tyk::core::Vector<int> triggers =
      harness.host().inputs["channel_trigger"].get<tyk::core::Vector<int>>();
  ASSERT_EQ(yscale.size(), 16);
  ASSERT_EQ(triggers.size(), 16);
  for (int i = 0; i < 16; ++i) {
    // Entry 15 holds the new scale, and the others are defaults, not remains of the three stored
    // entries.
    EXPECT_EQ(yscale[i], i == 15 ? 4.0f : 0.0f) << i;
    EXPECT_EQ(triggers[i], i == 0 ? 16 : 0) << i;
  }
}

TEST(ScopeDialogTest, ARefreshAddsEverySampleOldestFirst) {
  DialogHarness harness;
  setVisible(harness, {true, true});
  Scope dialog(harness.delegate());
  plugin::gui::UnitHistoryBundle bundle;
  auto history = plugin::gui::VariableHistoryBuffer::create(16);
  for (int i = 0; i < 5; ++i) {
    // The points are (0, 0), (10, 1), (20, 4), (30, 9) and (40, 16), so neither a wrong order nor
    // a missing sample can pass unseen.
    history->insert(Variant(Point(10.0f * static_cast<float>(i), static_cast<float>(i * i))));
  }
  bundle.addStateVariableHistory("ch1point", history);
  auto other = plugin::gui::VariableHistoryBuffer::create(16);
  // The channel has a history but no point in it: addSamples must pass over the value and must not
  // add (0, 0).
  other->insert(Variant(std::string("no point")));
  bundle.addStateVariableHistory("ch0point", other);
  dialog.update(bundle);
  const QVector<QPointF>& points = dialog.view()->channels()[1].points;
  ASSERT_EQ(points.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(points[i], QPointF(10.0 * i, i * i)) << i;
  }
  EXPECT_TRUE(dialog.view()->channels()[0].points.isEmpty()) << "a value of another kind is no sample";
  // Channel 2 is not in the bundle at all, the case in which addSamples finds no history and goes
  // on to the next channel.
  EXPECT_TRUE(dialog.view()->channels()[2].points.isEmpty());
}

// When a run ends the editor hands the dialog the block's stored values, which hold no sample:
// the traces of the run stay until the next run's first sample (its time starts again near 0)
// replaces them.
TEST(ScopeDialogTest, TheTracesOfARunStayAfterItEndsUntilTheNextRun) {
  DialogHarness harness;
  setVisible(harness, {true});
  Scope dialog(harness.delegate());
  // Builds a new bundle for each call, as one refresh of the editor, with the values in the order
  // given.
  const auto refresh = [&](const std::vector<Variant>& values) {
    plugin::gui::UnitHistoryBundle bundle;
    auto history = plugin::gui::VariableHistoryBuffer::create(16);
    for (const Variant& value : values) {
      history->insert(value);
    }
    bundle.addStateVariableHistory("ch0point", history);
    dialog.update(bundle);
  };
  refresh({Variant(Point(100.0f, 5.0f)), Variant(Point(200.0f, 7.0f)), Variant(Point(300.0f, 9.0f))});
  ASSERT_EQ(dialog.view()->channels()[0].points.size(), 3);
  // Two forms of a stored value without a sample: an empty variant and a vector with no entries.
  // Neither can be read as a vector of two floats.
  for (const Variant& stored : {Variant(), Variant(tyk::core::Vector<float>())}) {
    refresh({stored});
    EXPECT_EQ(dialog.view()->channels()[0].points.size(), 3) << "the run's trace stays";
  }
  // Time 2 lies before the 300 reached last, which tells the view that a new run has begun.
  refresh({Variant(Point(2.0f, 1.0f))});
  ASSERT_EQ(dialog.view()->channels()[0].points.size(), 1) << "the next run starts a new trace";
  EXPECT_EQ(dialog.view()->channels()[0].points[0], QPointF(2.0, 1.0));
}

// The check box below the plot turns the automatic scale of the channels in use off (each keeps
// the scale found last) and on again, each time as one write of the stored scales; it shows a
// mixed state when only some channels have it.
TEST(ScopeDialogTest, TheAutomaticScaleBoxTurnsTheScaleOfTheChannelsInUseOffAndOn) {
  DialogHarness harness;
  setVisible(harness, {true, true});
  Scope dialog(harness.delegate());
  dialog.show();
  QCheckBox* const box = dialog.autoScaleBox();
  EXPECT_EQ(box->text(), QStringLiteral("Automatic scale"));
  dialog.view()->addPoint(0, 0, 0);
  // With the signal going from 0 to 30, the view settles on a scale of 10 at the redraw. This is
  // the number that has to be stored when the automatic scale is turned off.
  dialog.view()->addPoint(0, 100, 30);
  dialog.view()->redraw();
  ASSERT_DOUBLE_EQ(dialog.view()->channels()[0].yScale, 10.0);

  // Both channels in use are automatic at this point, so the click turns them off.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(box->checkState(), Qt::Unchecked);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>({"channel_yscale"}));
  tyk::core::Vector<float> scales = harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>();
  ASSERT_EQ(scales.size(), 16);
  EXPECT_EQ(scales[0], 10.0f) << "the scale found last";
  // Channel 1 has had no samples, so the scale kept in the view is stored for it; an entry of 0
  // would mean automatic again.
  EXPECT_EQ(scales[1], 1.0f);
  // The loop in the slot ends at the number of channels in use, so entry 2 keeps the default from
  // the first write.
  EXPECT_EQ(scales[2], 0.0f) << "a channel not in use keeps its entry";
  EXPECT_FALSE(dialog.view()->autoScale(0));

  // Each click is checked for one write of its own, so the record is cleared in between.
  harness.forget();
  // Now no channel is automatic, so the click turns both on, and an entry of 0 is stored for each.
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(box->checkState(), Qt::Checked);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>({"channel_yscale"}));
  scales = harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>();
  EXPECT_EQ(scales[0], 0.0f);
  EXPECT_EQ(scales[1], 0.0f);

  // A fixed amplification chosen in the view's menu for one channel.
  dialog.view()->setYScale(1, 2.0);
  // The scale is set in the view first and the signal sent after it, because the slot reads the
  // view's state to set the check box.
  emit dialog.view()->yscaleChanged(1, 2.0);
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(box->checkState(), Qt::Checked) << "from mixed, a click turns it on for all";
  // And "Automatic" chosen there is stored as 0.
  dialog.view()->setAutoScale(1, false);
  emit dialog.view()->autoScaleChanged(1, false);
  // The click before stored 0 for this channel, so the 2 can come only from the scale the view
  // kept.
  EXPECT_EQ(harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>()[1], 2.0f);
  dialog.view()->setAutoScale(1, true);
  emit dialog.view()->autoScaleChanged(1, true);
  // The view still has the scale of 2, but the entry must be 0, or the channel would open with a
  // fixed scale next time.
  EXPECT_EQ(harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>()[1], 0.0f);

  // Stored scales open as they were: 0 automatic, others fixed.
  DialogHarness reopened;
  setVisible(reopened, {true, true});
  tyk::core::Vector<float> stored(16u);
  // Only channel 1 gets a scale; channel 0 stays at 0 and must open as automatic.
  stored[1] = 5.0f;
  reopened.host().inputs["channel_yscale"] = Variant(stored);
  Scope again(reopened.delegate());
  EXPECT_TRUE(again.view()->autoScale(0));
  EXPECT_FALSE(again.view()->autoScale(1));
  EXPECT_EQ(again.view()->channels()[1].yScale, 5.0);
  // Channel 0 is automatic and channel 1 fixed, so the constructor must have set the box after it
  // loaded the scales.
  EXPECT_EQ(again.autoScaleBox()->checkState(), Qt::PartiallyChecked);
}

TEST(ScopeDialogTest, CaptionsTheSpinBox) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  // The dialog sets the caption without the colon; the widget adds it.
  EXPECT_EQ(dialog.numChannelsSpinBox()->label()->text(), "Number of channels:");
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "scope"));
}

TEST(ScopeSettingsTest, RepairsEveryKindAndLengthToSixteenDefaults) {
  // An empty variant, a plain number, a float vector one entry too long, an integer vector of the
  // right length, and a text that looks like a vector.
  const Variant inputs[] = {Variant(), Variant(3), Variant(tyk::core::Vector<float>(17u)),
                            Variant(tyk::core::Vector<int>(16u)), Variant(std::string("(1 2 3)"))};
  for (const Variant& input : inputs) {
    // One flag serves all three reads, which only ever set it, so it tells that at least one of
    // them fell back to the defaults.
    bool repaired = false;
    EXPECT_EQ(settings::floats(settings::XScale, input, &repaired).size(), 16);
    EXPECT_EQ(settings::enabled(input, &repaired).size(), 16);
    EXPECT_EQ(settings::colors(input, &repaired).size(), 16);
    EXPECT_TRUE(repaired);
  }
  bool repaired = false;
  // Sixteen integers are what a trigger input holds, so the vector is returned as stored and the
  // flag stays false.
  EXPECT_EQ(settings::triggers(Variant(tyk::core::Vector<int>(16u)), &repaired).size(), 16);
  EXPECT_FALSE(repaired) << "a vector of the kind with sixteen entries is kept";
  // Channels and entries out of range change nothing.
  const tyk::core::Vector<int> kept =
      settings::withEntry(settings::Trigger, Variant(), 16, 3.0).get<tyk::core::Vector<int>>();
  // 1e20 is far beyond the largest int, so it is refused before the cast. The call above names
  // channel 16, one past the last.
  const tyk::core::Vector<int> huge =
      settings::withEntry(settings::Trigger, Variant(), 1, 1e20).get<tyk::core::Vector<int>>();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(kept[i], 0);
    EXPECT_EQ(huge[i], 0);
  }
}

// ---- the GUI library as the editor opens it ----

plugin::gui::Interface* openLibrary() {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/libblk_display_scope_gui.so";
  // RTLD_NOW resolves the functions at once, so a missing one fails here and not in the middle of
  // a test. The library stays open, because the interface and the widgets it makes run code inside
  // it.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  // EXPECT_NE reports the failure but goes on, so a null library must be turned back here.
  if (!library) {
    return nullptr;
  }
  // dlsym returns a bare address, so nothing checks this signature; it must match the library's
  // entry function, which hands back the interface through the reference.
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  plugin::gui::Interface* interface = nullptr;
  // Without the entry function the result stays null, which the caller's ASSERT_NE reports.
  if (entry) {
    entry(interface);
  }
  return interface;
}

TEST(ScopeGuiLibraryTest, ServesTheDialogOnly) {
  plugin::gui::Interface* interface = openLibrary();
  ASSERT_NE(interface, nullptr);
  // Loading the same library again gives the copy already loaded, so the entry function must
  // return the object it returned before.
  EXPECT_EQ(openLibrary(), interface) << "one interface object";
  EXPECT_STREQ(interface->info().name(), "Oscilloscope");
  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget("TYK GmbH Oscilloscope", "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  // Deleted here, while the harness whose delegate the widget was given still exists.
  delete widget;
  DialogHarness probe;
  // With the last argument true the call just asks whether the widget is available. The result is
  // compared with null and neither used nor deleted.
  EXPECT_NE(interface->loadUnitWidget("TYK GmbH Oscilloscope", "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  for (const char* kind : {"toolbar", "schematic"}) {
    // The block has no widget of these kinds, and the library must answer with null rather than
    // with the dialog.
    EXPECT_EQ(interface->loadUnitWidget("TYK GmbH Oscilloscope", kind, probe.delegate(), true), nullptr)
        << kind;
  }
}

} // namespace
