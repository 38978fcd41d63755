// Where a tool window opens first: beside the main window when the screen has room there, else
// over the drawing area's bottom right corner, inside it (the variable table beside the drawing
// stays free); always on the screen and never above the work area's top (the menu and the tool
// bars stay free).
#include <QGraphicsView>
#include <QHBoxLayout>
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
  QRect drawing;
  QSize frame;
  QRect expected;
};

// A screen of 1920 × 1080; the main window's work area starts 60 pixels below its frame's top.
const QRect Screen(0, 0, 1920, 1080);

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, TheFirstPlaceLeavesTheMenuAndToolBarsFree) {
  const PlaceCase& c = GetParam();
  const QRect place = tyk::qt::toolWindowPlace(c.work, c.drawing, c.mainFrame, c.frame, Screen);
  EXPECT_EQ(place, c.expected);
  EXPECT_TRUE(Screen.contains(place));
  EXPECT_GE(place.top(), c.work.top()) << "never above the work area";
  if (!c.mainFrame.intersects(place)) {
    return;
  }
  EXPECT_TRUE(c.drawing.contains(place)) << "over the main window only inside the drawing area";
}

INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceTest,
    ::testing::Values(
        // Room right of the main window: beside it, a gap away, level with the work area's top.
        PlaceCase{"RightOfTheMainWindow", QRect(0, 0, 1000, 800), QRect(0, 60, 1000, 740),
                  QRect(0, 60, 700, 740), QSize(640, 520), QRect(1008, 60, 640, 520)},
        // No room right, room left.
        PlaceCase{"LeftOfTheMainWindow", QRect(900, 100, 1000, 800), QRect(900, 160, 1000, 740),
                  QRect(900, 160, 700, 740), QSize(640, 520), QRect(252, 160, 640, 520)},
        // The main window over the whole screen: over the drawing area's bottom right corner, left
        // of the variable table that fills the work area's right part.
        PlaceCase{"OverTheDrawingAreasCorner", QRect(0, 0, 1920, 1080), QRect(0, 60, 1920, 1000),
                  QRect(200, 60, 1300, 1000), QSize(640, 520), QRect(852, 560, 640, 492)},
        // A small drawing area: the window made smaller, to a corner of it of at least 420 × 320.
        PlaceCase{"ShrunkIntoASmallDrawingArea", QRect(0, 0, 1920, 1080), QRect(0, 60, 1920, 1000),
                  QRect(200, 60, 500, 400), QSize(640, 520), QRect(272, 132, 420, 320)},
        // A drawing area smaller than that: the window fits inside it.
        PlaceCase{"FittedIntoATinyDrawingArea", QRect(0, 0, 1920, 1080), QRect(0, 60, 1920, 1000),
                  QRect(200, 60, 300, 200), QSize(640, 520), QRect(208, 68, 284, 184)},
        // The main window low on the screen: the corner of its drawing area, not above it.
        PlaceCase{"ShortenedBelowTheBars", QRect(0, 500, 1920, 580), QRect(0, 560, 1920, 520),
                  QRect(0, 560, 1920, 520), QSize(640, 800), QRect(1272, 752, 640, 320)},
        // A work area reaching past the screen's right edge: the window stays on the screen.
        PlaceCase{"WorkAreaPastTheScreen", QRect(400, 0, 1900, 900), QRect(400, 60, 1900, 840),
                  QRect(400, 60, 1900, 840), QSize(640, 520), QRect(1272, 480, 640, 412)}),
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

TEST(WindowPlaceTest, TheDrawingAreaIsTheLargestGraphicsViewShownInTheWorkArea) {
  QMainWindow window;
  auto* const central = new QWidget;
  window.setCentralWidget(central);
  auto* const layout = new QHBoxLayout(central);
  auto* const small = new QGraphicsView;
  small->setFixedWidth(60);
  auto* const large = new QGraphicsView;
  auto* const table = new QWidget;
  table->setFixedWidth(120);
  layout->addWidget(small);
  layout->addWidget(large);
  layout->addWidget(table);
  window.resize(600, 400);
  window.show();
  EXPECT_EQ(tyk::qt::drawingArea(table), QRect(large->mapToGlobal(QPoint(0, 0)), large->size()));
  large->hide();
  small->hide();
  EXPECT_EQ(tyk::qt::drawingArea(table), tyk::qt::workArea(table)) << "none shown: the work area";
}

} // namespace
