#ifndef KAVRIK_DEVICES_LOCALCAMERA_CAMERA_H
#define KAVRIK_DEVICES_LOCALCAMERA_CAMERA_H

#include <mutex>
#include <string>

#include "plugin/simulation/Device.h"
#include "tyk/camera/Camera.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

namespace localcameradevice {

/// The device "TYK GmbH Local Camera": opens the camera named by "selectedCamera", applies the
/// format at "selectedResolution" and offers every new frame as the input "image". Its log lines go
/// to the state variable "log" as English text, each followed by an empty write, and each is posted
/// whole beside it (LOG_MESSAGE), so that the dialog shows it in the language chosen there. The dialog's
/// requests (simulationDirectExec): role 0 the camera names, 1 the resolution texts, 2 whether the camera
/// captures, 3 apply "selectedResolution".
///
/// The execution thread (read) and the dialog's thread (open, close, requests) reach the camera
/// and the lists at once: one mutex guards them.
class Camera : public plugin::simulation::Device {
public:
  /// Empty frames in a row after which the device closes itself.
  static const int MaxEmptyFrames = 50;

  Camera(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~Camera() override;

  void open() override;
  void close() override;
  void start() override {}
  void stop() override {}
  void read() override;
  void write() override {}
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  bool isConnected() const override;

private:
  /// What close does, under the lock. Its line is posted whole only after a connection or a
  /// failed open (`failedOpen`): the host reads a message before a disconnect that follows no
  /// connection as the reason a connect failed.
  void closeLocked(bool failedOpen = false);
  /// Writes the message's English to "log", then an empty line; posts it whole when `post`.
  void log(const tyk::core::Message& message, bool post = true);
  void refreshResolutions();
  int currentResolutionIndex();
  void updateResolution();

  mutable std::mutex _mutex;
  tyk::camera::Camera _camera;
  tyk::core::StringList _resolutions;
  tyk::core::Vector<int> _formatIds;
  int _resolution = -1;
  int _emptyFrames = 0;
  bool _connected = false;
};

} // namespace localcameradevice

#endif
