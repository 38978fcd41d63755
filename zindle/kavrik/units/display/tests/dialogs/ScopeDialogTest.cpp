// The oscilloscope's dialog on a fake editor, offscreen: the settings of a new block brought to
// sixteen defaults, the view's changes stored entry by entry, the channel count kept in the
// inputs' "visible" flags, the samples fed to the view; and the GUI library opened as the editor
// opens it.
#include <dlfcn.h>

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
typedef tyk::math::Vector<float, 2ul> Point;

const char* const settingInputs[] = {"channel_enabled",        "channel_trigger", "channel_xscale",
                                     "channel_yscale",         "channel_color",   "channel_yoffset",
                                     "channel_triggerPosition"};

/// Sets the "visible" flags of the channel inputs, the first ones as given, the rest false.
void setVisible(DialogHarness& harness, const std::vector<bool>& flags) {
  for (int i = 0; i < Scope::_numChannels; ++i) {
    harness.host().inputProperties[Scope::_channelNames[i]]["visible"] =
        Variant(i < static_cast<int>(flags.size()) && flags[i]);
  }
}

std::vector<bool> visibleFlags(DialogHarness& harness) {
  std::vector<bool> flags;
  for (int i = 0; i < Scope::_numChannels; ++i) {
    flags.push_back(harness.host().inputProperties[Scope::_channelNames[i]]["visible"].toBool());
  }
  return flags;
}

TEST(ScopeDialogTest, ANewBlockGetsSixteenDefaultsOfEverySetting) {
  DialogHarness harness;
  setVisible(harness, {true});
  Scope dialog(harness.delegate());
  EXPECT_EQ(harness.writtenInputNames(),
            std::vector<std::string>(std::begin(settingInputs), std::end(settingInputs)));

  const tyk::core::Vector<bool> enabled =
      harness.host().inputs["channel_enabled"].get<tyk::core::Vector<bool>>();
  const tyk::core::Vector<int> triggers =
      harness.host().inputs["channel_trigger"].get<tyk::core::Vector<int>>();
  const tyk::core::Vector<unsigned int> colors =
      harness.host().inputs["channel_color"].get<tyk::core::Vector<unsigned int>>();
  ASSERT_EQ(enabled.size(), 16);
  ASSERT_EQ(triggers.size(), 16);
  ASSERT_EQ(colors.size(), 16);
  const unsigned int expectedColors[16] = {
      0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFF800000, 0xFF008000,
      0xFF000080, 0xFF008080, 0xFF800080, 0xFF808000, 0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFF00FF00};
  const struct {
    const char* input;
    float value;
  } floats[] = {{"channel_xscale", 100.0f},
                {"channel_yscale", 1.0f},
                {"channel_yoffset", 0.0f},
                {"channel_triggerPosition", 0.0f}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(enabled[i]) << i;
    EXPECT_EQ(triggers[i], 0) << i;
    EXPECT_EQ(colors[i], expectedColors[i]) << i;
    for (const auto& setting : floats) {
      const tyk::core::Vector<float> stored =
          harness.host().inputs[setting.input].get<tyk::core::Vector<float>>();
      ASSERT_EQ(stored.size(), 16) << setting.input;
      EXPECT_EQ(stored[i], setting.value) << setting.input << " " << i;
    }
    EXPECT_EQ(dialog.view()->channels()[i].color.rgba(), expectedColors[i]) << i;
  }
  // Every channel follows channel 0, which follows itself: free-running traces.
  EXPECT_EQ(dialog.view()->channels()[0].trigger, tyk::qt::scope::TriggerFollowFirst);
  EXPECT_EQ(dialog.view()->numChannels(), 1);
}

TEST(ScopeDialogTest, StoredSettingsAreShownAndNotWrittenAgain) {
  DialogHarness harness;
  setVisible(harness, {true, true});
  tyk::core::Vector<float> xscale(16u);
  for (int i = 0; i < 16; ++i) {
    xscale[i] = 10.0f * static_cast<float>(i + 1);
  }
  harness.host().inputs["channel_xscale"] = Variant(xscale);
  tyk::core::Vector<bool> enabled(16u);
  for (int i = 0; i < 16; ++i) {
    enabled[i] = i != 1;
  }
  harness.host().inputs["channel_enabled"] = Variant(enabled);
  Scope dialog(harness.delegate());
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
  ASSERT_EQ(harness.delegate().inputDepths().size(), 16u);
  ASSERT_EQ(harness.delegate().stateVariableDepths().size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(harness.delegate().inputDepths().at(Scope::_channelNames[i]), 1u);
    EXPECT_EQ(harness.delegate().stateVariableDepths().at(Scope::_channelPointNames[i]), 16u);
  }
}

struct VisibleCase {
  const char* name;
  std::vector<bool> flags;
  int channels;
  int shown;
};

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
  harness.forget();
  harness.update(dialog, {}, {}, {});
  EXPECT_EQ(dialog.view()->numChannels(), 5);
  EXPECT_EQ(dialog.numChannelsSpinBox()->value(), 5);
  for (const plugin_test::Call& call : harness.host().calls) {
    EXPECT_NE(call.operation, "setInputProperty") << "showing the count writes nothing";
  }
  EXPECT_TRUE(harness.writtenInputs().empty());
}

const VisibleCase visibleCases[] = {
    {"FirstOnly", {true}, 1, 1},
    {"GapAfterTwo", {true, true, false, true}, 2, 2},
    {"FirstHidden", {false, true, true}, 0, 1},
    {"All", std::vector<bool>(16, true), 16, 16},
};

INSTANTIATE_TEST_SUITE_P(Flags, ScopeVisibleChannelsTest, testing::ValuesIn(visibleCases),
                         [](const testing::TestParamInfo<VisibleCase>& info) { return info.param.name; });

TEST(ScopeDialogTest, TypingANumberOfChannelsShowsThatManyInputsInOneStep) {
  DialogHarness harness;
  setVisible(harness, {true});
  Scope dialog(harness.delegate());
  dialog.show();
  harness.gui().calls.clear();
  QSpinBox* box = dialog.numChannelsSpinBox()->spinbox();
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, "3");
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(visibleFlags(harness),
            std::vector<bool>({true, true, true, false, false, false, false, false, false, false, false,
                               false, false, false, false, false}));
  std::vector<std::string> transaction;
  for (const plugin_test::Call& call : harness.gui().calls) {
    if (call.operation == "beginTransaction" || call.operation == "endTransaction") {
      transaction.push_back(call.operation + (call.arguments.empty() ? "" : " " + call.arguments.front()));
    }
  }
  EXPECT_EQ(transaction,
            std::vector<std::string>({"beginTransaction Change number of channels", "endTransaction"}));
}

TEST(ScopeDialogTest, AChangeInTheViewStoresOnlyItsChannelsEntry) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  const tyk::core::Vector<unsigned int> before =
      harness.host().inputs["channel_color"].get<tyk::core::Vector<unsigned int>>();
  harness.forget();
  emit dialog.view()->colorChanged(5, 0xFF123456u);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>({"channel_color"}));
  const tyk::core::Vector<unsigned int> after =
      harness.host().inputs["channel_color"].get<tyk::core::Vector<unsigned int>>();
  ASSERT_EQ(after.size(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(after[i], i == 5 ? 0xFF123456u : before[i]) << i;
  }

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
    harness.forget();
    entry.signal();
    EXPECT_EQ(harness.writtenInputNames(), std::vector<std::string>({entry.input}));
  }
  EXPECT_EQ(harness.host().inputs["channel_trigger"].get<tyk::core::Vector<int>>()[2], 17);
  EXPECT_FALSE(harness.host().inputs["channel_enabled"].get<tyk::core::Vector<bool>>()[2]);
  EXPECT_EQ(harness.host().inputs["channel_xscale"].get<tyk::core::Vector<float>>()[2], 250.0f);
  EXPECT_EQ(harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>()[2], 0.5f);
  EXPECT_EQ(harness.host().inputs["channel_yoffset"].get<tyk::core::Vector<float>>()[2], -1.25f);
  EXPECT_EQ(harness.host().inputs["channel_triggerPosition"].get<tyk::core::Vector<float>>()[2], 3.5f);
}

TEST(ScopeDialogTest, ASettingChangedElsewhereToAnotherLengthIsRepairedBeforeTheChange) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  harness.host().inputs["channel_yscale"] = Variant(tyk::core::Vector<float>(3u));
  harness.host().inputs["channel_trigger"] = Variant(std::string("not a vector"));
  emit dialog.view()->yscaleChanged(15, 4.0);
  emit dialog.view()->triggerChanged(0, 16);
  const tyk::core::Vector<float> yscale =
      harness.host().inputs["channel_yscale"].get<tyk::core::Vector<float>>();
  const tyk::core::Vector<int> triggers =
      harness.host().inputs["channel_trigger"].get<tyk::core::Vector<int>>();
  ASSERT_EQ(yscale.size(), 16);
  ASSERT_EQ(triggers.size(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(yscale[i], i == 15 ? 4.0f : 1.0f) << i;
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
    history->insert(Variant(Point(10.0f * static_cast<float>(i), static_cast<float>(i * i))));
  }
  bundle.addStateVariableHistory("ch1point", history);
  auto other = plugin::gui::VariableHistoryBuffer::create(16);
  other->insert(Variant(std::string("no point")));
  bundle.addStateVariableHistory("ch0point", other);
  dialog.update(bundle);
  const QVector<QPointF>& points = dialog.view()->channels()[1].points;
  ASSERT_EQ(points.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(points[i], QPointF(10.0 * i, i * i)) << i;
  }
  ASSERT_EQ(dialog.view()->channels()[0].points.size(), 1);
  EXPECT_EQ(dialog.view()->channels()[0].points[0], QPointF(0.0, 0.0)) << "another kind reads as (0, 0)";
  EXPECT_TRUE(dialog.view()->channels()[2].points.isEmpty());
}

TEST(ScopeDialogTest, CaptionsTheSpinBox) {
  DialogHarness harness;
  Scope dialog(harness.delegate());
  EXPECT_EQ(dialog.numChannelsSpinBox()->label()->text(), "Number of channels:");
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "scope"));
}

TEST(ScopeSettingsTest, RepairsEveryKindAndLengthToSixteenDefaults) {
  const Variant inputs[] = {Variant(), Variant(3), Variant(tyk::core::Vector<float>(17u)),
                            Variant(tyk::core::Vector<int>(16u)), Variant(std::string("(1 2 3)"))};
  for (const Variant& input : inputs) {
    bool repaired = false;
    EXPECT_EQ(settings::floats(settings::XScale, input, &repaired).size(), 16);
    EXPECT_EQ(settings::enabled(input, &repaired).size(), 16);
    EXPECT_EQ(settings::colors(input, &repaired).size(), 16);
    EXPECT_TRUE(repaired);
  }
  bool repaired = false;
  EXPECT_EQ(settings::triggers(Variant(tyk::core::Vector<int>(16u)), &repaired).size(), 16);
  EXPECT_FALSE(repaired) << "a vector of the kind with sixteen entries is kept";
  // Channels and entries out of range change nothing.
  const tyk::core::Vector<int> kept =
      settings::withEntry(settings::Trigger, Variant(), 16, 3.0).get<tyk::core::Vector<int>>();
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
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  if (!library) {
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  plugin::gui::Interface* interface = nullptr;
  if (entry) {
    entry(interface);
  }
  return interface;
}

TEST(ScopeGuiLibraryTest, ServesTheDialogOnly) {
  plugin::gui::Interface* interface = openLibrary();
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(openLibrary(), interface) << "one interface object";
  EXPECT_STREQ(interface->info().name(), "Oscilloscope");
  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget("TYK GmbH Oscilloscope", "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  delete widget;
  DialogHarness probe;
  EXPECT_NE(interface->loadUnitWidget("TYK GmbH Oscilloscope", "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  for (const char* kind : {"toolbar", "schematic"}) {
    EXPECT_EQ(interface->loadUnitWidget("TYK GmbH Oscilloscope", kind, probe.delegate(), true), nullptr)
        << kind;
  }
}

} // namespace
