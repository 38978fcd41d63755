/*
 * Tests the scope view from outside: samples go in through addPoint(), and results are read from
 * channels(), the signals, the clipboard or the pixels of a grabbed image. Many pixel tests use
 * the size kSmall, whose plot gives round numbers to calculate with. redraw() does more than
 * paint, as it also trims free traces to the time window and fits automatic scales, so the tests
 * add their samples first, then redraw, then check.
 */
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "ScopeTestSupport.h"
#include "tyk/qt/scope/View.h"

using tyk::qt::scope::Channel;
using tyk::qt::scope::Trigger_t;
using tyk::qt::scope::View;
using tyk::qt::scope::tests::ViewSpies;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// 538 x 254 gives a plot of 500 x 240 at (27, 2): 0.5 px per ms at 100 ms/div, 24 px per unit
// at 1/div, centre row 121.
const QSize kSmall(538, 254);
// The plot covers rows 2 to 241, and (2 + 241) / 2 is 121 in whole numbers.
const int kCentre = 121;

// RGB32 pixels read back as fully opaque, so they can be compared directly with QColor::rgb().
QImage grab(View& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool isColor(const QImage& image, int x, int y, const QColor& color) {
  return image.pixel(x, y) == color.rgb();
}

TEST(ScopeViewTest, DefaultsOfANewView) {
  View view;
  ASSERT_EQ(view.channels().size(), 16);
  EXPECT_EQ(view.numChannels(), 4);
  EXPECT_EQ(view.currentChannel(), 0);
  EXPECT_EQ(view.xAxisTitle(), QStringLiteral("Time [s]"));
  EXPECT_EQ(view.minimumSize(), QSize(320, 240));
  const QVector<QColor> colors = View::defaultColor();
  ASSERT_EQ(colors.size(), 16);
  EXPECT_EQ(colors[0], QColor(Qt::red));
  EXPECT_EQ(colors[12], QColor(Qt::white));
  EXPECT_EQ(colors[15], QColor(Qt::green));
  // The tests index this list by channel, so the buttons must be children of the view in channel
  // order.
  const QList<QPushButton*> buttons = view.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 16);
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(view.channels()[c].name, QStringLiteral("Channel %1").arg(c + 1));
    EXPECT_EQ(view.channels()[c].color, colors[c]);
    EXPECT_EQ(view.channels()[c].swatch.size(), QSize(12, 12));
    // All 16 buttons exist from the start; those of channels not in use are just hidden.
    EXPECT_EQ(buttons[c]->isHidden(), c >= 4);
    EXPECT_EQ(buttons[c]->isChecked(), c == 0);
    // The buttons are stacked in steps of 20 px from row 2, so the one of index 3 starts at row
    // 62.
    EXPECT_EQ(buttons[c]->geometry(), QRect(0, 2 + 20 * c, 20, 20));
  }
  EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Channel 1 100/XDiv  1/YDiv"));
  view.setXScale(1, 2.5);
  view.setYScale(1, 1234567.0);
  // The scales are written with six significant digits, so 1234567 becomes 1.23457e+06.
  EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Channel 2 2.5/XDiv  1.23457e+06/YDiv"));
}

TEST(ScopeViewTest, NumberOfChannelsIsClampedAndDropsTraces) {
  // Pairs of the number asked for and the number expected, limited to 0 to 16. Index 1 is the
  // current channel and holds a point, so with a count of 1 or 0 it loses both.
  const int cases[][2] = {{20, 16}, {-3, 0}, {2, 2}, {1, 1}};
  for (const auto& c : cases) {
    View view;
    view.setCurrentChannel(1);
    view.addPoint(1, 0, 1);
    view.setNumChannels(c[0]);
    EXPECT_EQ(view.numChannels(), c[1]) << c[0];
    EXPECT_EQ(view.channels()[1].points.size(), c[1] > 1 ? 1 : 0) << c[0];
    EXPECT_EQ(view.currentChannel(), c[1] > 1 ? 1 : -1) << c[0];
    const QList<QPushButton*> buttons = view.findChildren<QPushButton*>();
    EXPECT_EQ(buttons[15]->isHidden(), c[1] < 16) << c[0];
  }
}

TEST(ScopeViewTest, EdgeTriggersRestartTheTrace) {
  struct Case {
    Trigger_t trigger;
    double first;
    double second;
    bool triggers;
  };
  // The trigger level is 0 here. A rising edge goes from below the level to the level or above, so
  // -1 to 0 triggers and 0 to 0 does not. A falling edge goes from the level or above to below it,
  // so 0 to -1 triggers and 1 to 0 does not. A step to NaN is no edge.
  const Case cases[] = {
      {tyk::qt::scope::TriggerRisingEdge, -1, 1, true},
      {tyk::qt::scope::TriggerRisingEdge, -1, 0, true},
      {tyk::qt::scope::TriggerRisingEdge, 0, 0, false},
      {tyk::qt::scope::TriggerRisingEdge, 1, 2, false},
      {tyk::qt::scope::TriggerFallingEdge, 1, -0.5, true},
      {tyk::qt::scope::TriggerFallingEdge, 0, -1, true},
      {tyk::qt::scope::TriggerFallingEdge, 1, 0, false},
      {tyk::qt::scope::TriggerFallingEdge, 1, 0.5, false},
      {tyk::qt::scope::TriggerRisingEdge, -1, kNaN, false},
  };
  for (const Case& c : cases) {
    View view;
    view.setTrigger(0, c.trigger);
    // This sample shows what a trigger removes: after an edge only the sample at time 2 is left,
    // otherwise all three stay.
    view.addPoint(0, 0, 5);
    view.addPoint(0, 1, c.first);
    view.addPoint(0, 2, c.second);
    const QVector<QPointF>& points = view.channels()[0].points;
    ASSERT_EQ(points.size(), c.triggers ? 1 : 3) << c.trigger << ' ' << c.first << ' ' << c.second;
    EXPECT_EQ(points.first().x(), c.triggers ? 2.0 : 0.0);
  }
}

TEST(ScopeViewTest, EdgeTriggeredTraceStopsAtTenThousandButSeesTheNextEdge) {
  View view;
  view.setTrigger(0, tyk::qt::scope::TriggerRisingEdge);
  view.setTriggerPosition(0, 0.5);
  // More samples than a triggered trace may hold, all below the level of 0.5, so no edge restarts
  // it and the surplus is dropped.
  for (int i = 0; i < 10005; ++i) {
    view.addPoint(0, i, 0);
  }
  EXPECT_EQ(view.channels()[0].points.size(), View::MaxTriggeredSamples);
  // A full trace must still compare new samples with the level: the step from 0 to 1 crosses 0.5
  // and starts a new trace with this sample.
  view.addPoint(0, 20000, 1);
  ASSERT_EQ(view.channels()[0].points.size(), 1);
  EXPECT_EQ(view.channels()[0].points[0], QPointF(20000, 1));
}

TEST(ScopeViewTest, FollowersRestartWithTheirSourceAndAreBounded) {
  View view;
  view.setTrigger(0, tyk::qt::scope::TriggerRisingEdge);
  // Trigger_t(n) makes channel n the source. Channel 1 follows 0 and channel 2 follows 1, so
  // channel 2 is triggered through the chain.
  view.setTrigger(1, Trigger_t(0));
  view.setTrigger(2, Trigger_t(1));
  EXPECT_TRUE(view.channels()[2].triggered);
  for (int i = 0; i < 10010; ++i) {
    view.addPoint(1, i, 0);
    view.addPoint(2, i, 0);
  }
  // The source never triggers; its followers stop growing like it.
  EXPECT_EQ(view.channels()[1].points.size(), View::MaxTriggeredSamples);
  EXPECT_EQ(view.channels()[2].points.size(), View::MaxTriggeredSamples);
  // The step from -1 to 1 is a rising edge on channel 0. It clears both followers along the chain,
  // while the source keeps the sample that triggered.
  view.addPoint(0, 0, -1);
  view.addPoint(0, 1, 1);
  EXPECT_EQ(view.channels()[0].points.size(), 1);
  EXPECT_TRUE(view.channels()[1].points.isEmpty());
  EXPECT_TRUE(view.channels()[2].points.isEmpty());

  // Rewiring takes the channel out of its old source's followers; a free source frees them.
  view.setTrigger(2, tyk::qt::scope::TriggerOff);
  EXPECT_FALSE(view.channels()[2].triggered);
  // The cast only provides the key type of the set; nothing is changed through the pointer.
  EXPECT_EQ(view.channels()[1].followers.count(const_cast<Channel*>(&view.channels()[2])), 0u);
  view.setTrigger(0, tyk::qt::scope::TriggerOff);
  EXPECT_FALSE(view.channels()[1].triggered);
  // Self-following and cycles end.
  view.setTrigger(3, Trigger_t(3));
  // Channel 2 now follows 3, and the next line asks for 3 to follow 2, which would close a ring.
  // Passing the trigger state along must still come to an end. With the edge trigger set
  // afterwards, channel 3 is a source again and channel 2 follows it.
  view.setTrigger(2, Trigger_t(3));
  view.setTrigger(3, Trigger_t(2));
  view.setTrigger(3, tyk::qt::scope::TriggerRisingEdge);
  EXPECT_TRUE(view.channels()[2].triggered);
  // Out-of-range trigger values keep the old one.
  view.setTrigger(3, Trigger_t(19));
  view.setTrigger(3, Trigger_t(-1));
  EXPECT_EQ(view.channels()[3].trigger, tyk::qt::scope::TriggerRisingEdge);
}

TEST(ScopeViewTest, FreeTraceRestartsOnAStepBackAndIgnoresBadSamples) {
  View view;
  view.addPoint(0, 10, 1);
  view.addPoint(0, 20, 2);
  // Time 5 lies before the last time 20, so the trace starts again and keeps just this sample.
  view.addPoint(0, 5, 3);
  ASSERT_EQ(view.channels()[0].points.size(), 1);
  EXPECT_EQ(view.channels()[0].points[0], QPointF(5, 3));
  // A sample whose time is NaN or infinite is dropped. That differs from a NaN value at a valid
  // time, which is stored.
  view.addPoint(0, kNaN, 4);
  view.addPoint(0, kInf, 4);
  view.addPoint(4, 30, 4); // not in use
  EXPECT_EQ(view.channels()[0].points.size(), 1);
  EXPECT_TRUE(view.channels()[4].points.isEmpty());
  EXPECT_EQ(view.channels()[4].lastValue, 0.0);
  // A disabled channel still records.
  view.setChannelEnabled(0, false);
  view.addPoint(0, 30, 4);
  EXPECT_EQ(view.channels()[0].points.size(), 2);
}

TEST(ScopeViewTest, SettersEmitNothingAndBadScalesKeepTheOldOne) {
  View view;
  ViewSpies spies(view);
  // Set before the scale on purpose: an accepted setYScale() puts the offset back to 0, so the 2.5
  // is gone below.
  view.setYOffset(0, 2.5);
  view.setYScale(0, 0.5);
  EXPECT_EQ(view.channels()[0].yOffset, 0.0);
  EXPECT_EQ(view.channels()[0].yScale, 0.5);
  view.setXScale(0, 20);
  view.setTrigger(0, tyk::qt::scope::TriggerFallingEdge);
  view.setTriggerPosition(0, 1.5);
  view.setChannelEnabled(1, false);
  // The number is read as 0xRRGGBB, giving red 0x12, green 0x34 and blue 0x56.
  view.setColor(2, quint32(0x123456));
  view.setColor(3, QColor(Qt::gray));
  view.setInterpolationMethod(0, tyk::qt::scope::InterpolationLinear);
  view.setCurrentChannel(1);
  EXPECT_EQ(spies.total(), 0);
  EXPECT_EQ(view.channels()[2].color, QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(view.channels()[2].swatch.toImage().pixel(5, 5), QColor(0x12, 0x34, 0x56).rgb());

  for (double bad : {0.0, -1.0, kNaN, kInf, -kInf}) {
    view.setXScale(0, bad);
    view.setYScale(0, bad);
    // 0 and -1 are refused as scales but are valid offsets and levels, so only the non-finite
    // values are tried on those two setters.
    if (!std::isfinite(bad)) {
      view.setYOffset(0, bad);
      view.setTriggerPosition(0, bad);
    }
  }
  view.setYOffset(0, 3.0);
  // A refused scale must leave the offset alone as well: the 3.0 stays, although an accepted scale
  // would reset it.
  view.setYScale(0, kNaN);
  EXPECT_EQ(view.channels()[0].xScale, 20.0);
  EXPECT_EQ(view.channels()[0].yScale, 0.5);
  EXPECT_EQ(view.channels()[0].yOffset, 3.0);
  EXPECT_EQ(view.channels()[0].triggerPosition, 1.5);
}

TEST(ScopeViewTest, DisablingTheCurrentChannelAndButtonClicks) {
  View view;
  view.show();
  // Disabling the current channel leaves none current, which is index -1, and its button can no
  // longer be clicked.
  view.setChannelEnabled(0, false);
  EXPECT_EQ(view.currentChannel(), -1);
  const QList<QPushButton*> buttons = view.findChildren<QPushButton*>();
  EXPECT_FALSE(buttons[0]->isEnabled());
  QTest::mouseClick(buttons[2], Qt::LeftButton);
  EXPECT_EQ(view.currentChannel(), 2);
  EXPECT_TRUE(buttons[2]->isChecked());
  // With no current channel, button 2 must lose its check mark too.
  view.setCurrentChannel(-1);
  for (QPushButton* button : buttons) {
    EXPECT_FALSE(button->isChecked());
  }
}

#ifdef QT_NO_DEBUG
// With QT_NO_DEBUG a bad index is ignored without a signal; otherwise an assertion ends the
// program, which the death test in the other branch expects.
TEST(ScopeViewTest, BadChannelIndexIsIgnored) {
  View view;
  ViewSpies spies(view);
  for (int bad : {-1, 16, 1000}) {
    view.addPoint(bad, 0, 1);
    view.setXScale(bad, 5);
    view.setTrigger(bad, tyk::qt::scope::TriggerRisingEdge);
    view.setColor(bad, QColor(Qt::blue));
    view.on_enable_channel(bad);
  }
  // The refused index leaves the default channel 0 current.
  view.setCurrentChannel(16);
  EXPECT_EQ(view.currentChannel(), 0);
  EXPECT_EQ(spies.total(), 0);
}
#else
TEST(ScopeViewDeathTest, BadChannelIndexAsserts) {
  // The patterns quote the text of the assertions, so rewording those breaks this test. The view
  // is made inside the statement because that runs in a child process.
  EXPECT_DEATH({ View().setXScale(16, 5); }, "_data.size\\(\\) > channel");
  EXPECT_DEATH({ View().setXScale(-1, 5); }, "0 <= channel");
}
#endif

TEST(ScopeViewTest, GridTraceAndTheFlatLineToTheZeroRow) {
  View view;
  view.resize(kSmall);
  view.setCurrentChannel(-1);
  view.addPoint(0, 0, 1);
  view.addPoint(0, 500, 1);
  view.redraw();
  // The pixel positions below are worked out from this rectangle, so the test stops here if it
  // differs.
  ASSERT_EQ(view.plotRect(), QRect(27, 2, 500, 240));
  const QImage image = grab(view);
  const QColor red(Qt::red);
  const QColor grid = view.palette().color(QPalette::Dark);
  // Row of 1: 121 - 24 = 97, from x 27 to 27 + 250, then down to the zero row and right.
  EXPECT_TRUE(isColor(image, 150, 97, red));
  EXPECT_FALSE(isColor(image, 150, 96, red));
  EXPECT_TRUE(isColor(image, 277, 110, red));
  EXPECT_TRUE(isColor(image, 400, kCentre, red));
  EXPECT_FALSE(isColor(image, 278, 110, red));
  // Grid columns at 27 + 50 (i + 1), rows at 241 - 24 (i + 1), the outline, the black plot.
  EXPECT_TRUE(isColor(image, 77, 50, grid));
  EXPECT_TRUE(isColor(image, 60, 241 - 24, grid));
  EXPECT_TRUE(isColor(image, 60, 2, grid));
  EXPECT_TRUE(isColor(image, 60, 30, Qt::black));

  // save() does not create directories, so the folder must exist first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(image.save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/scope_view.png")));
}

/// The rows of the plot that hold pixels of the colour, as (first, last); (-1, -1) for none.
std::pair<int, int> rowsOfColour(View& view, const QColor& colour) {
  const QImage image = grab(view);
  const QRect plot = view.plotRect();
  int first = -1;
  int last = -1;
  for (int y = plot.top(); y <= plot.bottom(); ++y) {
    // The border columns are left out, so a colour found only there does not count.
    for (int x = plot.left() + 1; x < plot.right(); ++x) {
      if (isColor(image, x, y, colour)) {
        // first is set once while last moves on with each matching row, so the result spans any
        // gaps in between.
        first = first < 0 ? y : first;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

/// One period of a triangle from 0 up to 50 and back in 1000 ms, a sample every 10 ms.
void addTriangle(View& view, int channel) {
  for (int t = 0; t < 1000; t += 10) {
    // Rises by 1 per sample to 50 at time 500, then falls to 1 at time 990, the last sample.
    view.addPoint(channel, t, t < 500 ? t / 10.0 : (1000 - t) / 10.0);
  }
}

// A trace of 0 to 50 at the fixed 1/Div lies on the top edge; with the automatic scale the view
// picks 20/Div (50 is 2.5 divisions above the zero row), the whole triangle is inside the plot and
// above the zero row, and the caption says the scale is automatic.
TEST(ScopeViewTest, TheAutomaticScaleShowsATriangleWhole) {
  View view;
  view.resize(kSmall);
  view.setCurrentChannel(-1);
  addTriangle(view, 0);
  view.redraw();
  // At 24 px per unit the peak of 50 would be 1200 px above the centre row, so the trace is held
  // on the top row.
  EXPECT_EQ(rowsOfColour(view, Qt::red).first, view.plotRect().top()) << "pinned to the edge at 1/Div";

  // Switching it on fits the scale at once; the new value is read without another redraw().
  view.setAutoScale(0, true);
  EXPECT_TRUE(view.autoScale(0));
  EXPECT_DOUBLE_EQ(view.channels()[0].yScale, 20.0);
  const std::pair<int, int> rows = rowsOfColour(view, Qt::red);
  // 240 px for 200 units: the peak of 50 sits 60 px above the centre row.
  EXPECT_EQ(rows.first, kCentre - 60);
  EXPECT_EQ(rows.second, kCentre);
  EXPECT_EQ(QStringLiteral("Channel 1: 100 ms/Div, 20/Div (automatic)"), view.scaleText());
  EXPECT_EQ(view.findChildren<QPushButton*>()[0]->toolTip(), QStringLiteral("Channel 1 100/XDiv  20/YDiv"));
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(grab(view).save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/scope_view_automatic.png")));

  // The scale follows the samples the plot shows, from the 1, 2, 5 steps, with the offset.
  const struct {
    double peak;
    double offset;
    double scale;
  } cases[] = {{50, 0, 20},     {-50, 0, 20},  {4.5, 0, 1},   {4.6, 0, 2},
               {0.03, 0, 0.01}, {2e6, 0, 5e5}, {50, -40, 10}, {45, -40, 10}};
  // The plot has 5 divisions on each side of the centre row, and the scale is the smallest step
  // that keeps the largest distance from that row within about 4.5 of them: 4.5 fits at 1, 4.6
  // needs 2. The offset is added first. With an offset of -40 the samples 0 and 50 lie at -40 and
  // 10, so the 40 decides and gives 10.
  for (const auto& c : cases) {
    View fitted;
    fitted.resize(kSmall);
    fitted.setAutoScale(0, true);
    fitted.setYOffset(0, c.offset);
    fitted.addPoint(0, 0, 0);
    fitted.addPoint(0, 100, c.peak);
    fitted.redraw();
    // The tolerance is relative because the expected scales range from 0.01 to 500000.
    EXPECT_NEAR(fitted.channels()[0].yScale, c.scale, c.scale * 1e-9) << c.peak << " offset " << c.offset;
    EXPECT_DOUBLE_EQ(fitted.channels()[0].yOffset, c.offset) << "the offset stays the user's";
  }

  // Turned off, the channel keeps the scale found last; a fixed scale set ends it as well.
  view.setAutoScale(0, false);
  EXPECT_DOUBLE_EQ(view.channels()[0].yScale, 20.0);
  view.setAutoScale(0, true);
  view.setYScale(0, 0.5);
  EXPECT_FALSE(view.autoScale(0));
  EXPECT_DOUBLE_EQ(view.channels()[0].yScale, 0.5);

  // Without samples, or with only zeros, the scale stays.
  View empty;
  empty.setAutoScale(0, true);
  empty.addPoint(0, 0, 0);
  empty.redraw();
  EXPECT_DOUBLE_EQ(empty.channels()[0].yScale, 1.0);
}

// Only the samples still in the window count: an old large value that scrolled out no longer
// holds the scale up.
TEST(ScopeViewTest, TheAutomaticScaleFollowsTheSamplesInTheWindow) {
  View view;
  view.resize(kSmall);
  view.setAutoScale(0, true);
  // At 100 ms/Div the plot spans 1000 ms, so with the newest sample at 3000 this one is far
  // outside. If it still counted, the scale would be 100; the value 3 alone gives 1.
  view.addPoint(0, 0, 400);
  for (int t = 10; t <= 3000; t += 10) {
    view.addPoint(0, t, 3);
  }
  view.redraw();
  EXPECT_DOUBLE_EQ(view.channels()[0].yScale, 1.0);
}

// Clear, in the context menu, takes every trace away; the settings stay.
TEST(ScopeViewTest, ClearRemovesTheTraces) {
  View view;
  view.resize(kSmall);
  view.show();
  view.setCurrentChannel(-1);
  view.setAutoScale(1, true);
  addTriangle(view, 0);
  addTriangle(view, 1);
  view.redraw();
  // Makes sure the trace was visible before, or finding no red afterwards would prove nothing.
  ASSERT_NE(rowsOfColour(view, Qt::red).first, -1);
  ASSERT_TRUE(tyk::qt::scope::tests::withContextMenu(view, QPoint(200, 100), [](QMenu* menu) {
    tyk::qt::scope::tests::findAction(menu, {QStringLiteral("Clear")})->trigger();
  }));
  EXPECT_TRUE(view.channels()[0].points.isEmpty());
  EXPECT_TRUE(view.channels()[1].points.isEmpty());
  EXPECT_TRUE(view.autoScale(1));
  // The test calls no redraw() after the menu entry, so Clear itself has to bring the picture up
  // to date.
  EXPECT_EQ(rowsOfColour(view, Qt::red).first, -1) << "nothing drawn";
}

TEST(ScopeViewTest, TheCaptionBelowThePlotGivesTheScaleOfTheCurrentChannel) {
  View view;
  view.resize(kSmall);
  view.redraw();
  EXPECT_EQ(QStringLiteral("Channel 1: 100 ms/Div, 1/Div"), view.scaleText()) << "the defaults";
  // Pixels of the colour's hue below the plot (the text is smoothed, so few are the pure colour).
  const auto captionPixels = [&](const QColor& colour) {
    const QImage image = grab(view);
    int n = 0;
    for (int y = view.plotRect().bottom() + 1; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor seen = image.pixelColor(x, y);
        // The condition adds 0 or 1. The limits on brightness and saturation rule out the
        // background and grey pixels, and the hue must lie within 15 degrees of the colour's.
        n += seen.value() > 80 && seen.saturation() > 80 && std::abs(seen.hue() - colour.hue()) < 15;
      }
    }
    return n;
  };
  EXPECT_GT(captionPixels(Qt::red), 20) << "written in the channel's colour below the plot";

  view.setXScale(1, 20);
  view.setYScale(1, 0.5);
  view.setCurrentChannel(1);
  view.redraw();
  EXPECT_EQ(QStringLiteral("Channel 2: 20 ms/Div, 0.5/Div"), view.scaleText());
  EXPECT_GT(captionPixels(Qt::green), 20);
  // No red may be left, which shows that the caption of channel 1 was replaced and not drawn over.
  EXPECT_EQ(0, captionPixels(Qt::red));

  view.setCurrentChannel(-1);
  EXPECT_EQ(QStringLiteral("Channel 1: 100 ms/Div, 1/Div"), view.scaleText()) << "none current: the first";
  view.setNumChannels(0);
  EXPECT_EQ(QString(), view.scaleText());
}

TEST(ScopeViewTest, NonFiniteValuesClampOrBreakTheTrace) {
  View view;
  view.resize(kSmall);
  view.setCurrentChannel(-1);
  view.setNumChannels(3);
  view.addPoint(0, 0, kInf);
  view.addPoint(0, 100, kInf);
  view.addPoint(1, 0, -kInf);
  view.addPoint(1, 100, -kInf);
  view.addPoint(2, 0, 1);
  view.addPoint(2, 100, kNaN);
  view.addPoint(2, 200, 1);
  view.addPoint(2, 400, 1);
  view.redraw();
  const QImage image = grab(view);
  // Infinite values are drawn on the border rows: plus infinity on the top row 2, minus infinity
  // on the bottom row 241.
  EXPECT_TRUE(isColor(image, 60, 2, Qt::red));
  EXPECT_TRUE(isColor(image, 60, 241, Qt::green));
  // The NaN sample leaves a gap between x 27 and 127; the trace goes on from 127 to 227.
  EXPECT_FALSE(isColor(image, 60, 97, Qt::blue));
  EXPECT_FALSE(isColor(image, 100, 97, Qt::blue));
  EXPECT_TRUE(isColor(image, 180, 97, Qt::blue));
}

TEST(ScopeViewTest, FreeTraceScrollsRightAligned) {
  View view;
  view.resize(kSmall);
  view.setCurrentChannel(-1);
  for (int t = 0; t <= 1500; t += 10) {
    view.addPoint(0, t, t >= 1400 ? 2 : 1);
  }
  view.redraw();
  const QVector<QPointF>& points = view.channels()[0].points;
  // The plot shows 10 divisions of 100 ms, so redraw() drops everything older than 1500 - 1000 =
  // 500.
  EXPECT_EQ(points.first().x(), 500.0);
  EXPECT_EQ(points.last().x(), 1500.0);
  const QImage image = grab(view);
  // Newest samples (value 2, row 73) at the right edge, the oldest at the left.
  EXPECT_TRUE(isColor(image, 520, 73, Qt::red));
  // Column 40 is 13 px from the left edge, or 26 ms, which is time 526, where the value was still
  // 1. Column 520 stands for time 1486, after the step to 2.
  EXPECT_TRUE(isColor(image, 40, 97, Qt::red));
  EXPECT_FALSE(isColor(image, 40, 73, Qt::red));

  // A triggered trace is never trimmed: drawn from the left, it stops at the right edge.
  View triggered;
  triggered.setTrigger(0, tyk::qt::scope::TriggerRisingEdge);
  for (int t = 0; t <= 1500; t += 10) {
    triggered.addPoint(0, t, 1);
  }
  triggered.redraw();
  // Times 0 to 1500 in steps of 10 make 151 samples. The values never rise from below 0, so no
  // edge restarts the trace.
  EXPECT_EQ(triggered.channels()[0].points.size(), 151);
}

// A hidden channel keeps receiving samples; every redraw trims it like a drawn one, so its samples
// stay bounded however long the run goes.
TEST(ScopeViewTest, HiddenFreeTracesAreTrimmedToTheWindowToo) {
  View view;
  view.resize(kSmall);
  view.setChannelEnabled(1, false);
  for (int t = 0; t <= 1500; t += 10) {
    view.addPoint(0, t, 1);
    view.addPoint(1, t, 1);
  }
  view.redraw();
  for (int c : {0, 1}) {
    const QVector<QPointF>& points = view.channels()[c].points;
    EXPECT_EQ(points.first().x(), 500.0) << c;
    EXPECT_EQ(points.last().x(), 1500.0) << c;
  }
  // Enabled again, it shows the same window as the channel that was drawn all along.
  view.setChannelEnabled(1, true);
  // The stored points are compared with no redraw() after enabling, so the hidden channel must
  // already have been trimmed to the same window.
  EXPECT_EQ(view.channels()[1].points, view.channels()[0].points);
}

TEST(ScopeViewTest, OneSpanPerColumnMatchesSegmentDrawing) {
  View view;
  view.resize(640, 480);
  view.setCurrentChannel(-1);
  view.setNumChannels(1);
  // A fixed seed repeats the same noise on each run, so a failing column can be reproduced.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> noise(-0.3, 0.3);
  QVector<QPointF> samples;
  for (int i = 0; i < 10000; ++i) {
    // A slow sine with noise puts about 17 samples in each of the 602 columns. Each 997th sample
    // has 7 added; the one at i = 0 lies above the 5 units the plot shows, so clamping at the edge
    // is compared as well.
    const QPointF p(i * 0.1, 3 * std::sin(i * 0.002) + noise(random) + (i % 997 == 0 ? 7 : 0));
    samples.append(p);
    view.addPoint(0, p.x(), p.y());
  }
  view.redraw();
  const QImage drawn = grab(view);

  // The plain drawing: one line per pair of samples, with the same mapping.
  const QRect plot(27, 2, 640 - 38, 480 - 14);
  // 1000 ms fit across and 10 units fit down at the default scales, giving 0.602 px per ms and
  // 46.6 px per unit.
  const double xpp = plot.width() / 1000.0;
  const double ypp = plot.height() / 10.0;
  const auto row = [&](double v) {
    // Values beyond the plot are held on its border rows.
    return std::max(plot.top(), std::min(plot.bottom(), int(plot.center().y() - v * ypp)));
  };
  QImage plain(drawn.size(), QImage::Format_RGB32);
  plain.fill(Qt::black);
  {
    QPainter painter(&plain);
    painter.setPen(QPen(Qt::red, 1));
    QPoint previous;
    for (int i = 0; i < samples.size(); ++i) {
      const QPoint p(int(plot.left() + samples[i].x() * xpp), row(samples[i].y()));
      if (i > 0) {
        painter.drawLine(previous, p);
      }
      previous = p;
    }
    // The view ends a trace with a line down to the zero row, so the plain drawing needs one too.
    painter.drawLine(previous, QPoint(previous.x(), row(0)));
  }
  const QRgb red = QColor(Qt::red).rgb();
  int columns = 0;
  for (int x = plot.left(); x < plot.left() + plot.width(); ++x) {
    // The first and last red row of the column, or -1 for none; index 0 is the view's picture and
    // 1 the plain drawing.
    int lo[2] = {-1, -1}, hi[2] = {-1, -1};
    const QImage* images[2] = {&drawn, &plain};
    for (int k = 0; k < 2; ++k) {
      // Within the plot: the scale caption below it is drawn in the channel's colour too.
      for (int y = 0; y <= plot.bottom(); ++y) {
        if (images[k]->pixel(x, y) == red) {
          if (lo[k] < 0) {
            lo[k] = y;
          }
          hi[k] = y;
        }
      }
    }
    // A column has to be red in both pictures or in neither; where it is, the two ends may differ
    // by one pixel.
    ASSERT_EQ(lo[0] < 0, lo[1] < 0) << "column " << x;
    if (lo[0] >= 0) {
      ++columns;
      EXPECT_LE(std::abs(lo[0] - lo[1]), 1) << "column " << x;
      EXPECT_LE(std::abs(hi[0] - hi[1]), 1) << "column " << x;
    }
  }
  // Two empty pictures would pass the loop, so nearly all of the 602 columns must have been
  // compared.
  EXPECT_GT(columns, 590);
}

TEST(ScopeViewTest, MarkerDragsMoveOffsetAndLevel) {
  View view;
  view.resize(kSmall);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, 5000));
  ViewSpies spies(view);
  // The move event is built by hand so that it names the left button as held, as in a real drag
  // between press and release.
  const auto drag = [&](QPoint from, QPoint to) {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
  };
  // Zero marker: tip at (27, 121), pointing right.
  drag(QPoint(24, kCentre), QPoint(24, kCentre - 24));
  ASSERT_EQ(spies.yOffset.count(), 1);
  // 24 px up at 24 px per unit is an offset of +1, reported once for the whole drag.
  EXPECT_DOUBLE_EQ(spies.yOffset.at(0).at(1).toDouble(), 1.0);
  EXPECT_DOUBLE_EQ(view.channels()[0].yOffset, 1.0);
  EXPECT_EQ(view.channels()[0].zeroMarkerShape.boundingRect().center().y(), kCentre - 24);

  // Trigger marker at the right edge, on the row of the level.
  view.setTrigger(0, tyk::qt::scope::TriggerRisingEdge);
  // The level is still 0, and the offset of 1 has moved the row of 0 up by 24 px.
  const int levelRow = kCentre - 24;
  drag(QPoint(530, levelRow), QPoint(530, levelRow + 48));
  ASSERT_EQ(spies.triggerPosition.count(), 1);
  // 48 px down at 24 px per unit takes the level from 0 to -2.
  EXPECT_DOUBLE_EQ(spies.triggerPosition.at(0).at(1).toDouble(), -2.0);
  EXPECT_EQ(spies.yOffset.count(), 1);

  // A press elsewhere drags nothing; moves near the plot's top edge are ignored.
  drag(QPoint(300, 100), QPoint(300, 50));
  // The press does take hold of the zero marker, but the move to row 5 is too close to the top to
  // change the offset.
  drag(QPoint(24, view.channels()[0].zeroMarkerShape.boundingRect().center().y()), QPoint(24, 5));
  // Still just the one offset and the one level change from the first two drags.
  EXPECT_EQ(spies.total(), 2);
}

TEST(ScopeViewTest, CopyAsDataKeepsPairsUnderTheirHeaders) {
  const QLocale saved;
  // The copied numbers follow the system's locale and not the default one set here, and copying
  // must leave that default as it was.
  QLocale::setDefault(QLocale(QLocale::German));
  View view;
  view.setNumChannels(3);
  view.setChannelEnabled(1, false);
  view.setXAxisTitle(QStringLiteral("t"));
  for (int i = 0; i < 5; ++i) {
    // Channel 1 gets 3 samples and channel 3 gets 5, so that the copied columns differ in length.
    if (i < 3) {
      view.addPoint(0, 10 + i, i * 0.5);
    }
    view.addPoint(2, 100 + 2 * i, -i);
  }
  // This text shows whether the clipboard gets written.
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  view.on_copy_data();
  EXPECT_EQ(QLocale().language(), QLocale::German);
  QLocale::setDefault(saved);

  const QLocale system = QLocale::system();
  const auto n = [&](double v) { return system.toString(v, 'f', 12); };
  const QString text = QApplication::clipboard()->text();
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 6) << text.toStdString();
  // Each enabled channel has a time column and a value column; the disabled channel 2 is left out.
  EXPECT_EQ(lines[0], QStringLiteral("t\tChannel 1\tt\tChannel 3\t"));
  // Times count from the channel's own first sample, so 10 and 100 both become 0.
  EXPECT_EQ(lines[1], n(0) + "\t" + n(0) + "\t" + n(0) + "\t" + n(0) + "\t");
  EXPECT_EQ(lines[3], n(2) + "\t" + n(1) + "\t" + n(4) + "\t" + n(-2) + "\t");
  // Channel 1 has no fourth sample. Its two cells stay empty but keep their tabs, so the pair of
  // channel 3, time 106 - 100 = 6 and value -3, stays under its own headers.
  EXPECT_EQ(lines[4], "\t\t" + n(6) + "\t" + n(-3) + "\t");
  EXPECT_EQ(lines[5], QString());

  // Read back as a spreadsheet would: Python's tab-separated csv dialect.
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  // This part is skipped on a machine without python3.
  if (!python.isEmpty()) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("data.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out buffered data, which Python needs to find when it opens the file.
    file.close();
    QProcess process;
    process.start(
        python, {QStringLiteral("-c"),
                 QStringLiteral("import csv,sys\n"
                                "rows=list(csv.reader(open(sys.argv[1],newline=''),dialect='excel-tab'))\n"
                                "print(len(rows));print(rows[4][0]==''and rows[4][1]=='');print(rows[4][2]);"
                                "print(rows[0][3])"),
                 file.fileName()});
    ASSERT_TRUE(process.waitForFinished(10000));
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    ASSERT_GE(out.size(), 4);
    EXPECT_EQ(out[0], QStringLiteral("5"));
    EXPECT_EQ(out[1], QStringLiteral("True"));
    EXPECT_EQ(out[2], n(6));
    EXPECT_EQ(out[3], QStringLiteral("Channel 3"));
  }

  // Equal lengths end with an empty line; an empty enabled channel copies nothing.
  View equal;
  equal.setNumChannels(1);
  equal.addPoint(0, 0, 1);
  equal.on_copy_data();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("Time [s]\tChannel 1\t\n") + n(0) + "\t" + n(1) + "\t\n\n");
  View empty;
  empty.addPoint(0, 0, 1);
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  empty.on_copy_data();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST(ScopeViewTest, CopyAsImageAddsALegendRowPerEnabledChannel) {
  View view;
  view.resize(400, 300);
  view.setChannelEnabled(1, false);
  view.on_copy_image();
  const QImage copied = QApplication::clipboard()->image();
  // The legend adds a row of 14 px for each of the 3 enabled channels: 300 + 42 = 342.
  EXPECT_EQ(copied.size(), QSize(400, 300 + 3 * 14));
  // Swatches of channels 1, 3 and 4 in the legend.
  EXPECT_EQ(copied.pixel(5, 300 + 5), QColor(Qt::red).rgb());
  // The disabled channel 2 leaves no gap: the second legend row already belongs to channel 3,
  // which is blue.
  EXPECT_EQ(copied.pixel(5, 300 + 14 + 5), QColor(Qt::blue).rgb());
  EXPECT_EQ(copied.pixel(5, 300 + 28 + 5), QColor(Qt::cyan).rgb());

  View none;
  none.setNumChannels(0);
  QApplication::clipboard()->setText(QStringLiteral("untouched"));
  none.on_copy_image();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

// A language change renames the channels and the time axis that kept their default texts; a name
// the program gave stays.
TEST(ScopeViewLanguageTest, DefaultNamesFollowTheLanguageAndGivenNamesStay) {
  View view;
  // A name set by the program, which both language changes below must leave alone.
  view.setChannelName(1, QStringLiteral("speed"));
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/tyk_qt_scope_de.qm")));
  QCoreApplication::installTranslator(&german);
  // Installing a translator only posts the LanguageChange to top-level widgets, so it is delivered
  // here before the texts are read.
  QCoreApplication::sendPostedEvents(&view, QEvent::LanguageChange);
  EXPECT_EQ(QStringLiteral("Kanal 1"), view.channels()[0].name);
  EXPECT_EQ(QStringLiteral("speed"), view.channels()[1].name);
  EXPECT_EQ(QStringLiteral("Zeit [s]"), view.xAxisTitle());
  // Removing the translator must bring the English defaults back, and it keeps German from
  // reaching the tests that run later.
  QCoreApplication::removeTranslator(&german);
  QCoreApplication::sendPostedEvents(&view, QEvent::LanguageChange);
  EXPECT_EQ(QStringLiteral("Channel 1"), view.channels()[0].name);
  EXPECT_EQ(QStringLiteral("speed"), view.channels()[1].name);
  EXPECT_EQ(QStringLiteral("Time [s]"), view.xAxisTitle());
}

} // namespace
