#ifndef TYK_ROVALO_API2_VISION_H
#define TYK_ROVALO_API2_VISION_H

#include <string>
#include <vector>

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// A camera; switched on by a camera number of 0 or more, off by -1. Frames come as raw RGB rows
/// (event data, values width, height, step); settings as width, height and the format text;
/// calibration as its values.
class Camera : public Channel {
public:
  Camera() : Channel("Camera", true) {}
  static int numCameras() { return 2; }
  void setCameraNumber(int number);
  int cameraNumber() const { return channelNumber(); }
  void setFormat(unsigned int width, unsigned int height, const char* format) {
    send("setFormat", {double(width), double(height)}, format ? format : "");
  }

protected:
  virtual void settingsChangedEvent(unsigned int /*width*/, unsigned int /*height*/,
                                    const std::string& /*format*/) {}
  virtual void capabilitiesChangedEvent() {}
  virtual void calibrationChanged(const double* /*values*/, int /*size*/) {}
  virtual void imageReceivedEvent(const unsigned char* /*data*/, unsigned int /*dataSize*/,
                                  unsigned int /*width*/, unsigned int /*height*/, unsigned int /*step*/) {}
  void handle(const Event& event) override;
};

/// One scan of a laser range finder.
struct LaserRangeFinderReadings {
  unsigned int seq = 0;
  unsigned int stamp = 0;
  std::string frame_id;
  float angle_min = 0.0f;
  float angle_max = 0.0f;
  float angle_increment = 0.0f;
  float time_increment = 0.0f;
  float scan_time = 0.0f;
  float range_min = 0.0f;
  float range_max = 0.0f;
  std::vector<float> ranges;
  std::vector<float> intensities;

  /// Values: seq, stamp, the seven parameters, the number of ranges, the ranges, the intensities;
  /// the frame id is the event text.
  Event toEvent(int number) const;
  /// Missing values read as 0; a range count beyond the values is cut.
  static LaserRangeFinderReadings fromEvent(const Event& event);
};

class LaserRangeFinder : public Channel {
public:
  LaserRangeFinder() : Channel("LaserRangeFinder", true) {}
  static int numLaserRangeFinders() { return 1; }
  void setLaserRangeFinderNumber(int number);
  int laserRangeFinderNumber() const { return channelNumber(); }

protected:
  virtual void scanEvent(const LaserRangeFinderReadings& /*scan*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
