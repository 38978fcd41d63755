/*
 * Tests the gates, the edge detectors and the flip-flop through a fake host that stores values by
 * name. Each Gate owns its host, its delegate and one unit; a test sets inputs on the host, calls
 * step and gets "Q" back as a boolean. Gates without memory are checked against a formula over
 * input combinations. The edge detectors and the flip-flop are started first and then taken
 * through a sequence, since their result depends on earlier steps.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NamedValueCallback.h"
#include "kavrik/units/basic/logic/logicalops/AND.h"
#include "kavrik/units/basic/logic/logicalops/AND_FL.h"
#include "kavrik/units/basic/logic/logicalops/NAND.h"
#include "kavrik/units/basic/logic/logicalops/NAND_FL.h"
#include "kavrik/units/basic/logic/logicalops/NOR.h"
#include "kavrik/units/basic/logic/logicalops/NOT.h"
#include "kavrik/units/basic/logic/logicalops/OR.h"
#include "kavrik/units/basic/logic/logicalops/RS.h"
#include "kavrik/units/basic/logic/logicalops/XOR.h"

using namespace kavrik::units::basic::logic::logicalops;
using plugin::simulation::Unit;
using plugin::simulation::UnitDelegate;
using tyk::core::variant::Variant;

namespace {

/// A gate with its fake host; inputs are set by name, "Q" is read back after each step.
class Gate {
public:
  // Builds the Gate on the heap and gives the unit that Gate's own delegate. The delegate is built
  // on the address of the callback, so the object must stay where it was made; handing out a
  // pointer keeps it there.
  template <class T> static std::unique_ptr<Gate> make() {
    std::unique_ptr<Gate> gate(new Gate);
    gate->unit.reset(new T(gate->delegate));
    return gate;
  }

  /// Sets "1" to "8" from the low eight bits of `bits` (bit 0 is input "1").
  void setInputs(unsigned bits) {
    for (int i = 0; i < 8; ++i) {
      callback.set(std::to_string(i + 1), Variant(((bits >> i) & 1u) != 0));
    }
  }
  bool step() {
    // Drops the writes of earlier steps, so the count below covers this step alone.
    callback.writes.clear();
    unit->step();
    EXPECT_EQ(1u, callback.writes.size());
    const Variant q = callback.output("Q");
    EXPECT_EQ(typeid(bool), q.type());
    return q.get<bool>();
  }

  // Declared in the order of use: on destruction the unit goes first, while its delegate and the
  // callback still exist.
  kavrik_test::NamedValueCallback callback;
  UnitDelegate delegate{&callback};
  std::unique_ptr<Unit> unit;

private:
  Gate() = default;
};

// One type for the factories of all gates, so that a table or a list can hold them.
typedef std::function<std::unique_ptr<Gate>()> GateMaker;

} // namespace

TEST(LogicalOps, EightInputGatesOverEveryCombination) {
  struct Case {
    const char* name;
    GateMaker make;
    std::function<bool(unsigned)> expected;
  };
  const std::vector<Case> cases = {
      {"AND", Gate::make<AND>, [](unsigned bits) { return bits == 0xFFu; }},
      {"NAND", Gate::make<NAND>, [](unsigned bits) { return bits != 0xFFu; }},
      {"OR", Gate::make<OR>, [](unsigned bits) { return bits != 0u; }},
      {"NOR", Gate::make<NOR>, [](unsigned bits) { return bits == 0u; }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Gate> gate = c.make();
    EXPECT_EQ(plugin::simulation::STEP_EVERY_CYCLE, gate->unit->behavior()) << c.name;
    // The gate is not rebuilt between combinations, so memory of an earlier one would show as a
    // wrong result.
    for (unsigned bits = 0; bits < 256; ++bits) {
      gate->setInputs(bits);
      EXPECT_EQ(c.expected(bits), gate->step()) << c.name << " inputs " << bits;
    }
  }
}

TEST(LogicalOps, TwoInputAndOneInputGates) {
  for (unsigned bits = 0; bits < 4; ++bits) {
    std::unique_ptr<Gate> xorGate = Gate::make<XOR>();
    // 0xFC holds inputs "3" to "8" true, which must not affect XOR: for bits = 0 the result is
    // still false.
    xorGate->setInputs(bits | 0xFCu);
    EXPECT_EQ(bits == 1u || bits == 2u, xorGate->step()) << bits;
    std::unique_ptr<Gate> notGate = Gate::make<NOT>();
    notGate->setInputs(bits);
    EXPECT_EQ((bits & 1u) == 0u, notGate->step()) << bits;
  }
}

TEST(LogicalOps, InputsReadAsBooleansThroughTheGetter) {
  std::unique_ptr<Gate> gate = Gate::make<AND>();
  gate->setInputs(0xFFu);
  // With the other inputs true, "4" decides alone: the integer 0 gives false and 7 gives true.
  gate->callback.set("4", Variant(0));
  EXPECT_FALSE(gate->step());
  gate->callback.set("4", Variant(7));
  EXPECT_TRUE(gate->step());
  gate->callback.inputs.erase("8"); // an empty input reads as false
  EXPECT_FALSE(gate->step());
}

TEST(LogicalOps, EdgeDetectorsFireForOneStepPerEdge) {
  struct Case {
    const char* name;
    GateMaker make;
    std::vector<unsigned> inputs; // one entry per step
    std::vector<bool> q;
  };
  // 0xFE clears input "1", so the return to 0xFF is a new edge for AND_FL, while a second 0xFF in
  // a row is none. NAND_FL fires on leaving the all-true state, whether all inputs fall at once
  // (0xFF to 0x00) or only "8" does (0xFF to 0x7F).
  const std::vector<Case> cases = {
      // Rising edge at the first step, since the remembered inputs start false.
      {"AND_FL held", Gate::make<AND_FL>, {0xFF, 0xFF, 0xFF}, {true, false, false}},
      {"AND_FL again after a drop", Gate::make<AND_FL>, {0xFF, 0xFE, 0xFF, 0xFF}, {true, false, true, false}},
      {"AND_FL last input late", Gate::make<AND_FL>, {0x7F, 0xFF, 0x7F, 0xFF}, {false, true, false, true}},
      {"AND_FL one input changes in each step", Gate::make<AND_FL>, {0x0F, 0xF0, 0xFF}, {false, false, true}},
      {"NAND_FL first step", Gate::make<NAND_FL>, {0x00, 0xFF}, {false, false}},
      {"NAND_FL input 5 falls",
       Gate::make<NAND_FL>,
       {0xFF, 0xFF, 0xEF, 0xEF, 0xFF},
       {false, false, true, false, false}},
      {"NAND_FL all fall", Gate::make<NAND_FL>, {0xFF, 0x00, 0xFF, 0x7F}, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Gate> gate = c.make();
    gate->unit->start();
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      gate->setInputs(c.inputs[i]);
      EXPECT_EQ(c.q[i], gate->step()) << c.name << " step " << i;
    }
  }
}

TEST(LogicalOps, StartForgetsTheRememberedInputs) {
  for (GateMaker make : {GateMaker(Gate::make<AND_FL>), GateMaker(Gate::make<NAND_FL>)}) {
    std::unique_ptr<Gate> gate = make();
    gate->unit->start();
    gate->setInputs(0xFF);
    // AND_FL gives true here and false in the step after, so only a cleared memory can bring the
    // first result back.
    const bool first = gate->step();
    gate->step();
    gate->unit->start();
    gate->setInputs(0xFF);
    EXPECT_EQ(first, gate->step());
    // With the memory all false, all-false inputs are neither a rise to all true nor a fall from
    // it.
    gate->unit->start();
    gate->setInputs(0x00);
    EXPECT_FALSE(gate->step()) << "no edge right after start with all inputs false";
  }
}

TEST(LogicalOps, FlipFlop) {
  struct Step {
    bool r, s, par, q;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // The columns are R, S, Par and the expected Q. In "reset wins" R and S are both true and "Q"
  // goes false. With "Par" true neither a set nor a reset gets through; it acts in the next step,
  // when "Par" is false and the input is still true.
  const std::vector<Case> cases = {
      {"set, hold, reset",
       {{false, true, false, true}, {false, false, false, true}, {true, false, false, false}}},
      {"reset wins", {{true, true, false, false}, {false, true, false, true}, {true, true, false, false}}},
      {"Par holds from the start",
       {{false, true, true, false}, {false, true, true, false}, {false, true, false, true}}},
      {"Par holds a set state",
       {{false, true, false, true}, {true, false, true, true}, {true, false, false, false}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Gate> gate = Gate::make<RS>();
    gate->unit->start();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      gate->callback.set("R", Variant(s.r));
      gate->callback.set("S", Variant(s.s));
      gate->callback.set("Par", Variant(s.par));
      EXPECT_EQ(s.q, gate->step()) << c.name << " step " << i;
    }
    // With all three inputs false the flip-flop would keep its state, so a true "Q" left by the
    // last row would still be seen here if start did not clear it.
    gate->unit->start();
    gate->callback.set("R", Variant(false));
    gate->callback.set("S", Variant(false));
    gate->callback.set("Par", Variant(false));
    EXPECT_FALSE(gate->step()) << c.name << ": start clears the state";
  }
}
