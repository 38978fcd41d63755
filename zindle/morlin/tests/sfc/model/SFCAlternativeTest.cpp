// The transitions that decide between the branches of an alternative.
#include <string>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;

// Checks which transitions getTransitions reports for an alternative, and that an alternative
// without branches yields an empty list.
class SFCAlternativeTest : public SfcChartFixture {};

TEST_F(SFCAlternativeTest, TransitionsOfNestedAlternativesInBranchOrder) {
  // The step S4 and the parallel start their branches, so d and e decide nothing; f lies behind
  // the alternative.
  build("Init A[T(a) S1|A[T(b) S2|T(c) S3]|S4 T(d)|P[T(e)]] T(f)");
  std::vector<std::string> texts;
  for (const SFCTransitionPtr& transition : as<SFCAlternative>("A")->getTransitions()) {
    texts.push_back(transition->getExprStr().toStdString());
  }
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), texts);
}

TEST_F(SFCAlternativeTest, AlternativeWithoutBranchesHasNoTransitions) {
  EXPECT_TRUE(SFCAlternative::create(chart)->getTransitions().isEmpty());
}

} // namespace
} // namespace sfctest
