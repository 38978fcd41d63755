// The camera and laser range finder blocks: new frames and scans handed on once, a scan's header,
// and the nearest obstacle in a sector.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Camera.h"
#include "LaserRangeFinder.h"
#include "LaserRangeFinderAnalysis.h"
#include "LaserRangeFinderInfo.h"
#include "RobotBlock.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"

namespace {

using namespace kavrik::units::rovalo;
using rovalotest::RobotBlock;
using tyk::core::LaserScanMessage;
using tyk::core::variant::Variant;

/// 181 beams from -90° to 90° in 1° steps; beam i at range 1 + i / 100, the sector's edges nearer.
LaserScanMessage halfCircle(std::uint32_t seq) {
  // Beam i points at i - 90 degrees, so beam 90 looks straight ahead at range 1.9. Intensities are
  // left unset, which the header test relies on when it expects a count of 0.
  LaserScanMessage scan;
  scan.header.seq = seq;
  scan.header.stamp = 77;
  scan.header.frame_id = "laser";
  scan.angle_min = -1.5707964f;
  scan.angle_max = 1.5707964f;
  scan.angle_increment = 0.017453292f;
  scan.range_min = 0.05f;
  scan.range_max = 5.0f;
  scan.ranges.resize(181);
  for (int i = 0; i < 181; ++i) {
    scan.ranges[i] = 1.0f + i / 100.0f;
  }
  // Beams 84 and 96 point at -6° and 6°. At 0.5 they are nearer than every other beam, so a sector
  // around 0° answers 0.5 as soon as it opens far enough to take one of them in.
  scan.ranges[84] = 0.5f;
  scan.ranges[96] = 0.5f;
  return scan;
}

// The image is held in a Variant so that the output can be compared with the very value that was
// put in. Each later step then changes one thing: nothing, a restart, and a different image.
TEST(CameraTest, HandsOnEachNewImageOnceWithoutCopyingIt) {
  RobotBlock camera = RobotBlock::of<Camera>({{"address", Variant(1)}});
  const Variant image(tyk::core::image::Image(tyk::core::image::ImageInfo(4, 3, tyk::core::image::RGB)));
  camera.input("cameraImage1", image).start().step();
  EXPECT_EQ(std::vector<std::string>{"image"}, camera.written());
  EXPECT_TRUE(camera.output("image") == image) << "the device's value itself";
  camera.step();
  EXPECT_TRUE(camera.written().empty()) << "the same image read twice";
  camera.start();
  camera.step();
  EXPECT_TRUE(camera.written().empty()) << "start keeps the stamp";
  // This image has the same size and format as the first, so a block that judged newness by the
  // image's dimensions would miss it.
  camera
      .input("cameraImage1",
             Variant(tyk::core::image::Image(tyk::core::image::ImageInfo(4, 3, tyk::core::image::RGB))))
      .step();
  EXPECT_EQ(std::vector<std::string>{"image"}, camera.written());
}

TEST(LaserRangeFinderTest, HandsOnScansWithANewSequenceNumber) {
  RobotBlock scanner = RobotBlock::of<LaserRangeFinder>({{"address", Variant(0)}});
  // A first scan numbered 0 counts as already seen, so a device that has not delivered anything
  // yet produces no output.
  scanner.input("scan0", Variant(halfCircle(0))).start().step();
  EXPECT_TRUE(scanner.written().empty()) << "sequence number 0 in the first step";
  scanner.input("scan0", Variant(halfCircle(1))).step();
  EXPECT_EQ(181, scanner.output<LaserScanMessage>("scan").ranges.size());
  scanner.input("scan0", Variant(halfCircle(1))).step();
  EXPECT_TRUE(scanner.written().empty());
  // The old 181 beams must not stay at the output when the device value stops being a scan, so the
  // block writes once more, with no ranges.
  scanner.input("scan0", Variant(std::string("no scan"))).step();
  EXPECT_EQ(std::vector<std::string>{"scan"}, scanner.written()) << "another kind reads as a cleared scan";
  EXPECT_EQ(0, scanner.output<LaserScanMessage>("scan").ranges.size());
}

TEST(LaserRangeFinderInfoTest, SplitsEachNewScansHeaderAndParameters) {
  RobotBlock info = RobotBlock::of<LaserRangeFinderInfo>({{"address", Variant(0)}});
  info.input("scan0", Variant(halfCircle(3))).start().step();
  // The vectors are compared element by element, so this fixes the order of the writes as well as
  // the names.
  EXPECT_EQ((std::vector<std::string>{"seq", "stamp", "frame_id", "angle_min", "angle_max", "angle_increment",
                                      "time_increment", "scan_time", "range_min", "range_max", "num_ranges",
                                      "num_intensities"}),
            info.written());
  EXPECT_EQ(3u, info.output<unsigned int>("seq"));
  EXPECT_EQ(77u, info.output<unsigned int>("stamp"));
  EXPECT_EQ("laser", info.output<std::string>("frame_id"));
  EXPECT_EQ(0.017453292f, info.output<float>("angle_increment"));
  EXPECT_EQ(181, info.output<int>("num_ranges"));
  EXPECT_EQ(0, info.output<int>("num_intensities"));
  info.step();
  EXPECT_TRUE(info.written().empty());
  EXPECT_TRUE(info.device().names(rovalotest::HostStub::State).empty()) << "it registers nothing";
}

/// The distance an analysis block writes for a scan and a sector; the integer 0 comes back as -1.
float analyse(const LaserScanMessage& scan, float angle, float opening) {
  // Every call builds its own block, so no scan or result remembered from an earlier call can
  // influence the answer.
  RobotBlock block = RobotBlock::of<LaserRangeFinderAnalysis>();
  block.set("rangedata", Variant(scan)).set("angle", Variant(angle)).set("opening_angle", Variant(opening));
  block.start().step();
  // The type check tells the integer 0, written when there is no usable sector, from a distance
  // written as a float. The -1 returned for it cannot be confused with the positive ranges used in
  // these tests.
  bool isInt = false;
  const int zero = block.output("distance").get<int>(&isInt);
  if (isInt) {
    EXPECT_EQ(0, zero);
    return -1.0f;
  }
  return block.output<float>("distance");
}

// Half the opening lies on each side of the angle. An opening of 10.5° reaches 5.25° each way, so
// beam 85 wins with 1 + 0.85. With 12.5° it reaches 6.25° and takes in beams 84 and 96.
TEST(LaserRangeFinderAnalysisTest, TheNearestValidRangeInTheSector) {
  // Beams 85 to 95 are searched: the nearer beams 84 and 96 lie outside.
  EXPECT_EQ(1.85f, analyse(halfCircle(1), 0.0f, 10.5f));
  EXPECT_EQ(0.5f, analyse(halfCircle(1), 0.0f, 12.5f));
  EXPECT_EQ(1.0f, analyse(halfCircle(1), -90.0f, 10.0f)) << "cut at angle_min";
  // Fewer than two beams, or an opening that wraps to -90°: the integer 0.
  EXPECT_EQ(-1.0f, analyse(halfCircle(1), 0.0f, 0.5f));
  EXPECT_EQ(-1.0f, analyse(halfCircle(1), 0.0f, 270.0f));
  // Nothing valid in the sector: range_max.
  LaserScanMessage invalid = halfCircle(1);
  // Odd beams get exactly range_min and even ones 7, above range_max, so a range equal to
  // range_min must count as invalid too. Beams 80 to 100 are overwritten to leave a margin around
  // the searched sector of ±5°.
  for (int i = 80; i <= 100; ++i) {
    invalid.ranges[i] = i % 2 ? 0.05f : 7.0f;
  }
  EXPECT_EQ(5.0f, analyse(invalid, 0.0f, 10.0f));
}

TEST(LaserRangeFinderAnalysisTest, TheNearestRangeOnTheFirstOrLastBeamOfTheSector) {
  struct Case {
    int beam;
    float angle, opening;
  };
  // Sectors of beams 85 to 95, and 176 to 180 (cut at angle_max, the scan's last beam).
  for (const Case& c : {Case{85, 0.0f, 10.5f}, Case{95, 0.0f, 10.5f}, Case{177, 90.0f, 10.0f},
                        Case{180, 90.0f, 10.0f}}) {
    LaserScanMessage scan = halfCircle(1);
    // 0.3 is below every other range in the scan, even the 0.5 of beams 84 and 96, so it comes
    // back only if this beam is really searched.
    scan.ranges[c.beam] = 0.3f;
    EXPECT_EQ(0.3f, analyse(scan, c.angle, c.opening)) << "beam " << c.beam;
  }
}

TEST(LaserRangeFinderAnalysisTest, ScansWithoutBeamIndicesGiveZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each scan below spoils one thing needed to turn an angle into a beam index. With an increment
  // of zero the division has no finite result.
  LaserScanMessage noIncrement = halfCircle(1);
  noIncrement.angle_increment = 0.0f;
  LaserScanMessage nanAngle = halfCircle(1);
  nanAngle.angle_min = nan;
  LaserScanMessage infiniteAngle = halfCircle(1);
  infiniteAngle.angle_max = inf;
  infiniteAngle.angle_min = -inf;
  // The angles still rise from -90° to 90° while the step is negative, so indices computed from
  // them would be negative.
  LaserScanMessage negativeIncrement = halfCircle(1);
  negativeIncrement.angle_increment = -0.017453292f;
  // The scan now covers 2 to 3 radians, about 115° to 172°, and the sector of ±5° around 0° does
  // not touch it.
  LaserScanMessage outside = halfCircle(1);
  outside.angle_min = 2.0f;
  outside.angle_max = 3.0f;
  LaserScanMessage empty = halfCircle(1);
  empty.ranges.resize(0);
  // Dividing about 1.5 radians by this step gives an index near 1.5e30, far beyond what an int can
  // hold.
  LaserScanMessage tiny = halfCircle(1);
  tiny.angle_increment = 1.0e-30f;
  for (const LaserScanMessage& scan :
       {noIncrement, nanAngle, infiniteAngle, negativeIncrement, outside, empty, tiny}) {
    EXPECT_EQ(-1.0f, analyse(scan, 0.0f, 10.0f));
  }
  EXPECT_EQ(-1.0f, analyse(halfCircle(1), nan, 10.0f));
  EXPECT_EQ(-1.0f, analyse(LaserScanMessage(), 0.0f, 10.0f)) << "no scan at all";
  EXPECT_EQ(-1.0f, analyse(halfCircle(1), 0.0f, inf));
}

TEST(LaserRangeFinderAnalysisTest, RecomputesForANewAngleOnTheSameScan) {
  RobotBlock block = RobotBlock::of<LaserRangeFinderAnalysis>();
  block.set("rangedata", Variant(halfCircle(1)))
      .set("angle", Variant(0.0f))
      .set("opening_angle", Variant(10.5f));
  block.start().step();
  EXPECT_EQ(1.85f, block.output<float>("distance"));
  block.step();
  EXPECT_TRUE(block.written().empty());
  // The scan and its sequence number stay the same, so the block has to watch the angle as well.
  // 45° is beam 135, the sector spans beams 130 to 140, and beam 130 is nearest at 1 + 1.30.
  block.set("angle", Variant(45.0f)).step();
  EXPECT_EQ(std::vector<std::string>{"distance"}, block.written());
  EXPECT_EQ(2.3f, block.output<float>("distance"));
}

} // namespace
