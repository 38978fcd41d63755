/*
 * Makes the inputs and reference results the camera tests compare against: YUYV bars from an
 * external Python script, a drawn picture with its JPEG, and a scripted node description. OpenCV
 * does the drawing, encoding, decoding and comparing on matrices that borrow the memory of the
 * library's images, so an image has to outlive its matrix. Script failures show as an empty frame,
 * and images that cannot be compared as -1.
 */
#include "CameraTestSupport.h"

#include <linux/videodev2.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace cameratest {

using tyk::core::image::Image;
using tyk::core::image::ImageInfo;

// Channels are in BGR order, so the second entry {0, 255, 255} is yellow.
const std::vector<std::vector<int>>& barColours() {
  static const std::vector<std::vector<int>> bars = {
      {255, 255, 255}, {0, 255, 255}, {255, 255, 0}, {0, 255, 0},   {255, 0, 255},
      {0, 0, 255},     {255, 0, 0},   {0, 0, 0},     {40, 90, 200}, {128, 128, 128}};
  return bars;
}

std::vector<unsigned char> yuyvBars(unsigned int width, unsigned int height) {
  // mkstemp writes the chosen name over the X characters, so this has to be a writable array. The
  // file only reserves the name; the script fills it by path.
  char path[] = "/tmp/tyk_camera_yuyv_XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) {
    return {};
  }
  ::close(fd);
  const std::string command = std::string(TYK_CAMERA_PYTHON) + " " + TYK_CAMERA_YUYV_SCRIPT + " " +
                              std::to_string(width) + " " + std::to_string(height) + " " + path;
  std::vector<unsigned char> bytes;
  // Output is read only after exit status 0, so a partly written frame is never returned. The file
  // is removed in both cases.
  if (std::system(command.c_str()) == 0) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::unlink(path);
  return bytes;
}

namespace {

// Borrows the pixels without copying; writing through the matrix changes the image. The image's
// step is passed on so that padded rows stay aligned.
cv::Mat view(const Image& image) {
  return cv::Mat(static_cast<int>(image.info().height), static_cast<int>(image.info().width), CV_8UC3,
                 const_cast<unsigned char*>(image.constData()), static_cast<std::size_t>(image.step()));
}

} // namespace

Image picture(unsigned int width, unsigned int height) {
  Image image(ImageInfo(width, height, tyk::core::image::BGR));
  cv::Mat pixels = view(image);
  for (int y = 0; y < pixels.rows; ++y) {
    for (int x = 0; x < pixels.cols; ++x) {
      // Blue rises from left to right and green from top to bottom. At width 320, x = 160 gives
      // 160 * 255 / 320 = 127.
      pixels.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<unsigned char>(x * 255 / pixels.cols),
                                             static_cast<unsigned char>(y * 255 / pixels.rows), 128);
    }
  }
  cv::circle(pixels, cv::Point(pixels.cols / 3, pixels.rows / 2), pixels.rows / 4, cv::Scalar(0, 0, 255), -1);
  cv::rectangle(pixels, cv::Rect(pixels.cols / 2, pixels.rows / 4, pixels.cols / 4, pixels.rows / 3),
                cv::Scalar(255, 255, 255), -1);
  return image;
}

std::vector<unsigned char> jpegOf(const Image& image, int quality) {
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", view(image), bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
  return bytes;
}

Image decodedJpeg(const std::vector<unsigned char>& jpeg) {
  const cv::Mat decoded = cv::imdecode(jpeg, cv::IMREAD_COLOR);
  Image image(ImageInfo(static_cast<unsigned int>(decoded.cols), static_cast<unsigned int>(decoded.rows),
                        tyk::core::image::BGR));
  cv::Mat target = view(image);
  // Size and type already match, so copyTo fills the image's own memory instead of allocating a
  // new matrix.
  decoded.copyTo(target);
  return image;
}

int largestDifference(const Image& a, const Image& b) {
  if (a.info().width != b.info().width || a.info().height != b.info().height ||
      a.info().format != b.info().format || a.isNull() || b.isNull()) {
    return -1;
  }
  cv::Mat difference;
  cv::absdiff(view(a), view(b), difference);
  double largest = 0.0;
  // minMaxLoc takes a single channel, so the three channels are laid out as one before the search.
  cv::minMaxLoc(difference.reshape(1), nullptr, &largest);
  return static_cast<int>(largest);
}

tyk::camera::ScriptedV4l2::Node standardNode(const std::string& entry, const std::string& card) {
  tyk::camera::ScriptedV4l2::Node node;
  node.entry = entry;
  node.card = card;
  node.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  node.pixelFormats = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_NV12, V4L2_PIX_FMT_MJPEG};
  // Intervals are seconds per frame, so {1, 30} means 30 fps. With NV12 left out, the camera
  // numbers the others 0 to 3 in this order.
  node.sizes = {{V4L2_PIX_FMT_YUYV, 640, 480, {{1, 30}, {1, 15}}},
                {V4L2_PIX_FMT_YUYV, 320, 240, {{1, 30}}},
                {V4L2_PIX_FMT_NV12, 640, 480, {{1, 30}}},
                {V4L2_PIX_FMT_MJPEG, 1280, 720, {{1, 30}}}};
  return node;
}

} // namespace cameratest

// OpenCV works on TBB threads and hands some images to GDAL, libraries the thread sanitizer does not
// see into: their hand-overs look like races, and GDAL shows two internal mutexes taken in
// both orders on one thread (a report inside the library, not of the camera layer's threads).
extern "C" const char* __tsan_default_suppressions() { return "deadlock:libgdal.so\nrace:libtbb.so\n"; }
