// The start, stop and clean-up passes over a diagram's units.
#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "plugin/simulation/PluginException.h"

namespace {

using morlin::sdf::ActorPtr;

// Drives the start, stop and clean-up passes over a diagram and reads the outcome from state
// variables in which the counting units tally their own calls, so a count of 1 shows that a pass
// neither missed nor repeated a unit.
class SimulationGraphPassTest : public simtest::DiagramRunFixture {};

TEST_F(SimulationGraphPassTest, EachPassReachesEveryUnitOnce) {
  const ActorPtr a = unitOf("Test Counting", "A");
  const ActorPtr b = unitOf("Test Every Cycle", "B");
  // Served by the engine and without call counters, so the loop below leaves it out.
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "g");
  connect(a, "out", b, "in");
  begin();
  startPass();
  // A steps only on change, yet the first step fires it too, so both units reach 1.
  step();
  stopPass();
  cleanupPass();
  for (const ActorPtr& unit : {a, b}) {
    for (const char* counter : {"starts", "steps", "stops", "cleanups"}) {
      EXPECT_EQ(1, counted(unit, counter)) << unit->getName().toStdString() << " " << counter;
    }
  }
}

TEST_F(SimulationGraphPassTest,
       AUnitAddedBeforeTheStartPassIsStartedOnceAndOneAddedAfterTheLastRunNeverRuns) {
  const ActorPtr a = unitOf("Test Counting", "A");
  begin();
  // Joins after begin(), so the start pass has to pick it up from the diagram as it is now.
  const ActorPtr early = unitOf("Test Counting", "Early");
  startPass();
  EXPECT_EQ(1, counted(early, "starts"));
  stopPass();
  const ActorPtr late = unitOf("Test Counting", "Late");
  cleanupPass();
  // The clean-up pass must not open a session for a unit that was never started.
  EXPECT_FALSE(session->getActorExecutionSession(late));
  EXPECT_EQ(1, counted(early, "cleanups"));
}

} // namespace
