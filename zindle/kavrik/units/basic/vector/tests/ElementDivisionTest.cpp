/*
 * Tests the four blocks that combine a vector "a" with a scalar "b" into "c". One parameterised
 * test runs them over a shared reference table, each against its own result column. Separate tests
 * cover what the table test does not single out: division by zero, a NaN divisor and a vector
 * input of the wrong kind.
 */
#include "ElementDivision.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "ElementAddition.h"
#include "ElementMultiplication.h"
#include "ElementSubtraction.h"
#include "VectorTable.h"
#include "plugin/simulation/PluginException.h"

namespace {

using blocktest::BlockHarness;
using blocktest::ReferenceTable;
using namespace kavrik::units::basic::vector;
using vectortest::matchesVector;
using vectortest::sameVector;
using vectortest::tableVector;
using vectortest::Variant;

// One block under test: the suffix of its test name, the table column with its expected results
// and the function that builds it.
struct ElementCase {
  const char* name;
  const char* column;
  // A plain function pointer, so each instance of BlockHarness::of can be stored in the parameter
  // and called only when the test runs.
  BlockHarness (*make)();
};

class ElementOperationTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementOperationTest, AppliesTheScalarToBothComponentsInSinglePrecision) {
  const ReferenceTable table = ReferenceTable::reference("elements.txt");
  BlockHarness block = GetParam().make();
  for (std::size_t row = 0; row < table.rows(); ++row) {
    block.set({{"a", Variant(tableVector(table, row, "a"))}, {"b", Variant(table.toFloat(row, "b"))}});
    block.step();
    EXPECT_TRUE(matchesVector(table, row, GetParam().column, block.output("c")));
  }
}

// The last argument names each instance after its case instead of its index. GoogleTest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Vector2f, ElementOperationTest,
    ::testing::Values(ElementCase{"Addition", "add", &BlockHarness::of<ElementAddition>},
                      ElementCase{"Subtraction", "sub", &BlockHarness::of<ElementSubtraction>},
                      ElementCase{"Multiplication", "mul", &BlockHarness::of<ElementMultiplication>},
                      ElementCase{"Division", "div", &BlockHarness::of<ElementDivision>}),
    [](const ::testing::TestParamInfo<ElementCase>& info) { return std::string(info.param.name); });

TEST(ElementDivisionTest, AZeroScalarOfEitherSignThrowsAndWritesNothing) {
  // The zero vector is included so that 0 / 0 must throw just as 1 / 0 does.
  const Vector2f dividends[] = {Vector2f(1.0f, 2.0f), Vector2f(0.0f, 0.0f)};
  for (const Vector2f& a : dividends) {
    for (float b : {0.0f, -0.0f}) {
      // A new block for each pair, so that the check for written outputs sees this step alone.
      BlockHarness block = BlockHarness::of<ElementDivision>();
      block.set({{"a", Variant(a)}, {"b", Variant(b)}});
      try {
        block.step();
        // Reached only if step() returns normally; without it a missing exception would go
        // unnoticed, as the catch block would not run.
        ADD_FAILURE() << "no exception for a divisor of " << b;
      } catch (const plugin::simulation::PluginException& e) {
        EXPECT_STREQ(e.what(), "Division by zero!");
      }
      EXPECT_TRUE(block.written().empty());
    }
  }
  // No value on "b" is a zero scalar as well.
  BlockHarness block = BlockHarness::of<ElementDivision>();
  block.set("a", Variant(Vector2f(1.0f, 2.0f)));
  EXPECT_THROW(block.step(), plugin::simulation::PluginException);
}

TEST(ElementDivisionTest, ANaNScalarGivesNaNComponents) {
  BlockHarness block = BlockHarness::of<ElementDivision>();
  // NaN compares unequal to zero, so it must not be treated as a zero divisor; the step completes
  // and the NaN spreads to both components.
  block.set({{"a", Variant(Vector2f(1.0f, 2.0f))}, {"b", Variant(std::numeric_limits<float>::quiet_NaN())}});
  block.step();
  const Vector2f c = block.output<Vector2f>("c");
  EXPECT_TRUE(std::isnan(c[0]) && std::isnan(c[1]));
}

TEST(ElementDivisionTest, AVectorInputOfAnotherKindIsTheZeroVector) {
  tyk::core::Vector<float> array;
  // Two floats in a dynamically sized vector are still not a Vector2f. Were they converted, the
  // product would be (6, 8) instead of the zero vector.
  array << 3.0f << 4.0f;
  BlockHarness block = BlockHarness::of<ElementMultiplication>();
  block.set({{"a", Variant(array)}, {"b", Variant(2.0f)}});
  block.step();
  EXPECT_TRUE(sameVector(Vector2f(0.0f, 0.0f), block.output("c")));
}

} // namespace
