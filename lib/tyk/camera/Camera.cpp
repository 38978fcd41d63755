/*
 * Serialises access to one selected camera and forwards calls to it through CameraDevice, whether
 * it is a Video4Linux2 node or a scripted camera. Positions count the nodes first and the scripted
 * cameras after them, so getAvailableCameras and selectDevice must keep the same order. A camera
 * must be selected before start or setFormat, which otherwise throw, while the queries return
 * empty values and stop does nothing.
 */
#include "tyk/camera/Camera.h"

#include <opencv2/core.hpp>

#include "tyk/camera/CameraDevice.h"
#include "tyk/camera/ScriptedCamera.h"
#include "tyk/camera/V4l2Camera.h"
#include "tyk/camera/V4l2Io.h"
#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {

using tyk::core::Exception;

namespace {

/// A registered scripted camera as a selected camera.
class ScriptedDevice : public CameraDevice {
public:
  explicit ScriptedDevice(std::shared_ptr<ScriptedCamera> camera) : _camera(std::move(camera)) {}
  // The shared pointer may not be the last owner, so deselecting has to stop the capture
  // explicitly.
  ~ScriptedDevice() override { _camera->stop(); }

  tyk::core::Vector<Format> formats(bool) override { return _camera->formats(); }
  void setFormat(int id) override { _camera->setFormat(id); }
  Format currentFormat() override {
    // Format equality ignores the identifier, so the current format can be looked up in the list
    // to recover it; -1 remains when nothing matches.
    Format current = _camera->format();
    current.id = -1;
    for (const Format& listed : _camera->formats()) {
      if (listed == current) {
        current.id = listed.id;
      }
    }
    return current;
  }
  void start() override { _camera->start(); }
  void stop() override { _camera->stop(); }
  bool isStarted() const override { return _camera->started(); }
  tyk::core::image::Image sample() override { return _camera->sample(); }

private:
  std::shared_ptr<ScriptedCamera> _camera;
};

/// Runs a call of a camera, turning OpenCV's exceptions into the library's.
template <class Call> auto guarded(Call call) -> decltype(call()) {
  // Only cv::Exception is translated; other exceptions pass through unchanged. Returning the
  // call's result also works for calls that return void.
  try {
    return call();
  } catch (const cv::Exception& e) {
    throw Exception(TYK_MESSAGE("tyk::camera::Camera", "Camera failure: %1").arg(e.what()));
  }
}

} // namespace

Camera::Camera() : _io(V4l2Io::current()) {}

Camera::~Camera() {
  std::lock_guard<std::mutex> lock(_mutex);
  _device.reset();
}

tyk::core::StringList Camera::getAvailableCameras() const {
  tyk::core::StringList names;
  for (const V4l2Camera::Node& node : V4l2Camera::nodes(*_io)) {
    names.append(node.name);
  }
  for (const auto& scripted : ScriptedCamera::registered()) {
    names.append(scripted->name());
  }
  return names;
}

void Camera::selectDevice(int index) {
  std::lock_guard<std::mutex> lock(_mutex);
  // The old camera is released before the new one is opened, and an invalid index therefore leaves
  // no camera selected.
  _device.reset();
  const std::vector<V4l2Camera::Node> nodes = V4l2Camera::nodes(*_io);
  const std::vector<std::shared_ptr<ScriptedCamera>> scripted = ScriptedCamera::registered();
  // With two nodes and one scripted camera, 0 and 1 pick nodes, 2 picks scripted[0], and 3 throws.
  if (index < 0 || static_cast<std::size_t>(index) >= nodes.size() + scripted.size()) {
    throw Exception(TYK_MESSAGE("tyk::camera::Camera", "There is no camera %1.").arg(index));
  }
  if (static_cast<std::size_t>(index) < nodes.size()) {
    _device.reset(new V4l2Camera(_io, nodes[index].path));
  } else {
    _device.reset(new ScriptedDevice(scripted[index - nodes.size()]));
  }
}

void Camera::start() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_device) {
    throw Exception(TYK_MESSAGE("tyk::camera::Camera", "No camera is selected."));
  }
  guarded([&] { _device->start(); });
}

void Camera::stop() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_device) {
    _device->stop();
  }
}

bool Camera::isStarted() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _device && _device->isStarted();
}

tyk::core::Vector<Format> Camera::getAvailableFormats(bool refresh) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _device ? _device->formats(refresh) : tyk::core::Vector<Format>();
}

void Camera::setFormat(int id) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_device) {
    throw Exception(TYK_MESSAGE("tyk::camera::Camera", "No camera is selected."));
  }
  guarded([&] { _device->setFormat(id); });
}

Format Camera::getCurrentFormat() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _device ? _device->currentFormat() : Format();
}

tyk::core::image::Image Camera::getSample() const {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_device) {
    return tyk::core::image::Image();
  }
  // The lock is held until the frame is returned, so another thread cannot replace the device
  // during the call.
  return guarded([&] { return _device->sample(); });
}

} // namespace camera
} // namespace tyk
