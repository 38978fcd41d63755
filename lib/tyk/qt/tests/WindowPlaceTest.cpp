// Where a tool window opens first: beside the main window when the screen has room there, else
// inside its work area at the top right corner; always on the screen and never above the work
// area's top (the menu and the tool bars stay free).
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "tyk/qt/WindowPlace.h"

namespace {

struct PlaceCase {
  const char* name;
  QRect mainFrame;
  QRect work;
  QSize frame;
  QRect expected;
};

// A screen of 1920 × 1080; the main window's work area starts 60 pixels below its frame's top.
const QRect Screen(0, 0, 1920, 1080);

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, TheFirstPlaceLeavesTheMenuAndToolBarsFree) {
  const PlaceCase& c = GetParam();
  const QRect place = tyk::qt::toolWindowPlace(c.work, c.mainFrame, c.frame, Screen);
  EXPECT_EQ(place, c.expected);
  EXPECT_TRUE(Screen.contains(place));
  EXPECT_GE(place.top(), c.work.top()) << "never above the work area";
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceTest,
    ::testing::Values(
        // Room right of the main window: beside it, a gap away, level with the work area's top.
        PlaceCase{"RightOfTheMainWindow", QRect(0, 0, 1000, 800), QRect(0, 60, 1000, 740), QSize(640, 520),
                  QRect(1008, 60, 640, 520)},
        // No room right, room left.
        PlaceCase{"LeftOfTheMainWindow", QRect(900, 100, 1000, 800), QRect(900, 160, 1000, 740),
                  QSize(640, 520), QRect(252, 160, 640, 520)},
        // The main window over the whole screen: inside the work area, at its top right corner.
        PlaceCase{"InsideTheWorkArea", QRect(0, 0, 1920, 1080), QRect(0, 60, 1920, 1000), QSize(640, 520),
                  QRect(1280, 60, 640, 520)},
        // Taller than the screen below the work area's top: made shorter, not moved up.
        PlaceCase{"ShortenedBelowTheBars", QRect(0, 500, 1920, 580), QRect(0, 560, 1920, 520),
                  QSize(640, 800), QRect(1280, 560, 640, 520)},
        // A work area reaching past the screen's right edge: the window stays on the screen.
        PlaceCase{"WorkAreaPastTheScreen", QRect(400, 0, 1900, 900), QRect(400, 60, 1900, 840),
                  QSize(640, 520), QRect(1280, 60, 640, 520)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(WindowPlaceTest, TheWorkAreaIsTheMainWindowsCentralWidget) {
  QMainWindow window;
  auto* const central = new QWidget;
  window.setCentralWidget(central);
  auto* const inside = new QWidget(central);
  window.resize(400, 300);
  EXPECT_EQ(tyk::qt::workArea(inside), QRect(central->mapToGlobal(QPoint(0, 0)), central->size()));
  QWidget alone;
  EXPECT_TRUE(tyk::qt::workArea(&alone).isEmpty()) << "no main window";
  EXPECT_TRUE(tyk::qt::workArea(nullptr).isEmpty());
}

} // namespace
