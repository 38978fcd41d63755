// The schedule laid out flat for the step pass: firing order and repetitions of nested loops, the
// sessions it carries, and when the diagram session lays it out again.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/session/FiringPlan.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::SDFScheduleNode;
using morlin::sdf::sim::session::FiringPlan;

// Lays out schedules as flat lists of entries and compares the firing order they stand for with
// the nested loops they came from. A small interpreter in the fixture unrolls a plan into a string
// of unit names, so order and repetitions are checked together. The later tests run such plans
// through the step pass and watch the unit counters, also after a unit's session was removed. All
// tests rely on units A, B and C existing before the session begins.
class FiringPlanTest : public simtest::DiagramRunFixture {
protected:
  void SetUp() override {
    DiagramRunFixture::SetUp();
    // The order matters: the tests turn a unit's one-letter name into its index in units, 'A'
    // giving 0 and 'C' giving 2.
    for (const char* name : {"A", "B", "C"}) {
      units.push_back(unitOf("Test Every Cycle", name));
    }
    begin();
  }

  /// The units' names in the order the plan fires them, each as often as it fires.
  static std::string firings(const FiringPlan& plan) {
    std::string names;
    append(plan.entries().data(), plan.entries().data() + plan.entries().size(), names);
    return names;
  }

  std::vector<ActorPtr> units;

private:
  // An entry with a span above zero is a loop header, and the next span entries are its body,
  // which may hold further headers. The body is unrolled by recursion once per repetition, while a
  // plain entry adds its unit's name once per repetition.
  static void append(const FiringPlan::Entry* begin, const FiringPlan::Entry* end, std::string& names) {
    for (const FiringPlan::Entry* entry = begin; entry != end; ++entry) {
      for (std::uint32_t i = 0; i < entry->repetitions; ++i) {
        if (entry->span > 0) {
          append(entry + 1, entry + 1 + entry->span, names);
        } else {
          names += entry->actor->getName().toStdString();
        }
      }
      // Jumps over a loop's body, which the recursion has already handled; for a plain entry the
      // span is 0 and nothing is skipped.
      entry += entry->span;
    }
  }
};

TEST_F(FiringPlanTest, NestedLoopsFireInScheduleOrderAsOftenAsTheirRepetitionsSay) {
  const ActorPtr& a = units[0];
  const ActorPtr& b = units[1];
  const ActorPtr& c = units[2];
  struct Case {
    const char* what;
    SDFScheduleNode::Ptr schedule;
    std::string firings;
    std::size_t entries;
  };
  std::vector<Case> cases;
  {
    // A loop that runs once is dissolved into its children.
    const auto root = SDFScheduleNode::create(program.get(), 1);
    root->insert(a, 1);
    root->insert(b, 3);
    root->insert(c, 1);
    cases.push_back({"flat", root, "ABBBC", 3});
  }
  {
    // One pass of the root gives AA and then three times BCC, and the root runs twice. The five
    // entries are the root's header, A, the inner header, B and C.
    const auto root = SDFScheduleNode::create(program.get(), 2);
    root->insert(a, 2);
    const auto inner = root->insert(program.get(), 3);
    inner->insert(b, 1);
    inner->insert(c, 2);
    cases.push_back({"nested loops", root, "AABCCBCCBCCAABCCBCCBCC", 5});
  }
  {
    // Nothing that runs zero times, and no header for a loop without firings.
    const auto root = SDFScheduleNode::create(program.get(), 1);
    root->insert(a, 0);
    // The loop would run four times, but its only child never fires, so neither of them gets an
    // entry. The next line is the reverse case, a loop of zero runs around a unit that would fire.
    root->insert(program.get(), 4)->insert(b, 0);
    root->insert(program.get(), 0)->insert(c, 1);
    root->insert(c, 1);
    cases.push_back({"zero repetitions", root, "C", 1});
  }
  {
    // Two runs of two runs fire A four times. Both loops keep their headers, so with A and B there
    // are four entries; the root runs once and adds none.
    const auto root = SDFScheduleNode::create(program.get(), 1);
    root->insert(program.get(), 2)->insert(program.get(), 2)->insert(a, 1);
    root->insert(b, 1);
    cases.push_back({"loop in a loop", root, "AAAAB", 4});
  }
  cases.push_back({"leaf as root", SDFScheduleNode::create(c, 2), "CC", 1});
  cases.push_back({"no schedule", SDFScheduleNode::Ptr(), "", 0});

  for (const Case& c : cases) {
    const FiringPlan plan = session->makeFiringPlan(c.schedule);
    EXPECT_EQ(c.firings, firings(plan)) << c.what;
    EXPECT_EQ(c.entries, plan.entries().size()) << c.what;
    for (const FiringPlan::Entry& entry : plan.entries()) {
      // Loop headers carry no unit, so only the entries that fire one are compared with the
      // session's own object.
      if (entry.actor) {
        EXPECT_EQ(&sessionOf(units.at(entry.actor->getName().toStdString()[0] - 'A')), entry.unit) << c.what;
      }
    }
  }
}

TEST_F(FiringPlanTest, TheStepFiresAHandMadeScheduleAsItsRepetitionsSay) {
  const auto root = SDFScheduleNode::create(program.get(), 2);
  root->insert(units[0], 3);
  root->insert(program.get(), 2)->insert(units[1], 1);
  startPass();
  // The pass is driven by hand to make it visit this schedule. A fires 2 x 3 = 6 times, B 2 x 2 x
  // 1 = 4 times, and C, which is not in the schedule, not at all.
  morlin::sdf::sim::SimulationStepGenerator pass(session, util::XTime(0.0));
  pass.visitSDFScheduleNode(root);
  EXPECT_EQ(6, counted(units[0], "steps"));
  EXPECT_EQ(4, counted(units[1], "steps"));
  EXPECT_EQ(0, counted(units[2], "steps"));
}

TEST_F(FiringPlanTest, ThePlanIsLaidOutAgainWhenTheScheduleOrTheUnitSessionsChange) {
  const auto schedule = program->getSchedule();
  ASSERT_TRUE(schedule);
  const FiringPlan* plan = &session->getFiringPlan(schedule);
  ASSERT_EQ("ABC", firings(*plan));
  // Kept as a number of its own, because plan is fetched again after the change and the old
  // generation is needed for the comparison.
  const std::uint64_t generation = plan->getGeneration();
  EXPECT_EQ(generation, session->getFiringPlan(schedule).getGeneration()) << "nothing changed";

  session->removeActorExecutionSession(units[1]);
  plan = &session->getFiringPlan(schedule);
  EXPECT_NE(generation, plan->getGeneration());
  // The schedule still names B, so its entry stays in place and only the session in it is null.
  ASSERT_EQ(3u, plan->entries().size());
  EXPECT_EQ(nullptr, plan->entries()[1].unit) << "a unit without session";

  const auto other = SDFScheduleNode::create(program.get(), 1);
  other->insert(units[2], 2);
  EXPECT_EQ("CC", firings(session->getFiringPlan(other)));
}

TEST_F(FiringPlanTest, AUnitWhoseSessionWentAfterThePlanWasLaidOutIsNotFired) {
  startPass();
  step();
  // A copy laid out while B still had its session, so it goes stale with the removal below.
  const FiringPlan plan = session->makeFiringPlan(program->getSchedule());
  const auto removed = session->getActorExecutionSession(units[1]);
  // Removed without an edit of the graph, so the schedule stays the same.
  session->removeActorExecutionSession(units[1]);
  morlin::sdf::sim::SimulationStepGenerator pass(session, util::XTime(0.0));
  pass.run(plan);
  // One ordinary step plus the run of the stale plan make 2 for A and C, while B stays at the 1
  // from before its removal. The ordinary step that follows brings them to 3 and leaves B at 1.
  EXPECT_EQ(2, counted(units[0], "steps"));
  EXPECT_EQ(1, removed->readStateVariable("steps").toInt());
  EXPECT_EQ(2, counted(units[2], "steps"));
  step();
  EXPECT_EQ(3, counted(units[0], "steps"));
  EXPECT_EQ(1, removed->readStateVariable("steps").toInt());
  EXPECT_EQ(3, counted(units[2], "steps"));
}

} // namespace
