// The oscilloscope in a run of the engine behind an arbitrary generator: a sample per step, its
// time rising by the time slice.
#include <iterator>
#include <map>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/math/Vector.h"

namespace {

using blocktest::ProjectRun;
using tyk::core::PointF;
using tyk::core::variant::Variant;
typedef tyk::math::Vector<float, 2ul> Point;

class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "display_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TEST(ScopeEngineTest, OneSamplePerStepTimedByTheSlice) {
  examples::ProjectBuilder b;
  const auto diagram = b.diagram("Scope");
  const auto generator = b.block(diagram, "TYK GmbH ARB generator", "generator");
  // At its default time scale the generator reads its curve at its own step count: a ramp makes
  // each sample carry the number of its step, so a sample that the test does not see (a busy
  // machine holds the polling thread back for several slices) is not taken for a late step.
  const std::vector<PointF> ramp{PointF(0, 0), PointF(1e6, 1e6)};
  b.preset(generator, "points", Variant(tyk::core::Vector<PointF>(ramp.begin(), ramp.end())));
  const auto scope = b.block(diagram, "TYK GmbH Oscilloscope", "scope");
  b.connect(generator, "y", scope, "ch0");
  const double sliceMs = 50.0;
  ProjectRun run(b.project(), diagram, util::XTime(sliceMs / 1000.0));
  ASSERT_TRUE(run.session()) << run.problems();
  const auto point = scope->getStateVariable("ch0point");
  ASSERT_TRUE(point);

  // The time of each step's sample, by step number.
  std::map<int, float> times;
  const int steps = 60;
  const bool seen = run.waitFor([&] {
    bool ok = false;
    const Point p = run.value(point).get<Point>(&ok);
    if (ok) {
      times.emplace(static_cast<int>(p(1)), p(0));
    }
    return !times.empty() && times.rbegin()->first >= steps;
  });
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
  ASSERT_TRUE(seen) << times.size() << " samples seen";
  // The first samples may come while the run settles; after them every step's sample is later
  // than the one of the step before.
  const auto first = times.lower_bound(2);
  ASSERT_NE(first, times.end());
  for (auto before = first, after = std::next(first); after != times.end(); before = after++) {
    EXPECT_GT(after->second, before->second) << "step " << after->first;
  }
  // A step never begins before its deadline, and each deadline lies at least a slice after the
  // one before, so the steps are at least a slice apart on average (less the one slice by which
  // the first sample may lag behind its step's deadline, spread over the many steps). A busy
  // machine makes steps late, and a step later than a whole slice starts the deadlines anew, so
  // the average grows with the load; a schedule of another slice is still far off.
  const auto last = std::prev(times.end());
  const double mean = (last->second - first->second) / static_cast<double>(last->first - first->first);
  EXPECT_GE(mean, sliceMs - 2.0);
  EXPECT_LT(mean, 1.5 * sliceMs);
}

} // namespace
