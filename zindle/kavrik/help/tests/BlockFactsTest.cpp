// The host that help_facts runs every block on: what a block reads while its run is set up and
// never in a step, how it steps, and what the page is told an unconnected input holds.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "BlockFacts.h"

namespace {

using kavrik::help::BlockFacts;
using kavrik::help::BlockValues;
using kavrik::help::readBlockFacts;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

/// Reads "address" when made, "limit" and "mode" when started, "mode" and "in" in every step, and
/// "init" only in its first step: only "address" and "limit" are read at the start alone.
class Starter : public Unit {
public:
  Starter(UnitDelegate& delegate, plugin::simulation::UnitBehavior_t behaviour) : Unit(delegate, behaviour) {
    readStateVariable("address");
  }
  void start() override {
    readInput("limit");
    readInput("mode");
    _first = true;
  }
  void step() override {
    if (_first) {
      readInput("init");
      _first = false;
    }
    readInput("mode");
    readInput("in");
  }

private:
  bool _first = true;
};

/// Starts, then fails in its first step as a block without its peripheral does.
class Refuser : public Unit {
public:
  explicit Refuser(UnitDelegate& delegate) : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}
  void start() override { readInput("port"); }
  void step() override { throw std::runtime_error("no peripheral"); }
};

BlockValues values() {
  BlockValues v;
  v.inputs = {{"flag", Variant(false)},
              {"gain", Variant(0.0f)},
              {"name", Variant(std::string())},
              {"pose", Variant()}};
  v.states = {{"address", Variant(3)}};
  return v;
}

TEST(BlockFacts, NamesWhatIsReadOnlyWhileTheRunIsSetUp) {
  const BlockFacts facts = readBlockFacts(
      "Starter", values(),
      [](UnitDelegate& delegate) { return new Starter(delegate, plugin::simulation::STEP_ON_CHANGE); },
      nullptr);
  ASSERT_TRUE(facts.made) << facts.problem;
  EXPECT_EQ(facts.startOnlyInputs, (std::set<std::string>{"limit"}));
  EXPECT_EQ(facts.startOnlyStates, (std::set<std::string>{"address"}));
  EXPECT_FALSE(facts.everyCycle);
  EXPECT_TRUE(facts.problem.empty()) << facts.problem;
}

TEST(BlockFacts, TellsTheBlocksOwnSteppingBehaviour) {
  for (const auto behaviour : {plugin::simulation::STEP_ON_CHANGE, plugin::simulation::STEP_EVERY_CYCLE}) {
    const BlockFacts facts = readBlockFacts(
        "Starter", values(), [&](UnitDelegate& delegate) { return new Starter(delegate, behaviour); },
        nullptr);
    EXPECT_EQ(facts.everyCycle, behaviour == plugin::simulation::STEP_EVERY_CYCLE);
  }
}

TEST(BlockFacts, KeepsWhatABlockReadBeforeItsRunFailed) {
  const BlockFacts facts = readBlockFacts(
      "Refuser", values(), [](UnitDelegate& delegate) { return new Refuser(delegate); }, nullptr);
  EXPECT_TRUE(facts.made);
  EXPECT_TRUE(facts.everyCycle);
  EXPECT_EQ(facts.startOnlyInputs, (std::set<std::string>{"port"}));
  EXPECT_NE(facts.problem.find("no peripheral"), std::string::npos) << facts.problem;
}

TEST(BlockFacts, ReportsATypeThePlugInDoesNotMake) {
  const BlockFacts facts = readBlockFacts(
      "None", values(), [](UnitDelegate&) { return nullptr; }, nullptr);
  EXPECT_FALSE(facts.made);
  EXPECT_FALSE(facts.problem.empty());
}

TEST(BlockFacts, DescribesTheValueEachUnconnectedInputHolds) {
  const BlockFacts facts = readBlockFacts(
      "Starter", values(),
      [](UnitDelegate& delegate) { return new Starter(delegate, plugin::simulation::STEP_ON_CHANGE); },
      nullptr);
  const std::map<std::string, std::pair<std::string, std::string>> expected = {{"flag", {"bool", "false"}},
                                                                               {"gain", {"number", "0"}},
                                                                               {"name", {"text", ""}},
                                                                               {"pose", {"empty", ""}}};
  EXPECT_EQ(facts.unconnected, expected);
}

TEST(BlockFacts, WritesOneJsonObjectKeyedByType) {
  BlockFacts facts;
  facts.typeId = "A \"quoted\" type";
  facts.made = true;
  facts.everyCycle = true;
  facts.startOnlyInputs = {"x"};
  facts.unconnected = {{"x", {"number", "1.5"}}};
  std::ostringstream out;
  kavrik::help::writeJson(out, {facts});
  EXPECT_EQ(out.str(), "{\n  \"A \\\"quoted\\\" type\": {\"made\": true, \"runs\": \"cycle\", \"dialog\": "
                       "false, \"startOnlyInputs\": "
                       "[\"x\"], \"startOnlyStates\": [], \"unconnected\": {\"x\": [\"number\", \"1.5\"]}, "
                       "\"problem\": \"\"}\n}\n");
}

} // namespace
