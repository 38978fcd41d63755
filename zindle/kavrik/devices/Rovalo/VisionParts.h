/*
 * Declares the camera and laser scanner parts, which pair a robot library class with the device
 * side Part: robot events become inputs, and for the camera write() sends settings back.
 */
#ifndef KAVRIK_DEVICES_ROVALO_VISIONPARTS_H
#define KAVRIK_DEVICES_ROVALO_VISIONPARTS_H

#include <string>

#include <opencv2/core.hpp>

#include "Part.h"
#include "tyk/core/Timer.h"
#include "tyk/core/memory/MeanBuffer.h"
#include "tyk/rovalo/api2/Vision.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

struct CameraSettings {
  unsigned int width = 320;
  unsigned int height = 240;
  std::string format = "mjpg";

  // One differing member is enough to make MyCamera::write() request the format again.
  bool operator!=(const CameraSettings& o) const {
    return width != o.width || height != o.height || format != o.format;
  }
};

/// One camera: frames into "cameraImage<n>" with their rate, the wanted resolution to the robot.
class MyCamera : public api2::Camera, public Part {
public:
  explicit MyCamera(plugin::simulation::DeviceDelegate& delegate);
  void write() override;
  // True from a calibration of at least eight values until one with fewer arrives.
  bool hasCalibration() const { return !_cameraMatrix.empty(); }

protected:
  void settingsChangedEvent(unsigned int width, unsigned int height, const std::string& format) override;
  void calibrationChanged(const double* values, int size) override;
  void imageReceivedEvent(const unsigned char* data, unsigned int dataSize, unsigned int width,
                          unsigned int height, unsigned int step) override;

private:
  tyk::core::Timer _frameTimer;
  // Milliseconds between image events, averaged so that the published rate does not jump with each
  // frame.
  tyk::core::memory::MeanBuffer<float> _intervals{50, 0.0f};
  // What the robot last reported, never what was merely requested.
  CameraSettings _current;
  CameraSettings _wanted;
  cv::Mat _cameraMatrix;
  // One row holding the values after the first four; set and cleared together with _cameraMatrix.
  cv::Mat _distortion;
};

class MyLaserRangeFinder : public api2::LaserRangeFinder, public Part {
public:
  explicit MyLaserRangeFinder(plugin::simulation::DeviceDelegate& delegate) : Part(delegate) {}

protected:
  void scanEvent(const api2::LaserRangeFinderReadings& readings) override;
};

} // namespace rovalo

#endif
