// Routes of whole scenes: the route properties on the corpus and on random scenes, and each
// penalty acting visibly on a scene of its own.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "canvo/routing/RouteSearch.h"
#include "canvo/routing/Router.h"
#include "RouteProperties.h"
#include "SceneFile.h"

using namespace canvo::routing;
using namespace canvo::routing::testing;

namespace {

ConnEnd out(double x, double y) { return ConnEnd(Point(x, y), ConnDirRight); }
ConnEnd in(double x, double y) { return ConnEnd(Point(x, y), ConnDirLeft); }
Rectangle block(double x, double y) { return Rectangle(Point(x - 31, y - 22), Point(x + 31, y + 18)); }

void expectProperties(const std::vector<RoutedLine>& lines, const std::vector<Rectangle>& shapes,
                      double buffer) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(routeFault(lines[i], shapes, buffer), "") << "line " << i;
  }
  EXPECT_EQ(overlapFault(lines), "");
}

} // namespace

class CorpusScene : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusScene, RoutesHaveTheProperties) {
  const SceneFile file = SceneFile::load(std::string(ROUTING_CORPUS_DIR) + "/" + GetParam() + ".json");
  LoadedScene scene(file);
  EXPECT_EQ(scene.transaction(), file.lines.size()) << "every new route is called back";
  const std::vector<RoutedLine> lines = scene.lines();
  for (const RoutedLine& line : lines) {
    EXPECT_TRUE(line.routed);
    // Between blocks of a grid no line needs more; more bends mean a route that weaves.
    EXPECT_LE(bends(line.route), 8u) << "a line weaves: " << ::testing::PrintToString(line.route.ps);
  }
  expectProperties(lines, scene.shapes(), scene.buffer());
  if (file.hasMove) {
    scene.applyMove();
    const std::size_t changed = scene.transaction();
    EXPECT_GT(changed, 0u);
    EXPECT_LT(changed, file.lines.size()) << "a move far from most lines changed every route";
    expectProperties(scene.lines(), scene.shapes(), scene.buffer());
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusScene,
                         ::testing::Values("single", "fanout4", "around", "ends_inside", "self_loop",
                                           "behind", "grid50_80", "grid200_300_near_move",
                                           "grid200_300_random"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(LoopBack, TurnsIntoTheTargetAtItsBlocksSide) {
  // From a block's output back to its own input: round the block and up its left side into the
  // input, not out to the frame round the scene and back.
  Router router(OrthogonalRouting);
  sceneSettings(router);
  router.addShape(block(0, 0));
  ConnRef* loop = router.addConnector(out(26, 0), in(-26, 0));
  router.processTransaction();
  EXPECT_EQ(loop->displayRoute().ps, (std::vector<Point>{Point(26, 0), Point(35, 0), Point(35, 22),
                                                         Point(-35, 22), Point(-35, 0), Point(-26, 0)}));
  EXPECT_TRUE(loop->isRouted());
}

// The search on the grid scene, measuring the ways to the target at once for every route or
// never: each finds every route, with the properties, and the measured estimate leads to routes
// as short as the straight one.
TEST(MeasuredSearch, FindsRoutesAsShortAsTheStraightEstimate) {
  const SceneFile file = SceneFile::load(std::string(ROUTING_CORPUS_DIR) + "/grid50_80.json");
  std::vector<Rectangle> shapes, grown;
  for (const SceneFile::Shape& shape : file.shapes) {
    const Rectangle& r = shape.rectangle;
    shapes.push_back(r);
    grown.emplace_back(Point(r.left() - 4, r.top() - 4), Point(r.right() + 4, r.bottom() + 4));
  }
  std::vector<detail::RouteRequest> requests;
  for (const SceneFile::Line& line : file.lines) {
    requests.push_back(detail::RouteRequest{line.source, line.target});
  }
  detail::SearchSettings settings;
  settings.sharedPathPenalty = 20;
  settings.penaliseSharedEnds = true;
  settings.reversePenalty = 1;
  double lengths[2] = {0.0, 0.0};
  for (const std::size_t limit : {std::size_t(0), settings.maxExpansions}) {
    SCOPED_TRACE(limit == 0 ? "measured at once" : "never measured");
    settings.firstSearchLimit = limit;
    detail::RouteSearch search(grown, requests, settings);
    for (std::size_t i = 0; i < requests.size(); ++i) {
      const detail::RouteResult result = search.route(i);
      EXPECT_TRUE(result.routed) << "line " << i;
      const RoutedLine line{requests[i].source, requests[i].target, result.route, result.routed};
      EXPECT_EQ(routeFault(line, shapes, 4), "") << "line " << i;
      lengths[limit == 0 ? 0 : 1] += length(result.route);
    }
  }
  EXPECT_LE(lengths[0], lengths[1] * 1.01);
}

// Random scenes of blocks scattered (overlapping allowed) with lines between random ports.
class RandomScene : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomScene, RoutesHaveTheProperties) {
  std::mt19937 random(GetParam());
  Router router(OrthogonalRouting);
  sceneSettings(router);
  std::vector<Rectangle> shapes;
  std::vector<Point> positions;
  std::uniform_int_distribution<int> coordinate(0, 100);
  for (int i = 0; i < 25; ++i) {
    positions.emplace_back(6.0 * coordinate(random), 6.0 * coordinate(random));
    shapes.push_back(block(positions.back().x, positions.back().y));
    router.addShape(shapes.back());
  }
  std::vector<ConnRef*> connectors;
  std::uniform_int_distribution<int> pick(0, 24), port(-1, 1);
  for (int i = 0; i < 40; ++i) {
    const Point& s = positions[static_cast<std::size_t>(pick(random))];
    const Point& t = positions[static_cast<std::size_t>(pick(random))];
    connectors.push_back(
        router.addConnector(out(s.x + 26, s.y + 12 * port(random)), in(t.x - 26, t.y + 12 * port(random))));
  }
  router.processTransaction();
  std::vector<RoutedLine> lines;
  for (ConnRef* c : connectors) {
    lines.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(routeFault(lines[i], shapes, 4), "") << "line " << i;
  }
  // Scattered blocks overlap and wall in ports, so only found routes are held to the spacing.
  std::vector<RoutedLine> found;
  for (const RoutedLine& l : lines) {
    if (l.routed) {
      found.push_back(l);
    }
  }
  std::size_t count = 0;
  const std::string fault = overlapFault(found, &count);
  // Scattered blocks overlap and crowd ports; the nudging leaves this many pairs on one line today.
  // (Seed 10: 8, two more since lines out of one port may run along each other's first pieces,
  // which leaves a channel too crowded for two of its lines.)
  const std::size_t known[] = {3, 12, 9, 12, 18, 4, 1, 0, 1, 8, 6, 5};
  EXPECT_LE(count, known[GetParam() - 1]) << fault;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomScene, ::testing::Range(1u, 13u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

// ---------------------------------------------------------------------------------------------
// Each penalty on a scene where it decides.

namespace {
struct Penalised {
  Router router{OrthogonalRouting};
  std::vector<ConnRef*> lines;
  Penalised() {
    router.setRoutingParameter(shapeBufferDistance, 4);
    router.setRoutingParameter(idealNudgingDistance, 0);
  }
  void shape(double x1, double y1, double x2, double y2) {
    router.addShape(Rectangle(Point(x1, y1), Point(x2, y2)));
  }
  ConnRef* line(const ConnEnd& s, const ConnEnd& t) {
    lines.push_back(router.addConnector(s, t));
    return lines.back();
  }
};
} // namespace

TEST(RoutePenalties, HigherBendPenaltyStraightensTheRoute) {
  // Weaving between the two walls is short but bends six times; going round both bends four.
  Penalised scene;
  scene.shape(100, -100, 150, 20);
  scene.shape(250, -20, 300, 100);
  ConnRef* c = scene.line(out(0, 0), in(400, 0));
  scene.router.processTransaction();
  const PolyLine weaving = c->displayRoute();
  scene.router.setRoutingParameter(segmentPenalty, 200);
  scene.router.processTransaction();
  const PolyLine straighter = c->displayRoute();
  EXPECT_EQ(bends(weaving), 6u);
  EXPECT_EQ(bends(straighter), 4u);
  EXPECT_GT(length(straighter), length(weaving));
}

TEST(RoutePenalties, SharedPathPenaltyAtASharedEndNeedsTheOption) {
  // Two lines from one output; a wall under the output lets the second line down only after it
  // ran a long way along the first one, or else round the top with two more bends.
  const auto shared = [](double penalty, bool option) {
    Penalised scene;
    scene.router.addShape(block(0, 0));
    scene.router.addShape(block(300, 0));
    scene.router.addShape(block(300, 60));
    scene.shape(20, 25, 200, 100);
    scene.router.setRoutingParameter(fixedSharedPathPenalty, penalty);
    scene.router.setRoutingOption(penaliseOrthogonalSharedPathsAtConnEnds, option);
    ConnRef* first = scene.line(out(26, 0), in(274, 0));
    ConnRef* second = scene.line(out(26, 0), in(274, 60));
    scene.router.processTransaction();
    EXPECT_EQ(first->displayRoute().size(), 2u);
    double length = 0; // how far the second line runs on the first one's line
    const auto& ps = second->displayRoute().ps;
    for (std::size_t i = 1; i < ps.size(); ++i) {
      if (ps[i - 1].y == 0 && ps[i].y == 0) {
        length += std::abs(ps[i].x - ps[i - 1].x);
      }
    }
    return length;
  };
  // At a shared end a run along costs the penalty once: here more than the two bends and the
  // way round the top cost.
  EXPECT_GT(shared(0, false), 150.0);
  EXPECT_GT(shared(200, false), 150.0) << "running along at a shared end is free without the option";
  EXPECT_LE(shared(200, true), 9.0) << "only the piece out of the source's block may be shared";
  EXPECT_GT(shared(20, true), 150.0) << "one run along costs less than the way round";
}

// Lines of the corpus for which the search once settled for a detour: a jog round the end
// segments of lines out of the same port, or a jagged channel beside a straight one.
struct DetourCase {
  const char* scene;
  unsigned line;
  std::size_t maxBends;
};

void PrintTo(const DetourCase& c, std::ostream* out) { *out << c.scene << " line " << c.line; }

class CorpusDetour : public ::testing::TestWithParam<DetourCase> {};

TEST_P(CorpusDetour, LineTakesFewBends) {
  const SceneFile file = SceneFile::load(std::string(ROUTING_CORPUS_DIR) + "/" + GetParam().scene + ".json");
  LoadedScene scene(file);
  scene.transaction();
  const std::vector<RoutedLine> lines = scene.lines();
  for (std::size_t i = 0; i < file.lines.size(); ++i) {
    if (file.lines[i].id == GetParam().line) {
      EXPECT_LE(bends(lines[i].route), GetParam().maxBends) << ::testing::PrintToString(lines[i].route.ps);
      return;
    }
  }
  FAIL() << "no line " << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Lines, CorpusDetour,
                         ::testing::Values(DetourCase{"grid200_300_near", 451, 0},
                                           DetourCase{"grid200_300_random", 394, 4}),
                         [](const ::testing::TestParamInfo<DetourCase>& info) {
                           return std::string(info.param.scene) + "_line" + std::to_string(info.param.line);
                         });

TEST(RoutePenalties, ReversePenaltyPicksTheWayThatHeadsLessAway) {
  // A wall between the ends reaches further down than up: round the top is shorter but heads
  // away from the target (which lies a little lower).
  const auto firstTurn = [](double penalty) {
    Penalised scene;
    scene.shape(100, -50, 120, 60);
    ConnRef* c = scene.line(out(0, 0), in(200, 5));
    scene.router.setRoutingParameter(reverseDirectionPenalty, penalty);
    scene.router.processTransaction();
    return c->displayRoute().at(2).y;
  };
  EXPECT_LT(firstTurn(0), 0.0) << "without the penalty the shorter way round the top";
  EXPECT_GT(firstTurn(50), 0.0) << "with it the way round the bottom";
}

TEST(RoutePenalties, CrossingPenaltyAndHateCrossingsAreStoredOnly) {
  Penalised scene;
  scene.router.addShape(block(0, 0));
  ConnRef* a = scene.line(out(26, 0), in(300, 100));
  ConnRef* b = scene.line(out(26, 100), in(300, 0));
  scene.router.processTransaction();
  const PolyLine before = a->displayRoute();
  a->setHateCrossings(true);
  b->setHateCrossings(true);
  scene.router.setRoutingParameter(crossingPenalty, 0);
  EXPECT_FALSE(scene.router.processTransaction());
  EXPECT_EQ(a->displayRoute(), before);
}
