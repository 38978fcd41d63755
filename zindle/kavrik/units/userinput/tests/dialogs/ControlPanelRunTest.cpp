// The control panel's dialog and its run-time block over one set of state variables, as a run
// shares them: clicks in the dialog become the block's outputs at its next step. The first case is
// the example of the block's help page.
#include <fstream>
#include <iterator>
#include <string>

#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "DialogHarness.h"
#include "blk_userinput_controlpanel_gui/ControlPanel.h"
#include "blk_userinput_controlpanel_sim/ControlPanel.h"

namespace {

typedef tyk::core::variant::Variant Variant;

TEST(ControlPanelRunTest, TwoClicksNorthAtSpeedFiftyGiveAHundred) {
  std::ifstream page(UNITS_SOURCE_DIR "/userinput/blk_userinput_controlpanel_sim/controlpanel.unit/help.txt");
  std::string text;
  for (std::istream_iterator<std::string> word(page), end; word != end; ++word) {
    text += (text.empty() ? "" : " ") + *word;
  }
  EXPECT_NE(text.find("at a step size of 50, two clicks on the forward arrow drive it at 100 mm/s"),
            std::string::npos)
      << "the help page's example";
  blocktest::DialogHarness editor;
  editor.host().states["speed"] = Variant(1);
  kavrik::units::userinput::dialog::ControlPanel panel(editor.delegate());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 5000));

  blocktest::BlockHarness block = blocktest::BlockHarness::of<kavrik::units::userinput::ControlPanel>();
  // The run starts: the counts go to 0 and the dialog sees them through the shared variables.
  block.host().states["speed"] = editor.host().states["speed"];
  block.start();
  for (const char* name : {"vx_raw", "vy_raw", "omega_raw"}) {
    editor.host().states[name] = block.state(name);
  }

  // The slider moved to 50 as a drag moves it: the handle's position, which the slider reports.
  panel.speed()->setSliderPosition(50);
  QTest::mouseClick(panel.button("n"), Qt::LeftButton);
  QTest::mouseClick(panel.button("n"), Qt::LeftButton);
  for (const char* name : {"vx_raw", "vy_raw", "omega_raw", "speed"}) {
    block.host().states[name] = editor.host().states[name];
  }
  block.step();
  EXPECT_EQ(block.output<int>("vx"), 100);
  EXPECT_EQ(block.output<int>("vy"), 0);
  EXPECT_EQ(block.output<int>("omega"), 0);

  // Stop zeroes the outputs at the next step, the speed stays.
  QTest::mouseClick(panel.button("stop"), Qt::LeftButton);
  for (const char* name : {"vx_raw", "vy_raw", "omega_raw", "speed"}) {
    block.host().states[name] = editor.host().states[name];
  }
  block.step();
  EXPECT_EQ(block.output<int>("vx"), 0);
  EXPECT_EQ(block.state<int>("speed"), 50);
}

} // namespace
