// The image blocks in a diagram run by the engine, fed with a fixture image: region of interest
// -> segmenter -> segment extractor, and region of interest -> colour-space conversion -> colour
// range finder -> segment tracker, compared with OpenCV's numbers for the same region.
#include <cmath>
#include <string>

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "ImageFixtures.h"
#include "ProjectBuilder.h"
#include "ProjectRun.h"
#include "ShippedUnits.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/cv/SegmentList.h"

namespace {

using blocktest::ProjectRun;
using examples::ProjectBuilder;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;
using tyk::core::variant::Variant;

// Makes sure a QCoreApplication exists before the first test, creating one only if nothing else
// has.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static
    // and not locals of this call.
    static int argc = 1;
    static char name[] = "imageprocessing_engine_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// A colour class holding a single colour. The channels are packed below a full top byte, so (20,
// 40, 230) becomes 0xFF1428E6.
tyk::cv::Segment exactly(unsigned char c0, unsigned char c1, unsigned char c2, const std::string& name) {
  tyk::cv::Segment segment;
  segment.setName(name);
  segment.addColor(tyk::core::Color(0xFF000000u | (std::uint32_t(c0) << 16) | (std::uint32_t(c1) << 8) | c2));
  return segment;
}

// Computes the expected numbers with OpenCV first, then runs both chains from one shared region
// block and compares their outputs with them.
TEST(ImageBlocksInTheEngine, TwoChainsGiveOpenCvsNumbers) {
  // RGB scene: two blue rectangles and a red one inside the region, a large blue one outside.
  cv::Mat scene(120, 160, CV_8UC3, cv::Scalar(0, 0, 0));
  cv::rectangle(scene, cv::Rect(30, 30, 20, 10), cv::Scalar(20, 40, 230), cv::FILLED);
  cv::rectangle(scene, cv::Rect(70, 50, 12, 12), cv::Scalar(20, 40, 230), cv::FILLED);
  cv::rectangle(scene, cv::Rect(40, 70, 15, 9), cv::Scalar(230, 20, 20), cv::FILLED);
  // This rectangle has 875 pixels, more than any other, and lies wholly outside the region. If the
  // region were ignored, it would become the largest blue segment and the tracker checks would
  // fail.
  cv::rectangle(scene, cv::Rect(120, 90, 35, 25), cv::Scalar(20, 40, 230), cv::FILLED);
  const cv::Rect region(20, 20, 90, 65);
  // Lower and upper bound for hue in degrees, then for saturation and value in percent.
  const tyk::core::Vector<int> blue = [] {
    tyk::core::Vector<int> v;
    v << 200 << 260 << 50 << 100 << 50 << 100;
    return v;
  }();

  // The oracle on the region: the red rectangle's pixels and centre, and the blue regions.
  const cv::Mat cut = scene(region).clone();
  cv::Mat redMask;
  cv::inRange(cut, cv::Scalar(230, 20, 20), cv::Scalar(230, 20, 20), redMask);
  // With the binary flag each set pixel counts as 1, so m00 is the area, 15 * 9 = 135, and the
  // centre is (27, 54).
  const cv::Moments red = cv::moments(redMask, true);
  cv::Mat hsv, blueMask, labels, stats, centroids;
  cv::cvtColor(cut, hsv, cv::COLOR_RGB2HSV_FULL);
  // The block's bounds on OpenCV's full byte range: 200 and 260 degrees become 141 and 184, and 50
  // percent becomes 127.
  cv::inRange(hsv, cv::Scalar(200 * 255 / 360, 127, 127), cv::Scalar(260 * 255 / 360, 255, 255), blueMask);
  const int components = cv::connectedComponentsWithStats(blueMask, labels, stats, centroids, 8, CV_32S);
  // Label 0 is the background, so two blue rectangles make three components.
  ASSERT_EQ(components, 3);
  // The search starts at 1 to leave out the background. The rectangles have 200 and 144 pixels, so
  // the first one wins.
  int largest = 1;
  for (int i = 2; i < components; ++i) {
    if (stats.at<int>(i, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA)) {
      largest = i;
    }
  }

  ProjectBuilder b;
  const ModelPtr diagram = b.diagram("Image chains");
  const ActorPtr roi = b.block(diagram, "TYK GmbH ROI", "roi");
  const ActorPtr segmenter = b.block(diagram, "TYK GmbH Segmenter", "segmenter");
  const ActorPtr extractor = b.block(diagram, "TYK GmbH Segment Extractor", "extractor");
  const ActorPtr conversion = b.block(diagram, "TYK GmbH Colorspace Conversion", "conversion");
  const ActorPtr range = b.block(diagram, "TYK GmbH ColorRangeFinder", "range");
  const ActorPtr tracker = b.block(diagram, "TYK GmbH SegmentTracker", "tracker");
  b.preset(roi, "source", Variant(imagetest::fromMat(scene, tyk::core::image::RGB)));
  b.preset(roi, "roi",
           Variant(tyk::core::Roi(tyk::core::Point(region.x, region.y),
                                  tyk::core::Size(unsigned(region.width), unsigned(region.height)))));
  tyk::cv::SegmentList classes;
  classes.append(exactly(20, 40, 230, "blue"));
  classes.append(exactly(230, 20, 20, "red"));
  b.preset(segmenter, "segmentlist", Variant(classes));
  // Selects the second class appended above, the red one, since counting starts at 0.
  b.preset(extractor, "segment", Variant(1));
  b.preset(extractor, "minarea", Variant(0u));
  b.preset(conversion, "colorspace", Variant(0));
  b.preset(range, "ranges", Variant(blue));
  b.preset(tracker, "init", Variant(0));
  b.preset(tracker, "minarea", Variant(10));
  b.connect(roi, "dest", segmenter, "source");
  b.connect(segmenter, "dest", extractor, "source");
  b.connect(roi, "dest", conversion, "input");
  b.connect(conversion, "output", range, "input");
  b.connect(range, "output", tracker, "input");

  ProjectRun run(b.project(), diagram, util::XTime(0.001));
  ASSERT_TRUE(run.session()) << run.problems();
  const auto value = [&](const ActorPtr& unit, const char* output) {
    return run.value(unit->getOutConnector(output));
  };
  // The engine produces its values over time, so the test waits for the detection before it reads
  // area and centre.
  EXPECT_TRUE(run.waitFor([&] { return value(extractor, "found").toInt() == 1; })) << run.problems();
  EXPECT_EQ(value(extractor, "area").toUInt(), unsigned(red.m00));
  // Odd sides: the centre is a whole pixel, whatever rounding the segmenter uses.
  EXPECT_EQ(value(extractor, "x").toInt(), int(std::lround(red.m10 / red.m00)));
  EXPECT_EQ(value(extractor, "y").toInt(), int(std::lround(red.m01 / red.m00)));

  EXPECT_TRUE(run.waitFor([&] { return value(tracker, "numsegments").toInt() == components - 1; }));
  EXPECT_EQ(value(tracker, "area").toInt(), stats.at<int>(largest, cv::CC_STAT_AREA));
  // The tracker's centre is compared after truncation: the larger rectangle's centroid (19.5,
  // 14.5) becomes (19, 14).
  EXPECT_EQ(value(tracker, "x").toInt(), int(centroids.at<double>(largest, 0)));
  EXPECT_EQ(value(tracker, "y").toInt(), int(centroids.at<double>(largest, 1)));
  EXPECT_TRUE(run.end());
  EXPECT_EQ("", run.problems());
}

} // namespace
