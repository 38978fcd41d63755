// Diagram programs: unique names, protection, rescheduling after edits and inside edit brackets,
// failed rescheduling, notifications and generators.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::observer::DataRole;
using morlin::sdf::ActorPtr;
using morlin::sdf::Model;
using morlin::sdf::ModelPtr;

class ModelTest : public sdftest::SdfProgramFixture {};

TEST_F(ModelTest, ChainWithRatesSchedulesEachUnitItsRepetitions) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  connect(a, "out", b, "in", 2, 3);
  EXPECT_EQ("root(1)[A\u00d73, B\u00d72]", sdftest::describe(program->getSchedule()));
  EXPECT_FALSE(program->isEmpty());
  EXPECT_TRUE(program->scheduleFitsGraph());
}

} // namespace
