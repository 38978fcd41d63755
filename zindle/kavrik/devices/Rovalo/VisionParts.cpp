/*
 * Moves camera frames and laser scans from robot events to the device inputs, and the configured
 * resolution the other way. write() compares the wanted settings with those settingsChangedEvent()
 * last reported and requests a format only when they differ. Calibration arrives in its own event,
 * is kept as two matrices and goes along with the frames accepted after it. Frames whose byte
 * count does not fit their dimensions are dropped.
 */
#include "VisionParts.h"

#include <cstring>

#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"

namespace rovalo {

using tyk::core::variant::Variant;

// No earlier frame exists at first, so the first interval is measured from construction.
MyCamera::MyCamera(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) { _frameTimer.start(); }

void MyCamera::write() {
  const int number = cameraNumber();
  if (number < 0) {
    return;
  }
  bool ok = false;
  const tyk::core::Vector<unsigned int> resolution =
      readConfigVariable(("camera" + std::to_string(number) + "_resolution").c_str())
          .get<tyk::core::Vector<unsigned int>>(&ok);
  // A value that does not convert or has not exactly two elements leaves the last wanted size,
  // initially 320x240.
  if (ok && resolution.size() == 2) {
    _wanted.width = resolution[0];
    _wanted.height = resolution[1];
  }
  // _current changes only when the robot reports its settings, so the request repeats at each
  // write until both agree. A stored 640x480 against the initial 320x240 calls setFormat(640, 480,
  // "mjpg").
  if (_wanted != _current) {
    setFormat(_wanted.width, _wanted.height, _wanted.format.c_str());
  }
}

void MyCamera::settingsChangedEvent(unsigned int width, unsigned int height, const std::string& format) {
  _current.width = width;
  _current.height = height;
  _current.format = format;
}

void MyCamera::calibrationChanged(const double* values, int size) {
  // Eight values are the minimum: four for the matrix and four distortion coefficients. Fewer, or
  // null, clear both, and later frames carry no calibration.
  if (size <= 7 || !values) {
    _cameraMatrix = cv::Mat();
    _distortion = cv::Mat();
    return;
  }
  std::vector<double> x(values, values + size);
  // Cuts each value to single precision, though the matrices store doubles.
  for (double& v : x) {
    v = static_cast<double>(static_cast<float>(v));
  }
  _cameraMatrix = cv::Mat::zeros(3, 3, CV_64F);
  _cameraMatrix.at<double>(0, 0) = x[0];
  _cameraMatrix.at<double>(0, 2) = x[1];
  _cameraMatrix.at<double>(1, 1) = x[2];
  _cameraMatrix.at<double>(1, 2) = x[3];
  _cameraMatrix.at<double>(2, 2) = 1.0;
  _distortion = cv::Mat::zeros(1, size - 4, CV_64F);
  for (int i = 4; i < size; ++i) {
    _distortion.at<double>(0, i - 4) = x[i];
  }
}

void MyCamera::imageReceivedEvent(const unsigned char* data, unsigned int dataSize, unsigned int width,
                                  unsigned int height, unsigned int) {
  // RGB rows as the image type lays them out: three bytes a pixel, padded to four bytes. The
  // sizes are compared in 64 bits before anything is allocated, so a huge frame costs nothing.
  const std::uint64_t step = (std::uint64_t(width) * 3u + 3u) & ~std::uint64_t(3);
  // Width 641 needs 1923 bytes a row, padded to 1924; a 640x480 frame must have exactly 921600
  // bytes.
  const std::uint64_t expected = step * std::uint64_t(height);
  const bool fits = data && width > 0 && height > 0 && expected == dataSize && expected <= 0x7fffffffu;
  if (fits) {
    tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::RGB));
    // The pixels are copied as one block, which is right only if the image uses the same row step.
    if (std::uint64_t(image.step()) == step) {
      if (!_cameraMatrix.empty()) {
        // cv::Mat copies share their data; without clones, a later calibration could alter images
        // already delivered.
        image.customData()["calib_camera_matrix"] = Variant(_cameraMatrix.clone());
        image.customData()["calib_dist_coeffs"] = Variant(_distortion.clone());
      }
      std::memcpy(image.data(), data, dataSize);
      _intervals.add(_frameTimer.msecsElapsed());
      const int number = cameraNumber();
      writeInput(("cameraImage" + std::to_string(number)).c_str(), Variant(image));
      // A mean of 40 ms gives 25 Hz; the test avoids dividing by zero.
      if (_intervals.mean() > 0.0f) {
        writeInput(("cameraFrequency" + std::to_string(number)).c_str(),
                   Variant(1000.0f / _intervals.mean()));
      }
    }
  }
  // Runs for dropped frames too, so the next interval counts from the latest event, not the latest
  // accepted frame.
  _frameTimer.start();
}

void MyLaserRangeFinder::scanEvent(const api2::LaserRangeFinderReadings& r) {
  tyk::core::LaserScanMessage scan;
  scan.header.seq = r.seq;
  scan.header.stamp = r.stamp;
  scan.header.frame_id = r.frame_id;
  scan.angle_min = r.angle_min;
  scan.angle_max = r.angle_max;
  scan.angle_increment = r.angle_increment;
  scan.time_increment = r.time_increment;
  scan.scan_time = r.scan_time;
  scan.range_min = r.range_min;
  scan.range_max = r.range_max;
  scan.ranges = tyk::core::Vector<float>(r.ranges.begin(), r.ranges.end());
  scan.intensities = tyk::core::Vector<float>(r.intensities.begin(), r.intensities.end());
  writeInput(("scan" + std::to_string(laserRangeFinderNumber())).c_str(), Variant(scan));
}

} // namespace rovalo
