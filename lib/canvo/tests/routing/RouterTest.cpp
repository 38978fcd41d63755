// The router's calls: refused input, queueing, callbacks, determinism and the behaviour at odd ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "canvo/routing/Router.h"
#include "RouteProperties.h"
#include "SceneFile.h"

using namespace canvo::routing;
using canvo::routing::testing::RoutedLine;
using canvo::routing::testing::routeFault;
using canvo::routing::testing::sceneSettings;

namespace {

// Non-finite input for the refusal cases. The expected messages contain these values as the router
// prints them: nan, inf and -inf.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A source whose route leaves to the right. Its counterpart below is a target that the route
// reaches from the left, so out(0, 0) to in(100, 0) is a single straight segment.
ConnEnd out(double x, double y) { return ConnEnd(Point(x, y), ConnDirRight); }
ConnEnd in(double x, double y) { return ConnEnd(Point(x, y), ConnDirLeft); }
// An editor block around (x, y): ports at x - 26 and x + 26 lie inside.
Rectangle block(double x, double y) { return Rectangle(Point(x - 31, y - 22), Point(x + 31, y + 18)); }

// Records the callbacks of one connector, and what the other connectors showed at that moment.
struct Recorder {
  // Shared by several recorders, so that the order of calls across connectors can be read from one
  // list.
  std::vector<int>* calls;
  int name;
  std::function<void()> action;
  // The router takes a plain function and a context pointer, hence a static member that gets its
  // recorder back from the context. The recorder must therefore stay at its address as long as the
  // callback can run.
  static void call(void* context) {
    Recorder* r = static_cast<Recorder*>(context);
    r->calls->push_back(r->name);
    // Calling an empty std::function would throw, and most tests set no action.
    if (r->action) {
      r->action();
    }
  }
};

// ---------------------------------------------------------------------------------------------
// Refused calls: an Exception naming the call and the value, and nothing queued.

struct RefusedCall {
  const char* name;
  std::function<void(Router&, ShapeRef*, ConnRef*)> call;
  const char* message; // a piece of the expected message
};

// Found by GoogleTest through argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const RefusedCall& call, std::ostream* out) { *out << call.name; }

class RouterRefusal : public ::testing::TestWithParam<RefusedCall> {};

// The connector is routed first, then the refused call is made. The exception, the return value of
// the next transaction and the unchanged route together show that the call left no trace.
TEST_P(RouterRefusal, ThrowsAndQueuesNothing) {
  Router router(OrthogonalRouting);
  // The cases for taken ids rely on these two numbers: the shape has id 5 and the connector id 6.
  ShapeRef* shape = router.addShape(block(0, 0), 5);
  ConnRef* connector = router.addConnector(out(26, 0), in(200, 0), 6);
  // Empties the queue, so that a later transaction returning true can only come from the call
  // under test.
  router.processTransaction();
  const PolyLine before = connector->displayRoute();
  try {
    GetParam().call(router, shape, connector);
    FAIL() << "no exception";
  } catch (const util::Exception& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  // processTransaction returns false when nothing was queued, which catches a call that throws
  // only after it has queued its change.
  EXPECT_FALSE(router.processTransaction()) << "a refused call queued a change";
  EXPECT_EQ(connector->displayRoute(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RouterRefusal,
    ::testing::Values(
        RefusedCall{
            "AddShapeNaN",
            [](Router& r, ShapeRef*, ConnRef*) { r.addShape(Rectangle(Point(kNaN, 0), Point(1, 1))); },
            "Router::addShape: corner (nan, 0)"},
        RefusedCall{"AddShapeNegativeSize",
                    [](Router& r, ShapeRef*, ConnRef*) { r.addShape(Rectangle(Point(10, 0), Point(0, 5))); },
                    "Router::addShape: rectangle from (10, 0) to (0, 5) has a negative size"},
        RefusedCall{"AddShapeTakenId", [](Router& r, ShapeRef*, ConnRef*) { r.addShape(block(0, 0), 6); },
                    "Router::addShape: id 6 is taken"},
        RefusedCall{
            "MoveShapeInfinite",
            [](Router& r, ShapeRef* s, ConnRef*) { r.moveShape(s, Rectangle(Point(0, 0), Point(kInf, 1))); },
            "Router::moveShape: corner (inf, 1) is not finite"},
        RefusedCall{"MoveDeletedShape",
                    [](Router& r, ShapeRef* s, ConnRef*) {
                      // The case makes its own shape, so the shape of the test body stays alive.
                      // At (500, 500) it is far from the connector's row and cannot alter the
                      // route that is compared afterwards.
                      ShapeRef* other = r.addShape(block(500, 500));
                      r.deleteShape(other);
                      // Needed for the check in the test body: without this transaction the add
                      // and the delete would still be queued, and the final processTransaction
                      // would return true even though the move was refused.
                      r.processTransaction();
                      r.moveShape(other, block(0, 0));
                      (void)s;
                    },
                    "Router::moveShape: shape handle is not one of this router's shapes"},
        RefusedCall{"DeleteShapeTwice",
                    [](Router& r, ShapeRef*, ConnRef*) {
                      // As in the case before, the add and the first delete are processed, so only
                      // the second delete is left to be judged.
                      ShapeRef* other = r.addShape(block(500, 500));
                      r.deleteShape(other);
                      r.processTransaction();
                      r.deleteShape(other);
                    },
                    "Router::deleteShape: shape handle"},
        RefusedCall{"DeleteConnectorAsForeign",
                    [](Router& r, ShapeRef*, ConnRef*) {
                      // The handle is valid and its router still alive during the call, so the
                      // refusal rests on ownership alone and not on a dead or null pointer.
                      Router other(OrthogonalRouting);
                      r.deleteConnector(other.addConnector(out(0, 0), in(10, 0)));
                    },
                    "Router::deleteConnector: connector handle is not one of this router's connectors"},
        RefusedCall{"AddConnectorTakenId",
                    [](Router& r, ShapeRef*, ConnRef*) { r.addConnector(out(0, 0), in(10, 0), 5); },
                    "Router::addConnector: id 5 is taken"},
        RefusedCall{"AddConnectorNaN",
                    [](Router& r, ShapeRef*, ConnRef*) { r.addConnector(out(0, kNaN), in(10, 0)); },
                    "Router::addConnector: source (0, nan) is not finite"},
        RefusedCall{
            "AddConnectorBadDirections",
            [](Router& r, ShapeRef*, ConnRef*) { r.addConnector(out(0, 0), ConnEnd(Point(1, 1), 16)); },
            "Router::addConnector: target directions 16"},
        RefusedCall{"SetEndpointsInfinite",
                    [](Router&, ShapeRef*, ConnRef* c) { c->setEndpoints(out(0, 0), in(-kInf, 0)); },
                    "ConnRef::setEndpoints: target (-inf, 0) is not finite"},
        RefusedCall{"PolyLineType",
                    [](Router&, ShapeRef*, ConnRef* c) { c->setRoutingType(ConnType_PolyLine); },
                    "ConnRef::setRoutingType: routing type 1"},
        RefusedCall{"UnknownParameter",
                    [](Router& r, ShapeRef*, ConnRef*) { r.setRoutingParameter(anglePenalty, 3); },
                    "Router::setRoutingParameter: unknown routing parameter 1"},
        RefusedCall{"ParameterNumberNine",
                    [](Router& r, ShapeRef*, ConnRef*) {
                      // A number without a named parameter has to be refused at run time, because
                      // the cast gets it past the type check.
                      r.setRoutingParameter(static_cast<RoutingParameter>(9), 3);
                    },
                    "unknown routing parameter 9"},
        RefusedCall{"NegativeParameter",
                    [](Router& r, ShapeRef*, ConnRef*) { r.setRoutingParameter(shapeBufferDistance, -1); },
                    "value -1 of routing parameter 6"},
        RefusedCall{"NaNParameter",
                    [](Router& r, ShapeRef*, ConnRef*) { r.setRoutingParameter(segmentPenalty, kNaN); },
                    "value nan of routing parameter 0"},
        RefusedCall{"UnknownOption",
                    [](Router& r, ShapeRef*, ConnRef*) {
                      r.setRoutingOption(improveHyperedgeRoutesMovingJunctions, true);
                    },
                    "Router::setRoutingOption: unknown routing option 1"},
        RefusedCall{"NullConnector", [](Router& r, ShapeRef*, ConnRef*) { r.deleteConnector(nullptr); },
                    "Router::deleteConnector: connector handle is null"}),
    [](const ::testing::TestParamInfo<RefusedCall>& info) { return std::string(info.param.name); });

// Here the constructor itself throws, so the case cannot be part of the table above, whose calls
// need a finished router.
TEST(RouterTest, RefusesPolyLineRouting) {
  try {
    Router router(PolyLineRouting);
    FAIL() << "no exception";
  } catch (const util::Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Router: routing flags 1"), std::string::npos) << e.what();
  }
}

// Shapes and connectors draw their ids from one sequence. An explicit id moves it on: after the
// automatic 1 and the explicit 7 the next automatic id is 8, not 2.
TEST(RouterTest, DefaultsAndIds) {
  Router router(OrthogonalRouting);
  EXPECT_EQ(router.routingParameter(segmentPenalty), 10.0);
  EXPECT_EQ(router.routingParameter(idealNudgingDistance), 4.0);
  EXPECT_EQ(router.routingParameter(shapeBufferDistance), 0.0);
  EXPECT_FALSE(router.routingOption(nudgeOrthogonalSegmentsConnectedToShapes));
  ShapeRef* a = router.addShape(block(0, 0));
  ShapeRef* b = router.addShape(block(100, 0), 7);
  ConnRef* c = router.addConnector(out(0, 0), in(10, 0));
  EXPECT_EQ(a->id(), 1u);
  EXPECT_EQ(b->id(), 7u);
  EXPECT_EQ(c->id(), 8u);
  router.deleteShape(b);
  // No transaction runs between the delete and this add, so the id must become free at the call to
  // deleteShape and not only when the queue is processed.
  EXPECT_EQ(router.addShape(block(0, 0), 7)->id(), 7u) << "a deleted id is free again";
}

// ---------------------------------------------------------------------------------------------
// Queueing and callbacks

class RouterTransaction : public ::testing::Test {
protected:
  // Two rows of blocks. In the row at y = 0 the middle block spans x from 119 to 181 and stands
  // between the ends of a, at 26 and 274, so a has to bend. The row at y = 300 has no middle block
  // and b has a clear way. Nothing is processed here: each test starts with the whole scene still
  // queued.
  void SetUp() override {
    sceneSettings(router);
    router.addShape(block(0, 0));
    middle = router.addShape(block(150, 0));
    router.addShape(block(300, 0));
    router.addShape(block(0, 300));
    router.addShape(block(300, 300));
    a = router.addConnector(out(26, 0), in(274, 0));
    b = router.addConnector(out(26, 300), in(274, 300));
    // The context is the address of a fixture member, which stays put for the whole test.
    a->setCallback(&Recorder::call, &recordA);
    b->setCallback(&Recorder::call, &recordB);
  }

  Router router{OrthogonalRouting};
  ShapeRef* middle = nullptr;
  ConnRef* a = nullptr;
  ConnRef* b = nullptr;
  std::vector<int> calls;
  // Both recorders write to the same list, a as 1 and b as 2.
  Recorder recordA{&calls, 1, {}};
  Recorder recordB{&calls, 2, {}};
};

TEST_F(RouterTransaction, NothingShowsBeforeTheTransaction) {
  EXPECT_TRUE(a->displayRoute().empty());
  EXPECT_FALSE(a->isRouted());
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(router.processTransaction());
  // Callbacks run in the order in which the connectors were added.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(a->isRouted());
  const PolyLine routed = a->displayRoute();
  EXPECT_GT(routed.size(), 2u) << "the middle block is in the way";

  // Takes the block out of the row of a without touching b, whose row at y = 300 lies well above
  // the block's new top edge at 578.
  router.moveShape(middle, block(150, 600));
  EXPECT_EQ(a->displayRoute(), routed) << "a move shows only after the transaction";
  calls.clear();
  router.processTransaction();
  EXPECT_EQ(calls, (std::vector<int>{1})) << "only the changed route is called back";
  // With the middle block gone only the two ends are left.
  EXPECT_EQ(a->displayRoute().size(), 2u);
}

// The return value and the callbacks answer different questions: the first tells whether changes
// were queued, the second which routes came out different. A move to the same place gives true and
// no callback.
TEST_F(RouterTransaction, EmptyTransactionCallsNothing) {
  router.processTransaction();
  calls.clear();
  EXPECT_FALSE(router.processTransaction());
  router.moveShape(middle, block(150, 0)); // moved to where it is: routes stay
  EXPECT_TRUE(router.processTransaction());
  EXPECT_TRUE(calls.empty());
}

TEST_F(RouterTransaction, CallbacksComeAfterEveryRouteAndChangesWait) {
  PolyLine bSeenFromA;
  ConnRef* added = nullptr;
  // Runs inside the callback of a, which comes before that of b. The route of b is read here to
  // show that it is already computed although its own callback is still due.
  recordA.action = [&] {
    bSeenFromA = b->displayRoute();
    // Changes from a callback wait for the next transaction.
    router.moveShape(middle, block(150, 600));
    // This connector gets no callback, so it leaves no entry in the list of calls even when it is
    // routed later.
    added = router.addConnector(out(26, 0), in(274, 0));
    // A nested transaction does nothing and returns false, even though a move and an add have just
    // been queued.
    EXPECT_FALSE(router.processTransaction());
  };
  router.processTransaction();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(bSeenFromA.empty()) << "a callback ran before every route was computed";
  // Guards the dereferences below in case the callback never ran.
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->displayRoute().empty());
  EXPECT_GT(a->displayRoute().size(), 2u) << "the move from the callback was applied early";

  // The callback of a runs again in the next transaction; with the action still set it would queue
  // another move and another connector.
  recordA.action = nullptr;
  calls.clear();
  // Now both changes from the callback are applied: a loses its obstacle and is called back, b
  // keeps its route and stays silent.
  EXPECT_TRUE(router.processTransaction());
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_FALSE(added->displayRoute().empty());
}

// While a is called back, b is already waiting for its own callback. The router must notice that b
// is gone, and must not mistake the new connector for it if address or id are the same.
TEST_F(RouterTransaction, CallbackMayDeleteAConnectorStillDue) {
  recordA.action = [&] {
    router.deleteConnector(b);
    b = router.addConnector(out(26, 300), in(274, 300)); // may reuse the memory or the id
  };
  router.processTransaction();
  EXPECT_EQ(calls, (std::vector<int>{1})) << "the deleted connector's callback ran";
  // The replacement was added during the transaction, so it waits for the next one like other
  // changes from callbacks.
  EXPECT_TRUE(b->displayRoute().empty());
}

// The flag can be set and read back, but it neither queues a change nor alters a route.
TEST_F(RouterTransaction, HateCrossingsChangesNothing) {
  router.processTransaction();
  const PolyLine before = a->displayRoute();
  a->setHateCrossings(true);
  EXPECT_TRUE(a->doesHateCrossings());
  EXPECT_FALSE(router.processTransaction());
  // Setting the same ends again queues work, so a transaction really runs with the flag set. If
  // the flag had an influence, it could show in the route of a.
  b->setEndpoints(out(26, 300), in(274, 300));
  router.processTransaction();
  EXPECT_EQ(a->displayRoute(), before);
}

// ---------------------------------------------------------------------------------------------
// Odd ends

RoutedLine routeOne(const std::vector<Rectangle>& shapes, const ConnEnd& s, const ConnEnd& t,
                    double buffer = 4) {
  // A router of its own for each scene, so no state passes from one case to the next.
  Router router(OrthogonalRouting);
  sceneSettings(router);
  // Must follow sceneSettings, which sets the buffer to 4 and would otherwise overwrite the
  // caller's value.
  router.setRoutingParameter(shapeBufferDistance, buffer);
  for (const Rectangle& r : shapes) {
    router.addShape(r);
  }
  ConnRef* c = router.addConnector(s, t);
  router.processTransaction();
  // The ends are kept beside the route, because the property check needs to know where it should
  // start and stop.
  return RoutedLine{s, t, c->displayRoute(), c->isRouted()};
}

struct OddEnds {
  const char* name;
  std::vector<Rectangle> shapes;
  ConnEnd source;
  ConnEnd target;
  std::size_t points; // expected number of points, 0 for any
};

// Gives failing cases a readable name, as for the refused calls.
void PrintTo(const OddEnds& ends, std::ostream* out) { *out << ends.name; }

class RouterOddEnds : public ::testing::TestWithParam<OddEnds> {};

// Most cases check properties and not exact points, so a different but valid route still passes.
// An exact number of points is asked for only where it is beyond doubt.
TEST_P(RouterOddEnds, RoutesWithTheProperties) {
  const OddEnds& p = GetParam();
  const RoutedLine line = routeOne(p.shapes, p.source, p.target);
  EXPECT_TRUE(line.routed);
  // routeFault returns an empty text when it finds no fault. The 4 must match the default buffer
  // of routeOne, or the route would be judged by another clearance than it was made with.
  EXPECT_EQ(routeFault(line, p.shapes, 4), "");
  if (p.points) {
    EXPECT_EQ(line.route.size(), p.points);
  }
}

// Coincident ends still give two points, both at (26, 0), and not an empty or shortened route.
// OnObstacleEdge starts at x = 0 on the left edge of its rectangle and faces across it. The two
// overlapping scenes differ only in the order of their rectangles, so the properties must hold for
// either listing. Huge and FarApart use coordinates around 1e9, where small distances such as the
// buffer must not be lost.
INSTANTIATE_TEST_SUITE_P(
    Ends, RouterOddEnds,
    ::testing::Values(
        OddEnds{"Coincident", {block(0, 0)}, out(26, 0), in(26, 0), 2},
        OddEnds{"Straight", {}, out(0, 0), in(100, 0), 2},
        OddEnds{"OnObstacleEdge", {Rectangle(Point(0, -20), Point(40, 20))}, out(0, 0), in(200, 10), 0},
        OddEnds{"InTwoOverlappingObstacles",
                {Rectangle(Point(-30, -20), Point(30, 20)), Rectangle(Point(10, -40), Point(60, 5))},
                out(0, 0),
                in(200, -60),
                0},
        OddEnds{"InTwoOverlappingObstaclesListedBackwards",
                {Rectangle(Point(10, -40), Point(60, 5)), Rectangle(Point(-30, -20), Point(30, 20))},
                out(0, 0),
                in(200, -60),
                0},
        OddEnds{"OutsideEveryObstacle", {block(100, 0)}, out(0, 0), in(200, 0), 0},
        OddEnds{"TargetBehindSource", {block(0, 0), block(-200, 30)}, out(26, 0), in(-226, 30), 0},
        OddEnds{"SelfLoop", {block(0, 0)}, out(26, 0), in(-26, 0), 0},
        OddEnds{"AnyDirection",
                {block(0, 0), block(200, 100)},
                ConnEnd(Point(0, 0)),
                ConnEnd(Point(200, 100)),
                0},
        OddEnds{"Huge", {Rectangle(Point(-1e9, -1e9), Point(1e9, 1e9))}, out(0, 0), in(1e9 + 500, 0), 0},
        OddEnds{"FarApart", {block(0, 0), block(1e9, 1e9)}, out(26, 0), in(1e9 - 26, 1e9), 0}),
    [](const ::testing::TestParamInfo<OddEnds>& info) { return std::string(info.param.name); });

// When no way exists the connector still shows a line: isRouted is false and the route ignores the
// walls. Here it turns halfway between the ends, at x = (0 + 400) / 2 = 200.
TEST(RouterTest, WalledInEndGetsTheFallback) {
  // The target sits in a box of four walls that no route can enter.
  const std::vector<Rectangle> walls = {
      Rectangle(Point(300, -100), Point(500, -80)), Rectangle(Point(300, 80), Point(500, 100)),
      Rectangle(Point(300, -100), Point(320, 100)), Rectangle(Point(480, -100), Point(500, 100))};
  const RoutedLine line = routeOne(walls, out(0, 0), in(400, 40));
  EXPECT_FALSE(line.routed);
  EXPECT_EQ(line.route.ps, (std::vector<Point>{Point(0, 0), Point(200, 0), Point(200, 40), Point(400, 40)}));
  // The property check accepts the fallback for a line that is marked as not routed, although it
  // crosses the left wall.
  EXPECT_EQ(routeFault(line, walls, 4), "");
}

// Routes that depended on pointer values, for instance through the order of a container keyed by
// handles, could differ between runs. The scene is therefore built once here and once in a child
// process, and the coordinates are compared.
TEST(RouterTest, SameSceneSameRoutesInAnotherProcess) {
  const auto build = [](std::vector<double>& result) {
    // Allocations between the calls move the handles to other addresses in each run.
    std::vector<std::unique_ptr<char[]>> noise;
    Router router(OrthogonalRouting);
    sceneSettings(router);
    std::vector<ConnRef*> lines;
    for (int i = 0; i < 30; ++i) {
      // The size depends on the process id and on the step, so parent and child get different heap
      // layouts.
      noise.emplace_back(new char[static_cast<std::size_t>(getpid() % 97 + i * 13)]);
      router.addShape(block((i % 6) * 132.0, (i / 6) * 96.0));
    }
    for (int i = 0; i < 40; ++i) {
      // Spreads the lines over the grid of 6 columns and 5 rows. For i = 1 the source is block 7
      // and the target block 14, so the line runs from (158, 96) to (238, 204). Source and target
      // are never the same block, since 4i + 3 is odd and cannot be a multiple of 30.
      const int s = (i * 7) % 30, t = (i * 11 + 3) % 30;
      lines.push_back(router.addConnector(out((s % 6) * 132.0 + 26, (s / 6) * 96.0 + 12 * (i % 3 - 1)),
                                          in((t % 6) * 132.0 - 26, (t / 6) * 96.0 + 12 * (i % 2))));
    }
    router.processTransaction();
    for (ConnRef* c : lines) {
      for (const Point& p : c->displayRoute().ps) {
        result.push_back(p.x);
        result.push_back(p.y);
      }
      // Marks the end of a route, so that a point moving from one line to the next shows up as a
      // difference.
      result.push_back(-1e300);
    }
  };
  std::vector<double> here;
  build(here);
  int pipeEnds[2];
  // The pipe has to exist before the fork, so that both processes share it.
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    std::vector<double> there;
    build(there);
    // The number of values goes first, because the parent must size its buffer before it reads
    // them.
    const std::size_t size = there.size();
    ssize_t ignored = write(pipeEnds[1], &size, sizeof size);
    ignored = write(pipeEnds[1], there.data(), size * sizeof(double));
    (void)ignored;
    // Leaves at once, without returning into GoogleTest, which would go on running tests in the
    // child, and without flushing output buffers copied from the parent.
    _exit(0);
  }
  // With this end open in the parent, a read would block forever if the child died early. Closed,
  // the read returns 0 and the assertion in the loop fails.
  close(pipeEnds[1]);
  std::size_t size = 0;
  ASSERT_EQ(read(pipeEnds[0], &size, sizeof size), static_cast<ssize_t>(sizeof size));
  std::vector<double> there(size);
  std::size_t got = 0;
  // A read from a pipe may return fewer bytes than asked for, so the loop goes on until all have
  // arrived. It counts in bytes, while size counts values.
  while (got < size * sizeof(double)) {
    const ssize_t n =
        read(pipeEnds[0], reinterpret_cast<char*>(there.data()) + got, size * sizeof(double) - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  close(pipeEnds[0]);
  int status = 0;
  // Collects the child, so it does not remain as a zombie.
  waitpid(child, &status, 0);
  // Compared without tolerance: the routes must be equal to the last bit.
  EXPECT_EQ(here, there);
}

} // namespace
