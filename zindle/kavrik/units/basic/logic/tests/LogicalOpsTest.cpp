/*
 * Checks the logic gates, the two edge detectors and the flip-flop through their named inputs and
 * "Q". A block comes from a factory, gets its inputs and is stepped through stepQ, which also
 * checks that "Q" is the only write. The eight-input gates are tried with all 256 combinations;
 * the blocks with memory get sequences, where a result depends on the steps before. Reads are
 * checked too: which inputs a gate reads, in what order, and where it stops.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AND.h"
#include "AND_FL.h"
#include "BlockHarness.h"
#include "NAND.h"
#include "NAND_FL.h"
#include "NOR.h"
#include "NOT.h"
#include "OR.h"
#include "RS.h"
#include "XOR.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::variant::Variant;
using namespace kavrik::units::basic::logic;

/// Sets "1" to "8" from the low eight bits of `bits` (bit 0 is input "1").
void setInputs(BlockHarness& gate, unsigned bits) {
  for (int i = 0; i < 8; ++i) {
    gate.set(std::to_string(i + 1), Variant(((bits >> i) & 1u) != 0));
  }
}

/// Steps the gate and returns "Q", which must be written as a boolean, once.
bool stepQ(BlockHarness& gate) {
  gate.step();
  EXPECT_EQ(gate.written(), std::vector<std::string>{"Q"});
  bool isBool = false;
  const bool q = gate.output<bool>("Q", &isBool);
  EXPECT_TRUE(isBool);
  return q;
}

/// The inputs a step read, in order.
std::vector<std::string> readInputs(const BlockHarness& gate) {
  std::vector<std::string> names;
  for (const plugin_test::Call& call : gate.host().callsOf("readInput")) {
    names.push_back(call.arguments.front());
  }
  return names;
}

// A std::function gives the factories of different gates one type, so that they can share a table
// or a loop list.
typedef std::function<BlockHarness()> Make;

TEST(LogicalOpsTest, EightInputGatesOverEveryCombination) {
  struct Case {
    const char* name;
    Make make;
    std::function<bool(unsigned)> expected;
  };
  const std::vector<Case> cases = {
      {"AND", BlockHarness::of<AND>, [](unsigned bits) { return bits == 0xFFu; }},
      {"NAND", BlockHarness::of<NAND>, [](unsigned bits) { return bits != 0xFFu; }},
      {"OR", BlockHarness::of<OR>, [](unsigned bits) { return bits != 0u; }},
      {"NOR", BlockHarness::of<NOR>, [](unsigned bits) { return bits == 0u; }},
  };
  for (const Case& c : cases) {
    // One gate serves all 256 combinations, so a result left over from the combination before
    // would show up.
    BlockHarness gate = c.make();
    for (unsigned bits = 0; bits < 256; ++bits) {
      setInputs(gate, bits);
      EXPECT_EQ(stepQ(gate), c.expected(bits)) << c.name << " inputs " << bits;
    }
  }
}

TEST(LogicalOpsTest, AndAndOrStopReadingAtTheDecidingInput) {
  const std::vector<std::string> upToThree = {"1", "2", "3"};
  const std::vector<std::string> all = {"1", "2", "3", "4", "5", "6", "7", "8"};
  for (Make make : {Make(BlockHarness::of<AND>), Make(BlockHarness::of<NAND>)}) {
    BlockHarness gate = make();
    // 0xFB has only bit 2 clear among its eight bits. That false input settles AND and NAND, so
    // inputs "4" to "8" are not read; with 0xFF no input settles the result and all eight are
    // read.
    setInputs(gate, 0xFBu); // input "3" false
    stepQ(gate);
    EXPECT_EQ(readInputs(gate), upToThree);
    setInputs(gate, 0xFFu);
    stepQ(gate);
    EXPECT_EQ(readInputs(gate), all);
  }
  for (Make make : {Make(BlockHarness::of<OR>), Make(BlockHarness::of<NOR>)}) {
    BlockHarness gate = make();
    // The mirror case: for OR and NOR a true input settles the result, so 0x04 stops at "3" and
    // 0x00 reads to the end.
    setInputs(gate, 0x04u); // input "3" true
    stepQ(gate);
    EXPECT_EQ(readInputs(gate), upToThree);
    setInputs(gate, 0x00u);
    stepQ(gate);
    EXPECT_EQ(readInputs(gate), all);
  }
}

TEST(LogicalOpsTest, ExclusiveOrAndNot) {
  for (unsigned bits = 0; bits < 4; ++bits) {
    BlockHarness xorGate = BlockHarness::of<XOR>();
    // Inputs "3" to "8" are held true to show that XOR takes only "1" and "2": with bits = 3 the
    // result is still false.
    setInputs(xorGate, bits | 0xFCu);
    EXPECT_EQ(stepQ(xorGate), bits == 1u || bits == 2u) << bits;
    EXPECT_EQ(readInputs(xorGate), (std::vector<std::string>{"1", "2"}));
    BlockHarness notGate = BlockHarness::of<NOT>();
    setInputs(notGate, bits);
    EXPECT_EQ(stepQ(notGate), (bits & 1u) == 0u) << bits;
    EXPECT_EQ(readInputs(notGate), std::vector<std::string>{"1"});
  }
}

TEST(LogicalOpsTest, EveryGateStepsInEveryCycle) {
  for (Make make : {Make(BlockHarness::of<AND>), Make(BlockHarness::of<AND_FL>), Make(BlockHarness::of<NAND>),
                    Make(BlockHarness::of<NAND_FL>), Make(BlockHarness::of<OR>), Make(BlockHarness::of<NOR>),
                    Make(BlockHarness::of<XOR>), Make(BlockHarness::of<NOT>), Make(BlockHarness::of<RS>)}) {
    EXPECT_EQ(make().unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  }
}

TEST(LogicalOpsTest, InputsAreReadThroughTheBooleanGetter) {
  BlockHarness gate = BlockHarness::of<AND>();
  setInputs(gate, 0xFFu);
  gate.set("4", Variant(0));
  EXPECT_FALSE(stepQ(gate));
  gate.set("4", Variant(7));
  EXPECT_TRUE(stepQ(gate));
  gate.set("8", Variant()); // unset reads as false
  EXPECT_FALSE(stepQ(gate));
}

TEST(LogicalOpsTest, EdgeDetectorsFireForOneStepPerEdge) {
  struct Case {
    const char* name;
    Make make;
    std::vector<unsigned> inputs; // one entry per step
    std::vector<bool> q;
  };
  // AND_FL is expected to fire when the eight inputs become all true, NAND_FL when they stop being
  // all true. 0x0F then 0xF0 sets each input once but never all together, so only 0xFF fires. 0xEF
  // clears bit 4, input "5": NAND_FL fires once and not in the second 0xEF step. Its 0x00, 0xFF
  // row stays false, as no all-true step came before.
  const std::vector<Case> cases = {
      // A rising edge at the first step: the remembered inputs start false.
      {"AND FL held", BlockHarness::of<AND_FL>, {0xFF, 0xFF, 0xFF}, {true, false, false}},
      {"AND FL after a drop", BlockHarness::of<AND_FL>, {0xFF, 0xFE, 0xFF, 0xFF}, {true, false, true, false}},
      {"AND FL last input late",
       BlockHarness::of<AND_FL>,
       {0x7F, 0xFF, 0x7F, 0xFF},
       {false, true, false, true}},
      {"AND FL halves", BlockHarness::of<AND_FL>, {0x0F, 0xF0, 0xFF}, {false, false, true}},
      {"NAND FL first steps", BlockHarness::of<NAND_FL>, {0x00, 0xFF}, {false, false}},
      {"NAND FL input 5 falls",
       BlockHarness::of<NAND_FL>,
       {0xFF, 0xFF, 0xEF, 0xEF, 0xFF},
       {false, false, true, false, false}},
      {"NAND FL all fall", BlockHarness::of<NAND_FL>, {0xFF, 0x00, 0xFF, 0x7F}, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    BlockHarness gate = c.make();
    gate.start();
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      setInputs(gate, c.inputs[i]);
      EXPECT_EQ(stepQ(gate), c.q[i]) << c.name << " step " << i;
      EXPECT_EQ(readInputs(gate).size(), 8u) << "every input is read and remembered";
    }
  }
}

TEST(LogicalOpsTest, StartForgetsTheRememberedInputs) {
  for (Make make : {Make(BlockHarness::of<AND_FL>), Make(BlockHarness::of<NAND_FL>)}) {
    BlockHarness gate = make();
    gate.start();
    setInputs(gate, 0xFF);
    // For AND_FL this is true and the next step gives false, so getting true again shows that
    // start cleared the memory; for NAND_FL it is false.
    const bool first = stepQ(gate);
    stepQ(gate);
    gate.start();
    EXPECT_EQ(stepQ(gate), first);
    gate.start();
    setInputs(gate, 0x00);
    EXPECT_FALSE(stepQ(gate)) << "no edge right after start with every input false";
  }
}

TEST(LogicalOpsTest, FlipFlop) {
  struct Step {
    bool r, s, par, q;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The columns are R, S, Par and the expected Q. While "Par" is true the state is frozen: a set
  // from the start takes effect only once "Par" drops, and a reset leaves "Q" true until the third
  // step.
  const std::vector<Case> cases = {
      {"set, keep, reset",
       {{false, true, false, true}, {false, false, false, true}, {true, false, false, false}}},
      {"reset wins", {{true, true, false, false}, {false, true, false, true}, {true, true, false, false}}},
      {"Par holds from the start",
       {{false, true, true, false}, {false, true, true, false}, {false, true, false, true}}},
      {"Par holds a set state",
       {{false, true, false, true}, {true, false, true, true}, {true, false, false, false}}},
  };
  for (const Case& c : cases) {
    BlockHarness gate = BlockHarness::of<RS>();
    gate.start();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      gate.set({{"R", Variant(s.r)}, {"S", Variant(s.s)}, {"Par", Variant(s.par)}});
      EXPECT_EQ(stepQ(gate), s.q) << c.name << " step " << i;
      // All three are read even when "R" or "Par" alone decides the result.
      EXPECT_EQ(readInputs(gate), (std::vector<std::string>{"R", "S", "Par"}));
    }
    // Only the case "Par holds from the start" ends with "Q" true, so it is the one that can show
    // start clearing the state.
    gate.start();
    gate.set({{"R", Variant(false)}, {"S", Variant(false)}, {"Par", Variant(false)}});
    EXPECT_FALSE(stepQ(gate)) << c.name << ": start clears the state";
  }
}

} // namespace
