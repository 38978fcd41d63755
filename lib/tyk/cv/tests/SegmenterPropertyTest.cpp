/*
 * Runs the segmenter on generated images and recomputes the expected regions independently with
 * OpenCV. Random blobs and runs give many small, branching regions, while combs and spirals force
 * parts that look separate in one row to be joined in another. The generators paint with the same
 * palette from which the classes are built, on a black background that no class accepts. Every
 * image goes through checkAgainstComponents, which tests one reported region per class.
 */
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "CvTestSupport.h"
#include "SegmenterSupport.h"
#include "tyk/cv/Segmenter.h"

using tyk::core::image::BGRA;
using tyk::core::image::Gray;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;
using tyk::core::image::RGB;
using tyk::cv::Segment;
using tyk::cv::Segmenter;
using tyk::cv::SegmentList;

// The segmenter against OpenCV's labelling: per class, the pixels it wins
// (lowest class first), runs shorter than the width's limit removed, labelled
// with 4-connectivity. The reported region must have the largest component's
// size, and its run lines must cover exactly one such component.
namespace {

const unsigned char palette[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {90, 90, 90}};

/// Classes 0 to 3 accept the palette colours; class 3 also accepts every
/// pixel whose first channel is 200 and so loses class 0's pixels to it.
SegmentList classes() {
  SegmentList list;
  for (int i = 0; i < 4; ++i) {
    list << exactClass(palette[i][0], palette[i][1], palette[i][2], std::to_string(i));
  }
  Segment& wide = list[3];
  // With channels 1 and 2 off, only the first channel decides. After the merge it accepts 90 and
  // 200, so a pixel (200, 30, 30) fits both class 0 and class 3, and the order of the list has to
  // settle it.
  wide.setChannelUsed(1, false);
  wide.setChannelUsed(2, false);
  Segment red = exactClass(200, 0, 0, "");
  wide.merge(red);
  return list;
}

// Returns the first class whose used channels all accept the pixel, or -1 for background.
// Returning at the first hit is what gives lower classes priority.
int classOf(const SegmentList& list, const cv::Vec3b& p) {
  int i = 0;
  for (const Segment& s : list) {
    bool accepted = true;
    for (int c = 0; c < 3; ++c) {
      accepted = accepted && (!s.channelUsed(c) || s.colorIndex(c).at(p[c]));
    }
    if (accepted) {
      return i;
    }
    ++i;
  }
  return -1;
}

// Does not clip, so callers keep x and y inside the image.
void paintColour(Image& image, int x, int y, int colour) {
  for (int c = 0; c < 3; ++c) {
    setByte(image, x, y, c, palette[colour][c]);
  }
}

Image blobs(unsigned width, unsigned height, std::mt19937& random) {
  Image image = rawImage(ImageInfo(width, height, RGB), 0);
  const int count = 4 + int(random() % 12);
  for (int i = 0; i < count; ++i) {
    const int colour = int(random() % 4);
    const int w = 1 + int(random() % 60), h = 1 + int(random() % 12);
    const int x0 = int(random() % width), y0 = int(random() % height);
    const bool ellipse = random() % 2;
    for (int y = y0; y < std::min<int>(y0 + h, int(height)); ++y) {
      for (int x = x0; x < std::min<int>(x0 + w, int(width)); ++x) {
        // Distances from the centre in units of half the width and height, so the ellipse is where
        // the squares add up to at most 1.
        const double dx = (x - x0 - w / 2.0) / (w / 2.0), dy = (y - y0 - h / 2.0) / (h / 2.0);
        if (!ellipse || dx * dx + dy * dy <= 1.0) {
          paintColour(image, x, y, colour);
        }
      }
    }
  }
  // One speckle per 20 pixels, 384 for 320 x 24. They make short runs and cut longer ones, which
  // exercises the limit on run length.
  const int noise = int(width * height / 20);
  for (int i = 0; i < noise; ++i) {
    paintColour(image, int(random() % width), int(random() % height), int(random() % 4));
  }
  return image;
}

/// Rows of runs of random colour (or background) and length, so that regions
/// branch and merge often.
Image randomRuns(unsigned width, unsigned height, std::mt19937& random) {
  Image image = rawImage(ImageInfo(width, height, RGB), 0);
  for (int y = 0; y < int(height); ++y) {
    for (int x = 0; x < int(width);) {
      const int length = 1 + int(random() % 12);
      // Values 4 and 5 paint nothing, so about a third of the runs stay background.
      const int colour = int(random() % 6);
      // This loop advances the outer x, which is why the outer loop has no step of its own.
      for (int end = std::min(x + length, int(width)); x < end; ++x) {
        if (colour < 4) {
          paintColour(image, x, y, colour);
        }
      }
    }
  }
  return image;
}

// Draws a bar of three rows with teeth over the full height, 5 columns wide and 11 apart. With the
// bar at the bottom the teeth are separate for most rows and join only at the end; with the bar at
// the top one region splits up.
Image comb(unsigned width, unsigned height, bool barAtBottom) {
  Image image = rawImage(ImageInfo(width, height, RGB), 0);
  const int bar = barAtBottom ? int(height) - 3 : 0;
  for (int x = 2; x < int(width) - 2; ++x) {
    for (int y = bar; y < bar + 3; ++y) {
      paintColour(image, x, y, 0);
    }
  }
  for (int tooth = 2; tooth + 5 < int(width) - 2; tooth += 11) {
    for (int y = 0; y < int(height); ++y) {
      for (int x = tooth; x < tooth + 5; ++x) {
        paintColour(image, x, y, 0);
      }
    }
  }
  return image;
}

// Draws rings inwards, each 8 columns and 2 rows further in. Vertical strokes are 5 columns wide,
// so they survive the run limit of 4.
Image spiral(unsigned width, unsigned height) {
  Image image = rawImage(ImageInfo(width, height, RGB), 0);
  int left = 1, top = 1, right = int(width) - 2, bottom = int(height) - 2;
  auto line = [&](int x0, int y0, int x1, int y1) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        paintColour(image, x, y, 1);
      }
    }
  };
  while (right - left > 8 && bottom - top > 4) {
    line(left, top, right, top);
    line(right - 4, top, right, bottom);
    line(left, bottom, right, bottom);
    // Starts two rows down, so a blank row keeps the ring from closing on itself at the top left.
    line(left, top + 2, left + 4, bottom);
    left += 8;
    top += 2;
    right -= 8;
    bottom -= 2;
    line(left - 4, top, left, top); // the inward step that keeps one path
  }
  return image;
}

void checkAgainstComponents(Segmenter& segmenter, const SegmentList& list, const Image& image,
                            const std::string& what) {
  const Image result = segmenter.doSegmentation(image);
  ASSERT_FALSE(result.isNull()) << what;
  const tyk::core::image::SegmentList found = getSegmentList(result);
  ASSERT_EQ(list.size(), found.size()) << what;
  const cv::Mat rgb = pixels(image);
  // Must agree with the segmenter's own limit: widths 320 and 323 drop runs of 1 pixel, width 400
  // drops runs of up to 3.
  const unsigned minRun = image.info().width > 349 ? 4 : 2;
  for (int cls = 0; cls < list.size(); ++cls) {
    cv::Mat mask = cv::Mat::zeros(rgb.rows, rgb.cols, CV_8U);
    for (int y = 0; y < rgb.rows; ++y) {
      int start = 0;
      // Goes one past the last column, where member is false, so that a run reaching the right
      // border is closed as well.
      for (int x = 0; x <= rgb.cols; ++x) {
        const bool member = x < rgb.cols && classOf(list, rgb.at<cv::Vec3b>(y, x)) == cls;
        if (!member) {
          if (unsigned(x - start) >= minRun) {
            mask.row(y).colRange(start, x).setTo(1);
          }
          start = x + 1;
        }
      }
    }
    cv::Mat labels, stats, centroids;
    const int n = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 4, CV_32S);
    ASSERT_LT(n, 2000) << what;
    int largest = 0;
    // Label 0 is OpenCV's background and must not count. If a class has no component, largest
    // stays 0 and the region has to be empty.
    for (int l = 1; l < n; ++l) {
      largest = std::max(largest, stats.at<int>(l, cv::CC_STAT_AREA));
    }
    const tyk::core::image::Segment& region = found.at(cls);
    ASSERT_EQ(largest, region.size) << what << ", class " << cls;
    std::set<int> covered;
    int pixelsCovered = 0;
    for (const tyk::core::Line& line : region.lines) {
      // Run lines are horizontal and include both ends, so x0 = 3 and x1 = 6 are four pixels.
      for (int x = line.x0(); x <= line.x1(); ++x, ++pixelsCovered) {
        covered.insert(labels.at<int>(line.y0(), x));
      }
    }
    if (largest > 0) {
      ASSERT_EQ(1u, covered.size()) << what << ", class " << cls;
      // Several components may share the largest size, so the region's own label is looked up
      // instead of expecting a particular one.
      EXPECT_EQ(largest, stats.at<int>(*covered.begin(), cv::CC_STAT_AREA)) << what;
      // Repeated pixels are counted too, so a run that is missing or listed twice changes the sum.
      EXPECT_EQ(largest, pixelsCovered) << what;
    }
  }
}

} // namespace

TEST(SegmenterPropertyTest, RegionsMatchConnectedComponents) {
  const SegmentList list = classes();
  // The widths lie on both sides of the 349 limit, and 323 adds an odd row length.
  for (const unsigned width : {320u, 400u, 323u}) {
    // One segmenter handles all images of a width, so state left over from an earlier call would
    // show up as a wrong region.
    Segmenter segmenter;
    segmenter.setColorSegments(list);
    // Seeded with the width, so each width gets its own repeatable sequence.
    std::mt19937 random(width);
    for (int i = 0; i < 36; ++i) {
      checkAgainstComponents(segmenter, list, blobs(width, 24, random), "blobs " + std::to_string(i));
      checkAgainstComponents(segmenter, list, randomRuns(width, 24, random), "runs " + std::to_string(i));
    }
    checkAgainstComponents(segmenter, list, comb(width, 24, true), "comb joined at the bottom");
    checkAgainstComponents(segmenter, list, comb(width, 24, false), "comb joined at the top");
    checkAgainstComponents(segmenter, list, spiral(width, 40), "spiral");
  }
}
