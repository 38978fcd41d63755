/*
 * Runs pairs of pixel formats through the converter and checks the results against a hand-written
 * table of implemented pairs, OpenCV's grey weights, direct channel comparison or a Python script.
 * The script gets one JSON line per conversion, collected in a string and checked in a single run.
 * Images come from seeded generators, so a failure repeats with the same pixels. Captured log
 * lines are compared as a whole list, so a loop over several cases has to clear them first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/cv/Convert.h"

using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

const Format allFormats[] = {None, RGB, BGR, BGRA, Gray, ThreeChannel, HSV, YCbCr, HLS};

// The pairs the converter is expected to implement. The table is not symmetric: YCbCr and HLS
// convert to BGR, but BGR does not convert to them. ThreeChannel falls to the default and converts
// to Gray alone.
bool supported(Format source, Format target) {
  if (target == Gray) {
    return source != None;
  }
  switch (source) {
  case RGB:
    return target == BGR || target == HSV || target == YCbCr || target == HLS;
  case BGR:
    return target == RGB || target == HSV;
  case BGRA:
  case Gray:
  case HSV:
  case YCbCr:
  case HLS:
    return target == RGB || target == BGR;
  default:
    return false;
  }
}

// One JSON object ended by a newline, which is how the script's input is built up. Pixels go as
// hex, so nothing needs escaping. Only the size of the input is written, so both images must have
// the same width and height.
std::string json(const char* op, const Image& in, const Image& out) {
  return std::string("{\"op\": \"") + op + "\", \"width\": " + std::to_string(in.info().width) +
         ", \"height\": " + std::to_string(in.info().height) + ", \"in\": \"" + hex(in) + "\", \"out\": \"" +
         hex(out) + "\"}\n";
}

} // namespace

class ConvertTest : public LogCapture {};

TEST_F(ConvertTest, EveryPairConvertsTheRoiOrLogsThatItIsNotImplemented) {
  for (const Format source : allFormats) {
    for (const Format target : allFormats) {
      // Equal formats and None as the target mean a copy, and None as the source is tried with a
      // null image; both have tests of their own.
      if (source == target || target == None || source == None) {
        continue;
      }
      lines.clear();
      // The region is smaller than the image in both directions, so a result of 20 x 10 shows that
      // the region was converted and not the whole image.
      const Image image = withRoi(randomImage(40, 30, source, 7), 5, 6, 20, 10);
      const Image result = cv_::convert(image, target);
      if (supported(source, target)) {
        ASSERT_FALSE(result.isNull()) << source << " to " << target;
        EXPECT_EQ(target, result.info().format);
        EXPECT_EQ(20u, result.info().width);
        EXPECT_EQ(10u, result.info().height);
        EXPECT_TRUE(lines.empty());
      } else {
        EXPECT_TRUE(result.isNull()) << source << " to " << target;
        EXPECT_EQ(std::vector<std::string>{"conversion from " + friendlyName(source, -1) + " to " +
                                           friendlyName(target, -1) + " not implemented"},
                  lines);
      }
    }
  }
}

TEST_F(ConvertTest, NamedFailureLines) {
  EXPECT_TRUE(cv_::convert(randomImage(4, 4, BGR, 1), YCbCr).isNull());
  EXPECT_TRUE(cv_::convert(randomImage(4, 4, HSV, 1), HLS).isNull());
  // A default-constructed image reports the format None, so it is refused with the usual line for
  // an unsupported pair.
  EXPECT_TRUE(cv_::convert(Image(), RGB).isNull());
  EXPECT_EQ((std::vector<std::string>{
                "conversion from BGR to YCbCr not implemented", "conversion from HSV to HLS not implemented",
                "conversion from " + friendlyName(None, -1) + " to RGB not implemented"}),
            lines);
}

TEST_F(ConvertTest, SameFormatOrNoneGivesTheRoiCopy) {
  const Image image = randomImage(16, 8, HSV, 2);
  // Equal pointers show that a whole image in the right format is handed back without copying its
  // pixels.
  EXPECT_EQ(image.constData(), cv_::convert(image, HSV).constData());
  const Image part = cv_::convert(withRoi(image, 2, 1, 5, 4), None);
  EXPECT_EQ(HSV, part.info().format);
  EXPECT_EQ(hex(cv_::convert(withRoi(image, 2, 1, 5, 4), HSV)), hex(part));
  EXPECT_TRUE(lines.empty());
}

TEST_F(ConvertTest, ChannelSwapsAndCopies) {
  const Image rgb = randomImage(13, 7, RGB, 3);
  EXPECT_EQ(hex(rgb), hex(cv_::convert(cv_::convert(rgb, BGR), RGB)));
  const Image bgra = randomImage(13, 7, BGRA, 4);
  const Image bgr = cv_::convert(bgra, BGR);
  const Image toRgb = cv_::convert(bgra, RGB);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      const unsigned char* p = bgra.constData() + y * bgra.step() + x * 4;
      const unsigned char* q = bgr.constData() + y * bgr.step() + x * 3;
      const unsigned char* r = toRgb.constData() + y * toRgb.step() + x * 3;
      // BGRA to BGR keeps the byte order and drops the fourth byte; RGB takes the same three bytes
      // in reverse.
      EXPECT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]);
      EXPECT_TRUE(p[2] == r[0] && p[1] == r[1] && p[0] == r[2]);
    }
  }
  const Image gray = randomImage(13, 7, Gray, 5);
  for (const Format target : {RGB, BGR}) {
    const Image three = cv_::convert(gray, target);
    EXPECT_EQ(target, three.info().format);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x) {
        const unsigned char g = gray.constData()[y * gray.step() + x];
        const unsigned char* p = three.constData() + y * three.step() + x * 3;
        EXPECT_TRUE(p[0] == g && p[1] == g && p[2] == g);
      }
    }
  }
}

TEST_F(ConvertTest, GrayWeighsEachSourceByItsRealChannels) {
  struct Case {
    Format format;
    int code;
  };
  for (const Case c :
       {Case{RGB, cv::COLOR_RGB2GRAY}, Case{BGR, cv::COLOR_BGR2GRAY}, Case{BGRA, cv::COLOR_BGRA2GRAY}}) {
    const Image image = randomImage(64, 64, c.format, 11);
    cv::Mat reference;
    cv::cvtColor(pixels(image), reference, c.code);
    cv::Mat difference;
    cv::absdiff(pixels(cv_::convert(image, Gray)), reference, difference);
    double worst = 0;
    // The difference has one channel, so its maximum is the worst pixel. One level of tolerance
    // lets the two weighted sums round differently.
    cv::minMaxLoc(difference, nullptr, &worst);
    EXPECT_LE(worst, 1.0) << c.format;
  }
  // Pure red weighs 0.299 whatever the byte order: 76.
  Image red = filledRect(1, 1, RGB, 0, 0, 0, 0, 0);
  setByte(red, 0, 0, 0, 255);
  Image blueFirst = filledRect(1, 1, BGRA, 0, 0, 0, 0, 0);
  // Red is byte 2 in BGRA. Weights applied in RGB order would take it for blue and give 0.114 *
  // 255 = 29 instead of 0.299 * 255 = 76.
  setByte(blueFirst, 0, 0, 2, 255);
  EXPECT_EQ(76, cv_::convert(red, Gray).constData()[0]);
  EXPECT_EQ(76, cv_::convert(blueFirst, Gray).constData()[0]);
}

TEST_F(ConvertTest, MalformedImagesGiveNullImages) {
  for (const ImageInfo& info : malformedInfos(6, 5)) {
    const Image image = rawImage(info, 9);
    for (const Format target : {Gray, RGB, BGR, HSV}) {
      // A target equal to the claimed format asks for no conversion, so it proves nothing about
      // the refusal.
      if (target != info.format) {
        EXPECT_TRUE(cv_::convert(image, target).isNull());
      }
    }
  }
}

TEST_F(ConvertTest, ColourModelsMatchColorsysAndScikitImage) {
  std::string input;
  const Image rgb = randomImage(64, 64, RGB, 21);
  input += json("rgb2hsv", rgb, cv_::convert(rgb, HSV));
  input += json("rgb2hls", rgb, cv_::convert(rgb, HLS));
  input += json("rgb2ycbcr", rgb, cv_::convert(rgb, YCbCr));
  // Extremes: black, white, greys and the pure colours.
  Image corners = filledRect(8, 1, RGB, 0, 0, 0, 0, 0);
  // The last two lie just beside red and blue. (255, 0, 1) has a hue of 360 - 60 / 255, about
  // 359.8 degrees, so rounding it to a byte happens right at the wrap of the hue circle.
  const unsigned char picks[8][3] = {{0, 0, 0},   {255, 255, 255}, {128, 128, 128}, {255, 0, 0},
                                     {0, 255, 0}, {0, 0, 255},     {255, 0, 1},     {1, 0, 255}};
  for (int x = 0; x < 8; ++x) {
    for (int c = 0; c < 3; ++c) {
      setByte(corners, x, 0, c, picks[x][c]);
    }
  }
  input += json("rgb2hsv", corners, cv_::convert(corners, HSV));
  input += json("rgb2hls", corners, cv_::convert(corners, HLS));
  for (const Format model : {HSV, HLS, YCbCr}) {
    // Random bytes instead of a converted picture, so the inverse also meets triples that no RGB
    // pixel maps to, such as YCbCr values outside the RGB cube, and has to clamp them as the
    // reference does.
    const Image bytes = randomImage(64, 64, model, 22 + model);
    const char* op = model == HSV ? "hsv2rgb" : (model == HLS ? "hls2rgb" : "ycbcr2rgb");
    input += json(op, bytes, cv_::convert(bytes, RGB));
  }
  // One camera-sized frame; BGR reads the same colours in place.
  const Image frame = randomImage(640, 480, RGB, 23);
  const Image hsv = cv_::convert(frame, HSV);
  input += json("rgb2hsv", frame, hsv);
  EXPECT_EQ(hex(hsv), hex(cv_::convert(cv_::convert(frame, BGR), HSV)));
  // The script judges all collected lines at once; its output is printed on failure because the
  // exit code alone does not tell which conversion differed.
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}

TEST_F(ConvertTest, ModelRoundTripsStayClose) {
  const Image rgb = randomImage(32, 32, RGB, 31);
  for (const Format model : {HSV, HLS, YCbCr}) {
    cv::Mat difference;
    cv::absdiff(pixels(rgb), pixels(cv_::convert(cv_::convert(rgb, model), RGB)), difference);
    double worst = 0;
    // minMaxLoc finds extremes in single-channel matrices only, so the three channels are laid out
    // as one row of 96 values per 32 pixels.
    cv::minMaxLoc(difference.reshape(1), nullptr, &worst);
    // Quantising the hue to 256 steps loses up to a few levels on saturated colours.
    EXPECT_LE(worst, 4.0) << model;
  }
}

TEST_F(ConvertTest, WideAndNarrowRowsGiveTheSameBytes) {
  // Rows of 40 pixels go through the 16-pixel blocks and the tail; single
  // pixels only through the tail.
  const Image rgb = randomImage(40, 3, RGB, 41);
  for (const Format model : {HSV, HLS}) {
    const Image whole = cv_::convert(rgb, model);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 40; ++x) {
        // A row of 40 pixels is two blocks of 16 and a tail of 8, so columns 0 to 31 compare block
        // results with tail results. The one-pixel image holds its three channels at the start of
        // its data, while the whole image is indexed through its row step.
        const Image one = cv_::convert(withRoi(rgb, x, y, 1, 1), model);
        for (int c = 0; c < 3; ++c) {
          ASSERT_EQ(whole.constData()[y * whole.step() + x * 3 + c], one.constData()[c]) << model << " " << x;
        }
      }
    }
  }
}
