/*
 * Converts between OpenCV matrices and core images and draws the synthetic scenes the image block
 * tests feed in. Pixels are copied in both directions, so neither side keeps a pointer into the
 * other's memory. A test typically draws a scene, wraps it with fromMat, runs a block, and
 * compares toMat of the result with an expected matrix through sameBytes.
 */
#include "ImageFixtures.h"

#include <cstring>

#include <opencv2/imgproc.hpp>

namespace imagetest {

using tyk::core::image::Image;

// The caller must choose a format whose bytes per pixel match the matrix; this is not checked.
Image fromMat(const cv::Mat& pixels, tyk::core::image::Format format) {
  Image image(tyk::core::image::ImageInfo(static_cast<unsigned>(pixels.cols),
                                          static_cast<unsigned>(pixels.rows), format));
  const std::size_t rowBytes = pixels.cols * pixels.elemSize();
  for (int row = 0; row < pixels.rows; ++row) {
    // Copied row by row because image and matrix may pad their rows differently.
    std::memcpy(image.data() + row * image.step(), pixels.ptr(row), rowBytes);
  }
  return image;
}

cv::Mat toMat(const Image& image) {
  const unsigned char* first = nullptr;
  const tyk::core::Roi roi = tyk::core::image::getRoi(image, &first);
  // A null image gives an empty matrix.
  if (image.isNull() || !first) {
    return cv::Mat();
  }
  const cv::Mat view(static_cast<int>(roi.size().height()), static_cast<int>(roi.size().width()),
                     CV_8UC(image.info().channels), const_cast<unsigned char*>(first),
                     static_cast<std::size_t>(image.step()));
  // The view only borrows the image's memory, so a copy is returned.
  return view.clone();
}

Image withRoi(Image image, int x, int y, unsigned w, unsigned h) {
  tyk::core::image::setRoi(image, tyk::core::Roi(tyk::core::Point(x, y), tyk::core::Size(w, h)));
  return image;
}

bool sameBytes(const cv::Mat& a, const cv::Mat& b) {
  if (a.size() != b.size() || a.type() != b.type()) {
    return false;
  }
  // Comparing by row ignores padding bytes between rows.
  for (int row = 0; row < a.rows; ++row) {
    if (std::memcmp(a.ptr(row), b.ptr(row), a.cols * a.elemSize()) != 0) {
      return false;
    }
  }
  return true;
}

cv::Mat colourScene(int width, int height) {
  cv::Mat scene(height, width, CV_8UC3, cv::Scalar(0, 0, 0));
  // Channels in RGB order.
  cv::circle(scene, cv::Point(20, 20), 8, cv::Scalar(255, 0, 0), cv::FILLED);
  cv::circle(scene, cv::Point(60, 18), 6, cv::Scalar(0, 255, 0), cv::FILLED);
  cv::rectangle(scene, cv::Rect(10, 40, 14, 10), cv::Scalar(0, 0, 255), cv::FILLED);
  cv::rectangle(scene, cv::Rect(40, 44, 8, 8), cv::Scalar(255, 255, 0), cv::FILLED);
  cv::rectangle(scene, cv::Rect(56, 34, 30, 6), cv::Scalar(200, 40, 220), cv::FILLED);
  return scene;
}

cv::Mat blobScene() {
  cv::Mat scene(80, 120, CV_8UC1, cv::Scalar(0));
  cv::circle(scene, cv::Point(20, 20), 9, cv::Scalar(255), cv::FILLED);
  cv::rectangle(scene, cv::Rect(50, 10, 12, 12), cv::Scalar(255), cv::FILLED);
  cv::rectangle(scene, cv::Rect(90, 50, 20, 20), cv::Scalar(255), cv::FILLED);
  cv::circle(scene, cv::Point(30, 60), 5, cv::Scalar(255), cv::FILLED);
  cv::rectangle(scene, cv::Rect(70, 70, 3, 3), cv::Scalar(255), cv::FILLED);
  return scene;
}

} // namespace imagetest
