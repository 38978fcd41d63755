/*
 * Tests the Calibration block through BlockHarness: start() parses the slot texts into the
 * "params" state, and step() attaches the entry matching the image's size to the output. The
 * helpers build calibration texts and blank images, and give each calibration its own focal
 * length, so that fxOf can tell from an output which slot was used. Comparing value ids shows
 * whether an input was passed on as it is or replaced by a new value.
 */
#include "Calibration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "MarkerBlocks.h"
#include "tyk/core/image/Image.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::imageprocessing::marker::Calibration;
using markertest::DebugLog;
using tyk::core::image::Image;
using tyk::core::variant::Variant;

// Writes the YAML in memory; the file name only carries the extension. The principal point is the
// image centre, so 640 x 480 gives (320, 240).
std::string calibrationText(int width, int height, double fx) {
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  fs << "image_width" << width << "image_height" << height;
  fs << "camera_matrix" << cv::Mat(cv::Matx33d(fx, 0, width / 2.0, 0, fx, height / 2.0, 0, 0, 1));
  fs << "distortion_coefficients" << cv::Mat(cv::Matx<double, 1, 5>(0.1, -0.05, 0, 0, 0));
  return fs.releaseAndGetString();
}

Image imageOfSize(int width, int height) {
  return Image(tyk::core::image::ImageInfo(static_cast<unsigned>(width), static_cast<unsigned>(height),
                                           tyk::core::image::BGR));
}

// Sets all slots to empty text first, so a test names just the slots it cares about by number.
BlockHarness calibration(const std::vector<std::pair<int, std::string>>& slots) {
  BlockHarness block = BlockHarness::of<Calibration>();
  for (int i = 0; i < Calibration::Slots; ++i) {
    block.set("c" + std::to_string(i), Variant(std::string()));
  }
  for (const auto& slot : slots) {
    block.set("c" + std::to_string(slot.first), Variant(slot.second));
  }
  return block;
}

float fxOf(const Variant& output) {
  const aruco::CameraParameters p =
      output.toImage().customDataConst().value("aruco::CameraParameters").get<aruco::CameraParameters>();
  // -1 stands for "no calibration attached", since a real focal length is positive.
  return p.isValid() ? p.CameraMatrix.at<float>(0, 0) : -1.0f;
}

TEST(Calibration, KeyIsWidthAndHeight) {
  EXPECT_EQ(Calibration::createKey(640, 480), QString("640 480"));
  EXPECT_EQ(Calibration::createKey(1280, 720), QString("1280 720"));
}

TEST(Calibration, AttachesTheCalibrationOfTheImageSize) {
  BlockHarness block = calibration({{1, calibrationText(640, 480, 800)}});
  // Created after the inputs are set, so the log holds what start() prints.
  DebugLog log;
  block.start();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Read camera parameters 640 480"}));
  EXPECT_TRUE(block.state<bool>("running"));
  const Calibration::Map map = block.state<Calibration::Map>("params");
  EXPECT_EQ(map.keys(), QStringList{"640 480"});

  const Variant matching(imageOfSize(640, 480));
  block.set("input", matching);
  block.step();
  EXPECT_EQ(block.written(), std::vector<std::string>{"output"});
  // A different value id shows that the block made a new value to carry the entry.
  EXPECT_NE(block.output("output").id(), matching.id());
  EXPECT_EQ(fxOf(block.output("output")), 800.0f);
  // The input value itself stays without the entry.
  EXPECT_TRUE(matching.toImage().customDataConst().value("aruco::CameraParameters").isEmpty());

  const Variant other(imageOfSize(320, 240));
  block.set("input", other);
  block.step();
  // No calibration has this size, so the very same value must come out, not a copy.
  EXPECT_EQ(block.output("output").id(), other.id());
  EXPECT_EQ(fxOf(block.output("output")), -1.0f);

  // The same value again: nothing.
  block.step();
  EXPECT_TRUE(block.written().empty());
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
}

TEST(Calibration, TheHigherSlotOfOneSizeWins) {
  BlockHarness block = calibration({{2, calibrationText(640, 480, 700)},
                                    {9, calibrationText(640, 480, 900)},
                                    {15, calibrationText(1280, 720, 1000)}});
  block.start();
  // QMap sorts its keys as text, so "1280 720" comes before "640 480".
  EXPECT_EQ(block.state<Calibration::Map>("params").keys(), (QStringList{"1280 720", "640 480"}));
  block.set("input", Variant(imageOfSize(640, 480)));
  block.step();
  // Slots 2 and 9 share a size; 900 is the focal length of slot 9.
  EXPECT_EQ(fxOf(block.output("output")), 900.0f);
  block.set("input", Variant(imageOfSize(1280, 720)));
  block.step();
  EXPECT_EQ(fxOf(block.output("output")), 1000.0f);
}

TEST(Calibration, ABadSlotIsLoggedAndTheOthersLoad) {
  // Three ways to fail around one good slot: plain text, YAML without a height, and a header
  // followed by a zero byte. The explicit length of 11 keeps that byte in the string.
  BlockHarness block = calibration({{0, "no calibration"},
                                    {3, calibrationText(640, 480, 800)},
                                    {4, "%YAML:1.0\n---\nimage_width: 640\n"},
                                    {5, std::string("%YAML:1.0\n\0", 11)}});
  DebugLog log;
  block.start();
  const std::vector<std::string> lines = log.lines();
  // One line per filled slot, in slot order, so the good slot 3 logs between c0 and c4.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].rfind("c0: ", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find("not an OpenCV persistence"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "Read camera parameters 640 480");
  EXPECT_EQ(lines[2].rfind("c4: ", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find("image_height"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3].rfind("c5: ", 0), 0u) << lines[3];
  EXPECT_EQ(block.state<Calibration::Map>("params").keys(), QStringList{"640 480"});
}

TEST(Calibration, AnEarlierEntryIsReplaced) {
  BlockHarness block = calibration({{0, calibrationText(640, 480, 800)}});
  block.start();
  Image image = imageOfSize(640, 480);
  // The image arrives with dummy parameters of its own; reading 800 afterwards proves that the
  // slot's calibration took their place.
  image.customData()["aruco::CameraParameters"] =
      Variant(aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(640, 480)));
  block.set("input", Variant(image));
  block.step();
  EXPECT_EQ(fxOf(block.output("output")), 800.0f);
}

TEST(Calibration, InputsThatAreNoImagesOrParamsOfAnotherKindPassThrough) {
  BlockHarness block = calibration({{0, calibrationText(640, 480, 800)}});
  block.start();
  // A null image, a number and a text that looks like a key: none may be treated as an image to
  // calibrate.
  for (const Variant& input : {Variant(Image()), Variant(5), Variant(std::string("640 480"))}) {
    block.set("input", input);
    block.step();
    EXPECT_EQ(block.output("output").id(), input.id());
  }
  // A "params" of another kind reads as no calibration.
  block.host().states["params"] = Variant(3);
  const Variant image(imageOfSize(640, 480));
  block.set("input", image);
  block.step();
  EXPECT_EQ(block.output("output").id(), image.id());
}

TEST(Calibration, EmptySlotsGiveAnEmptyMap) {
  BlockHarness block = calibration({});
  DebugLog log;
  block.start();
  EXPECT_TRUE(log.lines().empty());
  bool ok = false;
  // A value of another type could read as an empty map as well, so ok is needed to show that a
  // real map was stored.
  EXPECT_TRUE(block.state("params").get<Calibration::Map>(&ok).isEmpty());
  EXPECT_TRUE(ok);
}

} // namespace
