// The Path Composer and Path Decomposer blocks.
#include <climits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "NavigationBlockTest.h"
#include "blk_navigation_path_composer_sim/Composer.h"
#include "blk_navigation_path_decomposer_sim/Decomposer.h"
#include "tyk/navigation/Navigation.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::navigation::path::Composer;
using kavrik::units::navigation::path::Decomposer;
using navtest::path;
using tyk::core::variant::Variant;
using tyk::navigation::Path;
using tyk::navigation::Pose;

class PathComposerTest : public ::testing::Test {
protected:
  // Runs once per suite, before its first test. The decomposer's parameterized tests get it too,
  // through their base class.
  static void SetUpTestSuite() { tyk::navigation::init(); }
};

TEST_F(PathComposerTest, JoinsPiecesInInputOrderSkippingEmptyInputs) {
  BlockHarness block = BlockHarness::of<Composer>();
  // p1 stays unset and leaves no gap: the three poses of p0 are followed directly by p2, whose
  // single pose counts as a path of one.
  block.set({{"p0", Variant(path({Pose(1, 1), Pose(2, 2), Pose(3, 3, 0.5f)}))}, {"p2", Variant(Pose(9, 9))}});
  block.step();
  EXPECT_EQ(path({Pose(1, 1), Pose(2, 2), Pose(3, 3, 0.5f), Pose(9, 9)}), block.output<Path>("path"));
}

TEST_F(PathComposerTest, ReadsAllTwentyInputsAndConvertsTexts) {
  BlockHarness block = BlockHarness::of<Composer>();
  // p19 is set before p3, yet the result follows the input numbers. The text holds two poses, each
  // written as position and orientation.
  block.set({{"p19", Variant(Pose(19, 0))}, {"p3", Variant(std::string("(((1 2)0)((3 4)0))"))}});
  block.step();
  EXPECT_EQ(path({Pose(1, 2), Pose(3, 4), Pose(19, 0)}), block.output<Path>("path"));
  // Inputs without a value are read as well, hence 20 and not 2.
  EXPECT_EQ(20u, block.host().namesOf("readInput").size());
}

TEST_F(PathComposerTest, NoInputWrittenGivesAnEmptyPath) {
  BlockHarness block = BlockHarness::of<Composer>();
  block.step();
  bool ok = false;
  EXPECT_EQ(Path(), block.output<Path>("path", &ok));
  // An empty path has to be written; leaving the output alone would not do.
  EXPECT_TRUE(ok);
}

// A text that does not parse and a bool are skipped without stopping the inputs behind them.
TEST_F(PathComposerTest, ValuesThatAreNoPathAddNothing) {
  BlockHarness block = BlockHarness::of<Composer>();
  block.set({{"p0", Variant(std::string("no path"))}, {"p1", Variant(true)}, {"p2", Variant(Pose(1, 0))}});
  block.step();
  EXPECT_EQ(path({Pose(1, 0)}), block.output<Path>("path"));
}

// Each x is the pose's number counted from 1, so a wrong cut shows at once which poses were taken.
const Path five = path({Pose(1, 0), Pose(2, 0), Pose(3, 0), Pose(4, 0), Pose(5, 0)});

// A cut and its expected result. The block's start counts from 1 but first is an index from 0:
// start 3 with length 2 gives first 2 and count 2, the poses 3 and 4.
struct Cut {
  const char* name;
  int start;
  int length;
  int first; // -1: empty
  int count;
};

void PrintTo(const Cut& value, std::ostream* out) { *out << value.name; }

class PathDecomposerTest : public PathComposerTest, public ::testing::WithParamInterface<Cut> {};

TEST_P(PathDecomposerTest, TakesTheStretchAndItsPosesOneByOne) {
  const Cut& c = GetParam();
  BlockHarness block = BlockHarness::of<Decomposer>();
  block.set({{"path", Variant(five)}, {"start", Variant(c.start)}, {"length", Variant(c.length)}});
  block.step();
  Path expected;
  // With a count of 0 the loop does not run, so first has no effect in the rows that expect
  // nothing.
  for (int i = 0; i < c.count; ++i) {
    expected.append(five.at(c.first + i));
  }
  EXPECT_EQ(expected, block.output<Path>("subpath"));
  // The single outputs repeat the stretch pose by pose. Those behind its end have to be written
  // too, with a null pose.
  for (int i = 0; i < Decomposer::outputCount; ++i) {
    const std::string name = "p" + std::to_string(i);
    bool ok = false;
    const Pose pose = block.output<Pose>(name, &ok);
    EXPECT_TRUE(ok) << name;
    EXPECT_EQ(i < c.count ? expected.at(i) : Pose(), pose) << name;
  }
}

// A start below 1 counts as 1 without shortening the cut: -7 with length 2 still gives poses 1 and
// 2. A length of 10 from pose 4 is cut to poses 4 and 5, and a length of 0 or less gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cuts, PathDecomposerTest,
    ::testing::Values(Cut{"StartZero", 0, 2, 0, 2}, Cut{"StartOne", 1, 2, 0, 2},
                      Cut{"StartNegative", -7, 2, 0, 2}, Cut{"Middle", 3, 2, 2, 2},
                      Cut{"PastTheEnd", 6, 2, 0, 0}, Cut{"FarPastTheEnd", 1000, 2, 0, 0},
                      Cut{"LengthReachingPastTheEnd", 4, 10, 3, 2}, Cut{"LengthZero", 1, 0, 0, 0},
                      Cut{"LengthNegative", 1, -3, 0, 0}, Cut{"StartMinimum", INT_MIN, 3, 0, 3},
                      Cut{"StartMaximum", INT_MAX, 3, 0, 0}, Cut{"LengthMaximum", 2, INT_MAX, 1, 4},
                      Cut{"BothMaximum", INT_MAX, INT_MAX, 0, 0}, Cut{"LengthMinimum", 2, INT_MIN, 0, 0}),
    [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

TEST_F(PathComposerTest, TheDecomposerConvertsPosesAndTexts) {
  BlockHarness block = BlockHarness::of<Decomposer>();
  block.set({{"path", Variant(Pose(7, 8))}, {"start", Variant(1)}, {"length", Variant(5)}});
  block.step();
  EXPECT_EQ(path({Pose(7, 8)}), block.output<Path>("subpath"));
  // Uses the same block again, so the unreadable text also has to clear p0, which held (7, 8)
  // after the first step.
  block.set("path", Variant(std::string("no path")));
  block.step();
  EXPECT_EQ(Path(), block.output<Path>("subpath"));
  EXPECT_TRUE(block.output<Pose>("p0").isNull());
}

// The end is exclusive, so 0 and 10 cover all ten poses and equal bounds mean an empty stretch.
// INT_MAX plus INT_MAX does not fit into an int, hence the 64-bit results.
TEST(PathDecomposerStretch, SumsDoNotWrapAround) {
  std::int64_t first = 0;
  std::int64_t end = 0;
  Decomposer::stretch(INT_MIN, INT_MAX, 10, first, end);
  EXPECT_EQ(0, first);
  EXPECT_EQ(10, end);
  Decomposer::stretch(INT_MAX, INT_MAX, 10, first, end);
  EXPECT_EQ(first, end);
}

} // namespace
