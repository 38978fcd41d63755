/*
 * Tests template matching by cutting a piece out of a random image and asking the matcher where it
 * came from. The image is stored first with setImage, and each match call then writes a position
 * and a score. Missing or oversized inputs must give (0, 0) and 0 without a log line. The scores
 * themselves are compared with a reference by a Python script.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "CvTestSupport.h"
#include "PythonCheck.h"
#include "tyk/cv/MatchTemplate.h"

using tyk::core::Point;
using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

/// The rectangle of an image as an image of its own.
Image cut(const Image& image, int x, int y, unsigned w, unsigned h) {
  // Rows are addressed through each image's own step, as the two may differ. The rectangle must
  // lie inside the image, since the copy does not clip it.
  Image part{ImageInfo(w, h, image.info().format)};
  const int size = image.info().bytesPerPixel();
  for (unsigned row = 0; row < h; ++row) {
    for (unsigned i = 0; i < w * unsigned(size); ++i) {
      part.data()[row * part.step() + i] =
          image.constData()[(y + int(row)) * image.step() + x * size + int(i)];
    }
  }
  return part;
}

} // namespace

class MatchTemplateTest : public LogCapture {};

TEST_F(MatchTemplateTest, FindsACutOutAtItsPosition) {
  const Image image = randomImage(64, 48, RGB, 1);
  cv_::MatchTemplate matcher;
  matcher.setImage(image);
  Point at(-1, -1);
  float score = -1;
  matcher.match(cut(image, 17, 9, 12, 10), &at, &score);
  EXPECT_EQ(Point(17, 9), at);
  // A perfect match may miss 1 by float rounding but must not exceed it.
  EXPECT_GE(score, 0.999f);
  EXPECT_LE(score, 1.0f);
  // The same buffer serves the next call of equal sizes; a smaller template a new one.
  matcher.match(cut(image, 40, 30, 12, 10), &at, &score);
  EXPECT_EQ(Point(40, 30), at);
  matcher.match(cut(image, 3, 2, 5, 5), &at, &score);
  EXPECT_EQ(Point(3, 2), at);
  // Positions are in the stored image's ROI.
  matcher.setImage(withRoi(image, 10, 5, 40, 30));
  // Cut at (20, 15) of the full image, which is (20 - 10, 15 - 5) = (10, 10) inside the ROI.
  const Image inside = cut(image, 20, 15, 8, 8);
  matcher.match(inside, &at, &score);
  EXPECT_EQ(Point(10, 10), at);
}

TEST_F(MatchTemplateTest, MissingOrOversizedInputsGiveZero) {
  cv_::MatchTemplate matcher;
  // Values no refused call should return, so that the checks prove both outputs are written; they
  // are set again before each further call.
  Point at(5, 5);
  float score = 0.5f;
  matcher.match(randomImage(4, 4, RGB, 1), &at, &score);
  EXPECT_EQ(Point(0, 0), at);
  EXPECT_EQ(0.0f, score);
  matcher.setImage(randomImage(10, 10, RGB, 2));
  at = Point(5, 5);
  score = 0.5f;
  matcher.match(Image(), &at, &score);
  EXPECT_EQ(Point(0, 0), at);
  EXPECT_EQ(0.0f, score);
  // One side too long is enough: 11 columns or 11 rows against an image of 10 x 10.
  for (const Image& big : {randomImage(11, 4, RGB, 3), randomImage(4, 11, RGB, 3)}) {
    at = Point(5, 5);
    score = 0.5f;
    matcher.match(big, &at, &score);
    EXPECT_EQ(Point(0, 0), at);
    EXPECT_EQ(0.0f, score);
  }
  EXPECT_TRUE(lines.empty());
}

TEST_F(MatchTemplateTest, ConstantTemplateGivesAFiniteScore) {
  cv_::MatchTemplate matcher;
  matcher.setImage(randomImage(20, 20, RGB, 4));
  Point at;
  float score = -5;
  // A template of one value has no variance, which a normalised score can end up dividing by.
  matcher.match(filledRect(4, 4, RGB, 0, 0, 4, 4, 77), &at, &score);
  EXPECT_TRUE(std::isfinite(score));
  EXPECT_LE(score, 1.0f);
}

TEST_F(MatchTemplateTest, ScoreEqualsNumpyCorrelation) {
  std::string input;
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const Image image = randomImage(24, 20, RGB, 10 + seed);
    Image templ = cut(image, int(seed * 3), int(seed * 2), 6, 5);
    // Disturbed, so that the best score is below 1.
    for (int i = 0; i < 6; ++i) {
      // Six pixels change in the second channel, to 0, 40 and so on up to 200; i % 5 brings the
      // sixth back to row 0, as the template has only five rows.
      setByte(templ, i, i % 5, 1, static_cast<unsigned char>(i * 40));
    }
    cv_::MatchTemplate matcher;
    matcher.setImage(image);
    Point at;
    float score = 0;
    matcher.match(templ, &at, &score);
    input += "{\"op\": \"match\", \"width\": 24, \"height\": 20, \"tw\": 6, \"th\": 5, \"image\": \"" +
             hex(image) + "\", \"template\": \"" + hex(templ) + "\", \"position\": [" +
             std::to_string(at.x()) + ", " + std::to_string(at.y()) +
             "], \"score\": " + std::to_string(score) + "}\n";
  }
  const PythonCheckResult result = runPythonCheck("reference_check.py", input);
  EXPECT_EQ(0, result.exitCode) << result.output;
}
