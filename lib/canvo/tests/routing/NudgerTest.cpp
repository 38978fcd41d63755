// Nudging: segments of different lines on one line are spread by the nudging distance, or evenly
// over a narrower channel, and ends never move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvo/routing/Nudger.h"
#include "canvo/routing/Router.h"
#include "RouteProperties.h"
#include "SceneFile.h"

using namespace canvo::routing;
using namespace canvo::routing::testing;

namespace {
ConnEnd out(double x, double y) { return ConnEnd(Point(x, y), ConnDirRight); }
ConnEnd in(double x, double y) { return ConnEnd(Point(x, y), ConnDirLeft); }

// The x of each route's first vertical segment.
std::vector<double> verticalsOf(const std::vector<ConnRef*>& lines) {
  std::vector<double> xs;
  for (ConnRef* c : lines) {
    const auto& ps = c->displayRoute().ps;
    for (std::size_t i = 1; i < ps.size(); ++i) {
      if (ps[i - 1].x == ps[i].x) {
        xs.push_back(ps[i].x);
        break;
      }
    }
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}
} // namespace

TEST(NudgerTest, FanOutVerticalsAreTheNudgingDistanceApart) {
  Router router(OrthogonalRouting);
  router.setRoutingParameter(shapeBufferDistance, 4);
  router.setRoutingParameter(idealNudgingDistance, 12);
  router.setRoutingOption(nudgeOrthogonalSegmentsConnectedToShapes, true);
  router.addShape(Rectangle(Point(-31, -22), Point(31, 18)));
  std::vector<ConnRef*> lines;
  std::vector<RoutedLine> routed;
  for (int i = 0; i < 4; ++i) {
    lines.push_back(router.addConnector(out(26, 0), in(300, 100 + 40.0 * i)));
  }
  router.processTransaction();
  const std::vector<double> xs = verticalsOf(lines);
  ASSERT_EQ(xs.size(), 4u);
  for (std::size_t i = 1; i < xs.size(); ++i) {
    EXPECT_DOUBLE_EQ(xs[i] - xs[i - 1], 12.0);
  }
  EXPECT_GE(xs.front(), 35.0) << "a vertical came closer than the buffer to the block";
  for (ConnRef* c : lines) {
    routed.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
    EXPECT_EQ(c->displayRoute().ps.front(), Point(26, 0));
  }
  EXPECT_EQ(overlapFault(routed), "");
}

TEST(NudgerTest, NarrowChannelSpreadsEvenly) {
  // Five lines through gaps 10 high in two walls: 12 apart would not fit.
  Router router(OrthogonalRouting);
  router.setRoutingParameter(idealNudgingDistance, 12);
  router.setRoutingOption(nudgeOrthogonalSegmentsConnectedToShapes, true);
  router.addShape(Rectangle(Point(76, -1000), Point(100, 0)));
  router.addShape(Rectangle(Point(124, -1000), Point(148, 0)));
  router.addShape(Rectangle(Point(76, 10), Point(100, 1000)));
  router.addShape(Rectangle(Point(124, 10), Point(148, 1000)));
  std::vector<ConnRef*> lines;
  for (int i = 0; i < 5; ++i) {
    lines.push_back(router.addConnector(out(0, -500 - 10.0 * i), in(300, 500 + 10.0 * i)));
  }
  router.processTransaction();
  std::vector<double> ys; // where each line passes the gaps
  std::vector<RoutedLine> routed;
  for (ConnRef* c : lines) {
    routed.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
    const auto& ps = c->displayRoute().ps;
    for (std::size_t i = 1; i < ps.size(); ++i) {
      if (ps[i - 1].y == ps[i].y && std::min(ps[i - 1].x, ps[i].x) <= 76 &&
          std::max(ps[i - 1].x, ps[i].x) >= 148) {
        ys.push_back(ps[i].y);
      }
    }
  }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 5u);
  for (std::size_t i = 0; i < ys.size(); ++i) {
    EXPECT_NEAR(ys[i], 10.0 * static_cast<double>(i + 1) / 6.0, 1e-9) << i;
  }
  EXPECT_EQ(overlapFault(routed), "");
}

TEST(NudgerTest, ALineBesideANarrowChannelKeepsItsPlace) {
  // Two lines through a gap 10 high share it evenly; a third runs beside them past the walls,
  // where it has room. Pulling it into the gap's spread would lengthen its route (both of its
  // neighbours go down) and cramp the gap: it stays on its line, still apart from both.
  const std::vector<Rectangle> walls = {Rectangle(Point(76, -1000), Point(148, 0)),
                                        Rectangle(Point(76, 10), Point(148, 1000))};
  std::vector<Point> a = {Point(-100, -200), Point(40, -200), Point(40, 5),
                          Point(200, 5),     Point(200, 300), Point(300, 300)};
  std::vector<Point> b = {Point(-100, -210), Point(30, -210), Point(30, 5),
                          Point(210, 5),     Point(210, 310), Point(300, 310)};
  std::vector<Point> c = {Point(150, 400), Point(160, 400), Point(160, 14),
                          Point(260, 14),  Point(260, 400), Point(270, 400)};
  std::vector<std::vector<Point>*> routes = {&a, &b, &c};
  canvo::routing::detail::Nudger(walls, 12, true).nudge(routes);
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[2].y, 14.0);
  EXPECT_EQ(c[3].y, 14.0);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  std::vector<double> gap = {a[2].y, b[2].y};
  std::sort(gap.begin(), gap.end());
  EXPECT_GT(gap[0], 0.0);
  EXPECT_LT(gap[1], 10.0);
  EXPECT_GT(gap[1] - gap[0], 2.0);
  const std::vector<Rectangle> none;
  EXPECT_EQ(overlapFault({RoutedLine{out(-100, -200), in(300, 300), PolyLine{a}, true},
                          RoutedLine{out(-100, -210), in(300, 310), PolyLine{b}, true},
                          RoutedLine{out(150, 400), in(270, 400), PolyLine{c}, true}}),
            "");
}

TEST(NudgerTest, SpreadingOneLineKeepsClearOfTheNextLine) {
  // Two verticals on x = 0 against a wall on their left and a third on x = 12: spreading the two
  // must not put one onto the third's line, nor closer to it than the nudging distance.
  const std::vector<Rectangle> wall = {Rectangle(Point(-50, -50), Point(0, 150))};
  std::vector<Point> a = {Point(-100, 0), Point(0, 0), Point(0, 100), Point(100, 100)};
  std::vector<Point> b = {Point(-100, 10), Point(0, 10), Point(0, 90), Point(100, 90)};
  std::vector<Point> c = {Point(-100, 20), Point(12, 20), Point(12, 80), Point(100, 80)};
  std::vector<std::vector<Point>*> routes = {&a, &b, &c};
  canvo::routing::detail::Nudger(wall, 12, true).nudge(routes);
  std::vector<double> xs;
  for (const std::vector<Point>* route : routes) {
    ASSERT_EQ(route->size(), 4u);
    xs.push_back((*route)[1].x);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<double>{0, 12, 24}));
}

TEST(NudgerTest, EndSegmentsStayAndNeighboursDoNotTurnRound) {
  // A short middle segment between close bends: moving it past a neighbour's far end would
  // reverse that neighbour.
  std::vector<Rectangle> none;
  std::vector<Point> a = {Point(0, 0),   Point(50, 0),   Point(50, 3),
                          Point(100, 3), Point(100, 10), Point(200, 10)};
  std::vector<Point> b = {Point(0, 50),  Point(40, 50),   Point(40, 3),
                          Point(120, 3), Point(120, -40), Point(200, -40)};
  const std::vector<Point> aBefore = a, bBefore = b;
  std::vector<std::vector<Point>*> routes = {&a, &b};
  canvo::routing::detail::Nudger(none, 12, true).nudge(routes);
  EXPECT_EQ(a.front(), aBefore.front());
  EXPECT_EQ(a.back(), aBefore.back());
  EXPECT_EQ(b.front(), bBefore.front());
  EXPECT_EQ(b.back(), bBefore.back());
  const RoutedLine la{out(0, 0), in(200, 10), PolyLine{a}, true};
  const RoutedLine lb{out(0, 50), in(200, -40), PolyLine{b}, true};
  EXPECT_EQ(routeFault(la, none, 0), "");
  EXPECT_EQ(routeFault(lb, none, 0), "");
  EXPECT_EQ(overlapFault({la, lb}), "");
}

TEST(NudgerTest, EndSegmentsOnOneLineKeepTheirEnds) {
  // Free ends whose first segments run on one line: only the other segments may move.
  std::vector<Rectangle> none;
  std::vector<Point> a = {Point(0, 0), Point(100, 0), Point(100, 50), Point(200, 50)};
  std::vector<Point> b = {Point(20, 0), Point(80, 0), Point(80, -50), Point(200, -50)};
  std::vector<std::vector<Point>*> routes = {&a, &b};
  canvo::routing::detail::Nudger(none, 12, true).nudge(routes);
  EXPECT_EQ(a.front(), Point(0, 0));
  EXPECT_EQ(b.front(), Point(20, 0));
  EXPECT_EQ(a.back(), Point(200, 50));
  EXPECT_EQ(b.back(), Point(200, -50));
}

TEST(NudgerTest, SegmentNextToAnEndStaysOutsideAFlatObstacle) {
  // An obstacle of no height lies on the source's line: the source's first segment runs along it
  // to its right end. A second line's vertical on the same x must not pull that bend back inside.
  const std::vector<Rectangle> flat = {Rectangle(Point(-750, -750), Point(-624, -750))};
  std::vector<Point> a = {Point(-258, -744), Point(-234, -744), Point(-234, -750),
                          Point(-624, -750), Point(-624, -732), Point(-360, -732)};
  std::vector<Point> b = {Point(-732, -750), Point(-624, -750), Point(-624, -744), Point(-750, -744),
                          Point(-750, -750)};
  std::vector<std::vector<Point>*> routes = {&a, &b};
  canvo::routing::detail::Nudger(flat, 4, false).nudge(routes);
  const RoutedLine lb{ConnEnd(Point(-732, -750), ConnDirRight), ConnEnd(Point(-750, -750), ConnDirAll),
                      PolyLine{b}, true};
  EXPECT_EQ(routeFault(lb, flat, 0), "");
}

TEST(NudgerTest, LinesCrossingBetweenTwoPairsOfBlocksGetAJog) {
  // Each line leaves a block on the left towards the block on the right in the other row, so
  // each one's first segment runs on the line of the other's last one. Moving the verticals
  // cannot part both pairs: one line takes a jog through the gap between the rows.
  Router router(OrthogonalRouting);
  sceneSettings(router);
  const std::vector<Rectangle> blocks = {
      Rectangle(Point(0, 0), Point(60, 40)), Rectangle(Point(100, 0), Point(160, 40)),
      Rectangle(Point(0, 100), Point(60, 140)), Rectangle(Point(100, 100), Point(160, 140))};
  for (const Rectangle& r : blocks) {
    router.addShape(r);
  }
  ConnRef* down = router.addConnector(out(55, 10), in(105, 120));
  ConnRef* up = router.addConnector(out(55, 120), in(105, 10));
  router.processTransaction();
  std::vector<RoutedLine> routed;
  for (ConnRef* c : {down, up}) {
    routed.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
    EXPECT_EQ(routeFault(routed.back(), blocks, 4), "");
    EXPECT_LE(bends(c->displayRoute()), 4u);
  }
  EXPECT_EQ(overlapFault(routed), "");
}

// Two blocks whose buffers touch leave a channel of no width between them. Lines through it
// cannot be parted: they share its line, and only there; both are routed, keep clear of the
// blocks, and the same calls give the same routes.
TEST(NudgerTest, LinesThroughAChannelOfNoWidthShareItsLine) {
  const auto build = []() {
    std::vector<RoutedLine> routed;
    Router router(OrthogonalRouting);
    sceneSettings(router);
    router.addShape(Rectangle(Point(100, -200), Point(160, -4)));
    router.addShape(Rectangle(Point(100, 4), Point(160, 200)));
    std::vector<ConnRef*> lines;
    lines.push_back(router.addConnector(out(0, -20), in(300, -20)));
    lines.push_back(router.addConnector(out(0, 20), in(300, 20)));
    router.processTransaction();
    for (ConnRef* c : lines) {
      routed.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
    }
    return routed;
  };
  const std::vector<RoutedLine> lines = build();
  const std::vector<Rectangle> shapes{Rectangle(Point(100, -200), Point(160, -4)),
                                      Rectangle(Point(100, 4), Point(160, 200))};
  for (const RoutedLine& line : lines) {
    EXPECT_TRUE(line.routed);
    EXPECT_EQ(routeFault(line, shapes, 4), "");
    // Through the gap: a segment on y = 0 across both blocks.
    const auto& ps = line.route.ps;
    EXPECT_TRUE(std::any_of(ps.begin() + 1, ps.end(), [&](const Point& p) {
      const Point& before = *(&p - 1);
      return p.y == 0 && before.y == 0 && std::min(p.x, before.x) <= 96 && std::max(p.x, before.x) >= 164;
    })) << ::testing::PrintToString(ps);
  }
  std::size_t pairs = 0;
  overlapFault(lines, &pairs);
  EXPECT_EQ(pairs, 1u) << "the two lines share the gap's line, and nothing else";
  const std::vector<RoutedLine> again = build();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(again[i].route, lines[i].route);
  }
}
