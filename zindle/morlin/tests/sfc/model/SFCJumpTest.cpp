// Jumps: destinations, the destination's new names and validity of destination names.
#include <string>

#include <gtest/gtest.h>

#include "SfcChartFixture.h"

namespace sfctest {
namespace {

using namespace morlin::sfc;
using modeltest::RecordingObserver;

// Checks that a jump holds its destination as an item, announces a change of it and passes on the
// destination's renames as its own NAME_CHANGED. Changing the destination also moves the name
// observation from the old step to the new one.
class SFCJumpTest : public SfcChartFixture {};

TEST_F(SFCJumpTest, DestinationChangesAreAnnounced) {
  build("Init T(a) Run T(b) J(Init)");
  const SFCJumpPtr jump = as<SFCJump>("J(Init)");
  EXPECT_EQ(item("Init"), jump->getJumpDestination());
  // The destination is held as a pointer here, and the destination id stays empty.
  EXPECT_TRUE(jump->getJumpDestinationId().isEmpty());
  RecordingObserver observer;
  jump->registerObserver(morlin::observer::JUMP_DESTINATION_CHANGED, &observer);
  jump->setJumpDestination(item("Run"));
  jump->setJumpDestination(SFCItemPtr());
  ASSERT_EQ(2u, observer.records().size());
  EXPECT_EQ(jump.get(), observer.records()[0].source);
  EXPECT_EQ(item("Run"), observer.records()[0].payload.get<SFCItemPtr>());
  // Clearing the destination is announced as well, with a null item as payload.
  EXPECT_FALSE(observer.records()[1].payload.get<SFCItemPtr>());
  EXPECT_FALSE(jump->getJumpDestination());
}

TEST_F(SFCJumpTest, PassesOnTheNewNameOfItsDestinationOnly) {
  build("Init T(a) Run T(b) J(Run)");
  const SFCJumpPtr jump = as<SFCJump>("J(Run)");
  RecordingObserver observer;
  jump->registerObserver(morlin::observer::NAME_CHANGED, &observer);
  as<SFCSimple>("Run")->setName(util::XmlString("Work"));
  // Init isn't the destination yet, so its rename must not add a second record.
  as<SFCSimple>("Init")->setName(util::XmlString("Start"));
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(jump.get(), observer.records()[0].source);
  EXPECT_EQ("Work", observer.records()[0].payload.get<std::string>());
  // Here the jump must stop observing Run. The tokens are those of the build text and still find
  // both steps after their renames.
  jump->setJumpDestination(item("Init"));
  as<SFCSimple>("Run")->setName(util::XmlString("Again"));
  EXPECT_EQ(1u, observer.records().size()) << "the old destination is no longer followed";
}

TEST_F(SFCJumpTest, ValidDestinationsAreStepNames) {
  build("Init T(a) A[T(b) Inner T(c)] J(Init)");
  const SFCJumpPtr jump = as<SFCJump>("J(Init)");
  EXPECT_TRUE(jump->isValidJumpDestination("Init"));
  // A step nested in an alternative is as valid as one on the main chain; the comparison is
  // case-sensitive.
  EXPECT_TRUE(jump->isValidJumpDestination("Inner"));
  EXPECT_FALSE(jump->isValidJumpDestination("init"));
  EXPECT_FALSE(jump->isValidJumpDestination(""));
}

TEST_F(SFCJumpTest, RemovingAnotherItemLeavesTheDestination) {
  build("Init T(a) Run T(b) J(Run)");
  RecordingObserver observer;
  item("J(Run)")->registerObserver(morlin::observer::JUMP_DESTINATION_CHANGED, &observer);
  // Taking out T(a) relinks the chain around Run, which must neither clear the destination nor
  // announce a change.
  chart->removeItem(item("T(a)"));
  EXPECT_EQ(item("Run"), as<SFCJump>("J(Run)")->getJumpDestination());
  EXPECT_TRUE(observer.records().empty());
}

} // namespace
} // namespace sfctest
