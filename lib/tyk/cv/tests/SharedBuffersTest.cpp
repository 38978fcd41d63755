#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core/utility.hpp>

#include "CvTestSupport.h"
#include "tyk/cv/HoughTransform.h"
#include "tyk/cv/Labelling.h"

using namespace tyk::core::image;
namespace cv_ = tyk::cv;

namespace {

// OpenCV's own worker pool (TBB) is not built for the race detector, which then reports races
// inside the pool; the calls under test run on the test's threads alone.
const bool openCvWithoutWorkerPool = (::cv::setNumThreads(0), true);

/// What one call gives, as text to compare.
typedef std::function<std::string(const Image&)> Call;

std::string labels(const Image& image) {
  int count = 0;
  const Image out = cv_::labelmarkers(image, &count);
  return hex(out) + "/" + std::to_string(count);
}

std::string houghLines(const Image& image, int maxLines) {
  cv_::HoughTransform hough;
  hough.setDelta(1.0f, 3.14159265f / 90);
  hough.setThreshold(10);
  hough.setMaxLineCount(maxLines);
  std::string out;
  for (const tyk::core::Line& l : getLines(hough.transform(image))) {
    out += std::to_string(l.x0()) + "," + std::to_string(l.y0()) + "," + std::to_string(l.x1()) + "," +
           std::to_string(l.y1()) + ";";
  }
  return out;
}

/// Runs every call once alone, then all at once from several threads, and
/// counts the results that differ from the lone ones.
int differences(const std::vector<Image>& inputs, const std::vector<Call>& calls) {
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    expected.push_back(calls[i](inputs[i]));
  }
  std::vector<int> failures(inputs.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < inputs.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        if (calls[t](inputs[t]) != expected[t]) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  int total = 0;
  for (int f : failures) {
    total += f;
  }
  return total;
}

} // namespace

TEST(SharedBuffersTest, ConcurrentLabellingGivesEachCallItsOwnResult) {
  std::vector<Image> inputs;
  std::vector<Call> calls;
  for (unsigned i = 0; i < 4; ++i) {
    inputs.push_back(blobs(60 + 13 * i, 40 + 7 * i, 50 + i));
    calls.push_back(&labels);
  }
  EXPECT_EQ(0, differences(inputs, calls));
}

TEST(SharedBuffersTest, ConcurrentHoughTransformsGiveEachCallItsOwnResult) {
  std::vector<Image> inputs;
  std::vector<Call> calls;
  for (unsigned i = 0; i < 4; ++i) {
    inputs.push_back(blobs(30 + 17 * i, 30 + 5 * i, 70 + i));
    const int maxLines = 2 + int(i) * 3;
    calls.push_back([maxLines](const Image& image) { return houghLines(image, maxLines); });
  }
  EXPECT_EQ(0, differences(inputs, calls));
  cv_::HoughTransform::freeBuffer();
}
