// The oscilloscope in a run of the engine behind an arbitrary generator: a sample per step, its
// time rising by the time slice.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "tyk/math/Vector.h"

namespace {

using blocktest::ProjectRun;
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
  const auto scope = b.block(diagram, "TYK GmbH Oscilloscope", "scope");
  b.connect(generator, "y", scope, "ch0");
  const double sliceMs = 50.0;
  ProjectRun run(b.project(), diagram, util::XTime(sliceMs / 1000.0));
  ASSERT_TRUE(run.session()) << run.problems();
  const auto point = scope->getStateVariable("ch0point");
  ASSERT_TRUE(point);

  // Polled far more often than the slice, every sample is seen once.
  std::vector<float> times;
  std::set<std::uint64_t> stamps;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (times.size() < 12 && std::chrono::steady_clock::now() < until) {
    const Variant value = run.value(point);
    bool ok = false;
    const Point p = value.get<Point>(&ok);
    if (ok && stamps.insert(value.id().value()).second) {
      times.push_back(p(0));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
  ASSERT_GE(times.size(), 6u);
  // The first samples may come while the run settles; after them every sample is later than the
  // one before, and the steps, kept to the slice's deadlines, are one slice apart on average.
  for (std::size_t i = 2; i < times.size(); ++i) {
    EXPECT_GT(times[i] - times[i - 1], 0.0f) << "sample " << i;
  }
  const double mean = (times.back() - times[2]) / static_cast<double>(times.size() - 3);
  EXPECT_NEAR(mean, sliceMs, 2.0);
}

} // namespace
