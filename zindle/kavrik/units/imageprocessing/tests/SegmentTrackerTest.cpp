// The segment tracker on BlockHarness: candidates, areas, centres and the pick of every start
// rule from OpenCV's 8-connected components of drawn fixtures; the circle overlay rules; the
// block's own overlays; and hostile overlays.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "ImageFixtures.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenttracker_sim/SegmentTracker.h"

namespace {

using blocktest::BlockHarness;
using tyk::core::Circle;
using tyk::core::Color;
using tyk::core::Point;
using tyk::core::image::Image;
// Compares a tracking block with a model written here: oracle() lists the regions of a grey image,
// startPick() chooses among them by rule, and expectOutputs() compares position, area,
// displacement and count. Other tests feed candidates as circles attached to a colour image, which
// gives exact control of position, size and colour. The block keeps state: its first step picks by
// the init rule, later steps follow the candidate nearest the last position, and start() or
// restart makes the rule count again. Order of steps therefore matters within each test.
typedef tyk::core::variant::Variant Variant;
namespace ip = kavrik::units::imageprocessing;

// One expected region or circle: whole-number centre and area, as the block reports them.
struct Candidate {
  int x, y, area;
};

/// OpenCV's 8-connected components with at least minArea pixels, in the order of their first
/// pixel (row by row), with truncated mean centres.
std::vector<Candidate> oracle(const cv::Mat& grey, int minArea) {
  cv::Mat labels, stats, centroids;
  // The returned count includes the background as label 0, so real components have labels 1 to n -
  // 1.
  const int n = cv::connectedComponentsWithStats(grey, labels, stats, centroids, 8, CV_32S);
  // Each pair holds a component's first pixel index and its label, with INT_MAX for a label not
  // met yet. The index comes first because pairs sort by their first member.
  std::vector<std::pair<int, int>> first(n, {INT_MAX, 0});
  for (int y = 0; y < labels.rows; ++y) {
    for (int x = 0; x < labels.cols; ++x) {
      const int label = labels.at<int>(y, x);
      if (label > 0 && first[label].first == INT_MAX) {
        // Scanning row by row, the first hit is the smallest index. In an image 100 wide, the
        // pixel at x 7, y 2 has index 2 * 100 + 7 = 207.
        first[label] = {y * labels.cols + x, label};
      }
    }
  }
  // The background slot stays in front, out of the sort. Its INT_MAX would otherwise move to the
  // end, and the loop from 1 would then miss a real component.
  std::sort(first.begin() + 1, first.end());
  std::vector<Candidate> result;
  for (int i = 1; i < n; ++i) {
    const int label = first[i].second;
    const int area = stats.at<int>(label, cv::CC_STAT_AREA);
    if (area >= minArea) {
      // The centre is summed again in whole numbers because the division must truncate: a mean of
      // 12.9 gives 12. OpenCV's own centroids are fractional and stay unused.
      long long sx = 0, sy = 0;
      for (int y = 0; y < labels.rows; ++y) {
        for (int x = 0; x < labels.cols; ++x) {
          if (labels.at<int>(y, x) == label) {
            sx += x;
            sy += y;
          }
        }
      }
      result.push_back({int(sx / area), int(sy / area), area});
    }
  }
  return result;
}

/// The pick of start rule `rule` from a candidate table (strict comparisons, earliest wins), or
/// the nearest to the centre of a width x height image for rule 1.
int startPick(const std::vector<Candidate>& c, int rule, int width, int height) {
  int pick = -1;
  // Rules 3 and 4 look for the smallest y or x and start from the image size; the others look for
  // the largest value and start from 0. A candidate at exactly the start value is not chosen, so
  // the result can stay -1 even when the table has entries.
  long long best = rule == 3 ? height : rule == 4 ? width : 0;
  for (int i = 0; i < int(c.size()); ++i) {
    const long long value = rule == 0 ? c[i].area : rule == 2 || rule == 3 ? c[i].y : c[i].x;
    // Strict comparison in both directions keeps the earlier of two equal candidates.
    const bool better = rule == 3 || rule == 4 ? value < best : value > best;
    if (rule != 1 && better) {
      best = value;
      pick = i;
    }
  }
  if (rule == 1) {
    float nearest = 1e11f;
    for (int i = 0; i < int(c.size()); ++i) {
      // The image centre uses whole-number halves, as in the block's expected displacement, so a
      // width of 101 has its centre at 50.
      const float d = std::sqrt(
          float((width / 2 - c[i].x) * (width / 2 - c[i].x) + (height / 2 - c[i].y) * (height / 2 - c[i].y)));
      if (d < nearest) {
        nearest = d;
        pick = i;
      }
    }
  }
  return pick;
}

Image grey(const cv::Mat& scene) { return imagetest::fromMat(scene, tyk::core::image::Gray); }

void expectOutputs(const BlockHarness& block, const Candidate& pick, int vx, int vy, int count) {
  EXPECT_EQ(block.output<int>("x"), pick.x);
  EXPECT_EQ(block.output<int>("y"), pick.y);
  EXPECT_EQ(block.output<int>("area"), pick.area);
  EXPECT_EQ(block.output<int>("vx"), vx);
  EXPECT_EQ(block.output<int>("vy"), vy);
  EXPECT_EQ(block.output<int>("numsegments"), count);
}

struct RuleCase {
  const char* name;
  int rule;
  int minArea;
};

class SegmentTrackerStartRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(SegmentTrackerStartRuleTest, PicksByTheRuleThenFollowsTheNearest) {
  const cv::Mat scene = imagetest::blobScene();
  const std::vector<Candidate> candidates = oracle(scene, GetParam().minArea);
  // With a single candidate each rule would give the same pick and the test would show nothing.
  ASSERT_GE(candidates.size(), 2u);
  const int pick = startPick(candidates, GetParam().rule, scene.cols, scene.rows);
  ASSERT_GE(pick, 0);

  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block.start();
  block
      .set({{"input", Variant(grey(scene))},
            {"init", Variant(GetParam().rule)},
            {"minarea", Variant(GetParam().minArea)}})
      .step();
  EXPECT_EQ(block.written(),
            (std::vector<std::string>{"x", "y", "area", "vx", "vy", "numsegments", "output"}));
  // Rule 1 starts from the image centre, so its first displacement is the way from there to the
  // pick. The other rules have no earlier position and report zero.
  if (GetParam().rule == 1) {
    expectOutputs(block, candidates[pick], candidates[pick].x - scene.cols / 2,
                  candidates[pick].y - scene.rows / 2, int(candidates.size()));
  } else {
    expectOutputs(block, candidates[pick], 0, 0, int(candidates.size()));
  }

  // The scene moved by (3, 2): the nearest candidate to the last position is the same blob.
  cv::Mat moved(scene.size(), scene.type(), cv::Scalar(0));
  // The last 3 columns and 2 rows drop out, which makes both rectangles the same size, as a copy
  // into a window needs. Regions cut off there change, so the oracle runs again on the moved
  // picture.
  scene(cv::Rect(0, 0, scene.cols - 3, scene.rows - 2))
      .copyTo(moved(cv::Rect(3, 2, scene.cols - 3, scene.rows - 2)));
  const std::vector<Candidate> next = oracle(moved, GetParam().minArea);
  int nearest = -1;
  float best = 1e11f;
  for (int i = 0; i < int(next.size()); ++i) {
    const int dx = candidates[pick].x - next[i].x, dy = candidates[pick].y - next[i].y;
    const float d = std::sqrt(float(dx * dx + dy * dy));
    // As in the block's tie rule, an equally near later candidate does not replace an earlier one.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // init changes in the same step to show that the rule is ignored while tracking. The remainder
  // keeps it among the known rules: 5 becomes 0, not 6, which would be rewritten.
  block.set({{"input", Variant(grey(moved))}, {"init", Variant((GetParam().rule + 1) % 6)}}).step();
  expectOutputs(block, next[nearest], next[nearest].x - candidates[pick].x,
                next[nearest].y - candidates[pick].y, int(next.size()));
}

// A region may equal minArea, so the row LargestAbove9 passes 10 to ask for ten pixels or more.
const RuleCase ruleCases[] = {
    {"Largest", 0, 0},        {"Center", 1, 0}, {"Bottom", 2, 0},         {"Top", 3, 0},
    {"Left", 4, 0},           {"Right", 5, 0},  {"LargestAbove9", 0, 10}, {"TopAbove100", 3, 100},
    {"LeftAbove100", 4, 100},
};

INSTANTIATE_TEST_SUITE_P(Rules, SegmentTrackerStartRuleTest, testing::ValuesIn(ruleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Candidates come from the attached circles, so the pixels are left unfilled. The default size
// puts the image centre at (50, 40).
Image withCircles(const std::vector<Circle>& circles, unsigned width = 100, unsigned height = 80) {
  Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  for (const Circle& circle : circles) {
    tyk::core::image::addCircle(image, circle);
  }
  return image;
}

// Blue by default because the tracker skips red circles; red is the colour it gives its own pick.
Circle circle(int x, int y, float radius, Color colour = Color::blue) {
  Circle c(Point(x, y), radius);
  c.setColor(colour);
  return c;
}

TEST(SegmentTrackerBlock, TiesGoToTheEarlierCandidate) {
  for (int rule : {0, 2, 3, 4, 5}) {
    BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
    // Equal areas and equal y everywhere, equal x in the first and third: the first wins, but
    // for the largest x.
    block
        .set({{"input", Variant(withCircles({circle(10, 40, 5), circle(30, 40, 5), circle(10, 40, 5)}))},
              {"init", Variant(rule)},
              {"minarea", Variant(0)}})
        .step();
    // For rule 5 the second circle wins, as 30 > 10. The first and third share x 10, so x alone
    // cannot tell them apart, and the colour check below settles which one was picked.
    EXPECT_EQ(block.output<int>("x"), rule == 5 ? 30 : 10) << rule;
    const tyk::core::Vector<Circle> drawn = tyk::core::image::getCircles(block.output<Image>("output"));
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_EQ(drawn.at(0).color(), rule == 5 ? Color::blue : Color::red) << rule;
  }
}

TEST(SegmentTrackerBlock, CirclesMustExceedMinareaWhileRegionsMayEqualIt) {
  // A circle of radius 4 has the float area 50.265484; minarea 50 keeps it, a minarea of its
  // truncated area plus one drops it.
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block.set({{"input", Variant(withCircles({circle(10, 10, 4)}))}, {"minarea", Variant(50)}}).step();
  EXPECT_EQ(block.output<int>("numsegments"), 1);
  EXPECT_EQ(block.output<int>("area"), 50);
  // The area 12.57 is above its truncated value 12, so the circle stays, while 13 drops it. The
  // comparison thus uses the float area and not the whole number that is reported.
  const float area = Circle(Point(0, 0), 2.0f).area(); // 12.566371
  block.set({{"input", Variant(withCircles({circle(10, 10, 2)}))}, {"minarea", Variant(int(area))}}).step();
  EXPECT_EQ(block.output<int>("numsegments"), 1);
  block.set({{"input", Variant(withCircles({circle(10, 10, 2)}))}, {"minarea", Variant(13)}}).step();
  EXPECT_EQ(block.output<int>("numsegments"), 0);

  // A radius whose float area is a whole number: that number as minarea is not exceeded.
  float exact = 0.0f;
  int whole = 0;
  // The square root gives a radius near the wanted area k, and nextafter then moves up one
  // representable float at a time, up to 64 times, until the computed area is exactly k. whole
  // stays 0 if no k works out, and the assertion below stops the test then.
  for (int k = 20; k < 400 && whole == 0; ++k) {
    float r = std::sqrt(float(k) / 3.1415927f);
    for (int step = 0; step < 64 && whole == 0; ++step, r = std::nextafter(r, 100.0f)) {
      if (Circle(Point(0, 0), r).area() == float(k)) {
        exact = r;
        whole = k;
      }
    }
  }
  ASSERT_NE(whole, 0);
  // The circle of radius 0 has area 0 and is out both times, so the count goes from 0 to 1 through
  // the exact circle alone once minarea drops by one.
  block
      .set({{"input", Variant(withCircles({circle(10, 10, 0), circle(12, 12, exact)}))},
            {"minarea", Variant(whole)}})
      .step();
  EXPECT_EQ(block.output<int>("numsegments"), 0);
  block.set("minarea", Variant(whole - 1)).step();
  EXPECT_EQ(block.output<int>("numsegments"), 1);

  cv::Mat scene(20, 20, CV_8UC1, cv::Scalar(0));
  // The filled square covers 5 * 5 = 25 pixels, so minarea 25 keeps it and 26 does not.
  cv::rectangle(scene, cv::Rect(2, 2, 5, 5), cv::Scalar(255), cv::FILLED);
  BlockHarness regions = BlockHarness::of<ip::SegmentTracker>();
  regions.set({{"input", Variant(grey(scene))}, {"minarea", Variant(25)}}).step();
  EXPECT_EQ(regions.output<int>("numsegments"), 1);
  EXPECT_EQ(regions.output<int>("area"), 25);
  regions.set("minarea", Variant(26)).step();
  EXPECT_EQ(regions.output<int>("numsegments"), 0);
}

TEST(SegmentTrackerBlock, DrawsACrossAndACircleAroundEveryCandidateOnItsOwnCopy) {
  const Image input = withCircles({circle(20, 30, 6), circle(70, 50, 3), circle(50, 50, 9, Color::red)});
  tyk::core::image::addLine(input.isNull() ? const_cast<Image&>(input) : const_cast<Image&>(input),
                            tyk::core::Line(0, 0, 5, 5));
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block.set({{"input", Variant(input)}, {"init", Variant(0)}}).step();
  const Image output = block.output<Image>("output");
  const tyk::core::Vector<tyk::core::Line> lines = tyk::core::image::getLines(output);
  // Just the two strokes of the cross are there: the line already on the input is not carried
  // over.
  ASSERT_EQ(lines.size(), 2);
  // The cross reaches 5 pixels each way from the pick at (20, 30), so from x 15 to 25 and from y
  // 25 to 35.
  EXPECT_EQ(lines.at(0), tyk::core::Line(15, 30, 25, 30));
  EXPECT_EQ(lines.at(1), tyk::core::Line(20, 25, 20, 35));
  EXPECT_EQ(lines.at(0).color(), Color::red);
  const tyk::core::Vector<Circle> circles = tyk::core::image::getCircles(output);
  // The input's red circle is no candidate and is gone from the output, which leaves one circle
  // for each of the two blue ones.
  ASSERT_EQ(circles.size(), 2);
  EXPECT_EQ(circles.at(0).center(), Point(20, 30));
  // The drawn radius is worked back from the truncated area and rounded down: radius 6 has area
  // 113.1, stored as 113, and the root of 113 / 3.1415927 is 5.997, so 5 is drawn.
  EXPECT_EQ(circles.at(0).radius(), std::floor(std::sqrt(float(int(circle(0, 0, 6).area())) / 3.1415927f)));
  EXPECT_EQ(circles.at(0).color(), Color::red);
  EXPECT_EQ(circles.at(1).color(), Color::blue);
  // Fan-out: the image the block received keeps its overlays.
  EXPECT_EQ(tyk::core::image::getCircles(input).size(), 3);
  EXPECT_EQ(tyk::core::image::getLines(input).size(), 1);
  EXPECT_EQ(output.constData(), input.constData()) << "the pixels are not copied";
}

TEST(SegmentTrackerBlock, ASecondTrackerInAChainIgnoresTheFirstsPick) {
  BlockHarness first = BlockHarness::of<ip::SegmentTracker>();
  BlockHarness second = BlockHarness::of<ip::SegmentTracker>();
  // The first block picks the largest circle, at x 20, and draws it red. The second skips red and
  // has two candidates left, the larger of them at x 70.
  first
      .set({{"input", Variant(withCircles({circle(20, 30, 9), circle(70, 50, 5), circle(40, 10, 4)}))},
            {"init", Variant(0)}})
      .step();
  EXPECT_EQ(first.output<int>("x"), 20);
  second.set({{"input", first.output("output")}, {"init", Variant(0)}}).step();
  EXPECT_EQ(second.output<int>("numsegments"), 2);
  EXPECT_EQ(second.output<int>("x"), 70);
}

TEST(SegmentTrackerBlock, RestartReappliesTheRuleWhichOtherwiseHoldsUntilStart) {
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  // The two rules disagree on this picture: rule 0 takes the larger circle at x 20, rule 3 the
  // upper one at x 80. x therefore shows which rule, if any, was applied.
  const Variant image(withCircles({circle(20, 70, 9), circle(80, 10, 5)}));
  block.set({{"input", image}, {"init", Variant(0)}}).step();
  EXPECT_EQ(block.output<int>("x"), 20);
  block.set("init", Variant(3)).step();
  EXPECT_EQ(block.output<int>("x"), 20) << "a new rule while tracking changes nothing";
  block.set("restart", Variant(true)).step();
  EXPECT_EQ(block.output<int>("x"), 80);
  // The pick jumps from x 20 to x 80, yet the displacement is zero, because a restart forgets the
  // earlier position.
  EXPECT_EQ(block.output<int>("vx"), 0);
  block.set("init", Variant(0)).step();
  EXPECT_EQ(block.output<int>("x"), 20) << "restart held true re-applies the rule";
  // Once restart is false again the block follows the circle at x 20, and the new rule waits.
  block.set({{"restart", Variant(false)}, {"init", Variant(3)}}).step();
  EXPECT_EQ(block.output<int>("x"), 20);
  // start() drops the tracked position, so the waiting rule 3 applies on the next step.
  block.start();
  block.step();
  EXPECT_EQ(block.output<int>("x"), 80);
}

TEST(SegmentTrackerBlock, AnUnknownRuleIsRewrittenToZeroAndPicksNearestMinusOne) {
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block.set({{"input", Variant(withCircles({circle(30, 30, 9), circle(5, 8, 5)}))}, {"init", Variant(7)}})
      .step();
  // The block corrects its own input through the host, with a single write that stores an int 0.
  const std::vector<plugin_test::Call> writes = block.host().callsOf("writeInput");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].arguments[0], "init");
  bool isInt = false;
  EXPECT_EQ(writes[0].value.get<int>(&isInt), 0);
  EXPECT_TRUE(isInt);
  // The corrected rule does not act in this step, as rule 0 would take the larger circle at x 30.
  // The start position is (-1, -1) instead: (5, 8) is nearest, and the displacement is 5 + 1 = 6
  // and 8 + 1 = 9.
  EXPECT_EQ(block.output<int>("x"), 5);
  EXPECT_EQ(block.output<int>("vx"), 6);
  EXPECT_EQ(block.output<int>("vy"), 9);
}

TEST(SegmentTrackerBlock, WithoutCandidatesOnlyTheCountAndTheImageAreWritten) {
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  // This step sets the position (30, 30) that the steps below must keep.
  block.set({{"input", Variant(withCircles({circle(30, 30, 9)}))}, {"init", Variant(0)}}).step();
  // Each source lacks a candidate for its own reason: a red circle only, a null image, an unset
  // input, an RGB picture without circles, and a value that is no image.
  for (const Variant& input :
       {Variant(withCircles({circle(30, 30, 9, Color::red)})), Variant(Image()), Variant(),
        Variant(imagetest::fromMat(imagetest::colourScene(), tyk::core::image::RGB)), Variant(3)}) {
    block.set("input", input).step();
    EXPECT_EQ(block.written(), (std::vector<std::string>{"numsegments", "output"}));
    EXPECT_EQ(block.output<int>("numsegments"), 0);
    // x is not written in these steps, so the value read is still the one from the first step.
    EXPECT_EQ(block.output<int>("x"), 30);
    EXPECT_TRUE(tyk::core::image::getCircles(block.output<Image>("output")).isEmpty());
    EXPECT_TRUE(tyk::core::image::getLines(block.output<Image>("output")).isEmpty());
  }
  // Tracking goes on from the last position.
  block.set("input", Variant(withCircles({circle(90, 90, 9), circle(33, 31, 5)}))).step();
  // From (30, 30) the circle at (33, 31) is nearest and the displacement is 33 - 30 = 3. A fresh
  // start by rule 0 would have taken the larger circle at x 90.
  EXPECT_EQ(block.output<int>("x"), 33);
  EXPECT_EQ(block.output<int>("vx"), 3);
}

TEST(SegmentTrackerBlock, ARuleThatFindsNothingStartsWithTheFirstCandidate) {
  // Rule 5 compares x > 0 and rule 4 x < width: candidates at x 0 and past the width.
  for (int rule : {2, 4, 5}) {
    BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
    block
        .set({{"input", Variant(withCircles({circle(0, 0, 5), circle(rule == 4 ? 500 : 0, 0, 6)}, 100, 80))},
              {"init", Variant(rule)}})
        .step();
    if (rule == 4) {
      EXPECT_EQ(block.output<int>("x"), 0) << rule;
      continue;
    }
    EXPECT_EQ(block.output<int>("x"), 0) << rule;
    // Both circles sit at (0, 0) here, so the area tells them apart: 78 for the first, of radius
    // 5, against 113 for the second.
    EXPECT_EQ(block.output<int>("area"), int(circle(0, 0, 5).area())) << rule;
    EXPECT_EQ(block.output<int>("vx"), 0);
  }
}

TEST(SegmentTrackerBlock, HostileCirclesGiveDefinedResults) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block
      .set({{"input", Variant(withCircles({circle(INT_MAX, INT_MIN, 1e30f), circle(5, 5, nan),
                                           circle(INT_MIN, 0, 3), circle(-7, -9, -4), circle(1, 1, inf)}))},
            {"init", Variant(0)},
            {"minarea", Variant(INT_MIN)}})
      .step();
  // Comparisons with NaN are false, so that circle drops out even at the lowest possible minarea.
  // The negative radius still counts.
  EXPECT_EQ(block.output<int>("numsegments"), 4) << "the NaN circle is no candidate";
  EXPECT_EQ(block.output<int>("x"), INT_MAX);
  // An area too large for an int is reported as INT_MAX, and the infinite circle further on does
  // not displace the first one.
  EXPECT_EQ(block.output<int>("area"), INT_MAX);
  // Far-off next pick: the distance and the displacement stay defined.
  block.set("input", Variant(withCircles({circle(INT_MIN, INT_MAX, 3)}))).step();
  EXPECT_EQ(block.output<int>("x"), INT_MIN);
  // The true displacement, from INT_MAX to INT_MIN, is -4294967295 and does not fit an int. It
  // must stop at the limit, where wrapping round would give 1.
  EXPECT_EQ(block.output<int>("vx"), INT_MIN);
  EXPECT_EQ(block.output<int>("vy"), INT_MAX);
  EXPECT_EQ(tyk::core::image::getLines(block.output<Image>("output")).size(), 2);
}

TEST(SegmentTrackerBlock, AHundredThousandCircles) {
  std::vector<Circle> circles;
  for (int i = 0; i < 100000; ++i) {
    // Centres fill rows of 640, down to y 156, so they lie inside the image. Radii run from 2 to 8
    // in turn.
    circles.push_back(circle(i % 640, i / 640, 2.0f + float(i % 7)));
  }
  BlockHarness block = BlockHarness::of<ip::SegmentTracker>();
  block
      .set({{"input", Variant(withCircles(circles, 640, 480))},
            {"init", Variant(1)},
            {"minarea", Variant(20)}})
      .step();
  int expected = 0;
  for (const Circle& c : circles) {
    // The same strict comparison as for the block's circles: radius 2 has area 12.57 and drops
    // out, radius 3 has 28.27 and stays. One circle in seven is lost, which leaves 85714.
    expected += c.area() > 20.0f ? 1 : 0;
  }
  EXPECT_EQ(block.output<int>("numsegments"), expected);
  EXPECT_EQ(tyk::core::image::getCircles(block.output<Image>("output")).size(), expected);
}

} // namespace
