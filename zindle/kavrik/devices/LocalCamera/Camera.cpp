/*
 * Runs a local camera as a simulation device: open looks up the configured name, starts the camera
 * and settles its format, read passes samples on to the diagram, and close or a long row of empty
 * samples ends the run. Format texts and ids stand in two parallel lists that are filled and
 * cleared together, so an index into one fits the other. The private helpers expect the mutex to
 * be held already and must not lock it, as std::mutex is not recursive. The host learns of a
 * connection, its failure or its end after the lock is released.
 */
#include "Camera.h"

#include "CameraRole.h"
#include "tyk/core/Exception.h"
#include "tyk/core/Utils.h"
#include "tyk/core/image/Image.h"

namespace localcameradevice {

namespace {

/// The pause after a failed open, before the device closes.
const unsigned int FailedOpenPause = 500;

} // namespace

Camera::Camera(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent) {}

Camera::~Camera() {}

void Camera::log(const tyk::core::Message& message, bool post) {
  if (post) {
    postMessage(plugin::plugin::LOG_MESSAGE, Variant(message));
  }
  writeStateVariable("log", Variant(message.english()));
  writeStateVariable("log", Variant(std::string()));
}

void Camera::refreshResolutions() {
  _resolutions.clear();
  _formatIds.clear();
  for (const tyk::camera::Format& format : _camera.getAvailableFormats(false)) {
    _resolutions.append(format.toString());
    _formatIds.append(format.id);
  }
}

// For a started camera, looks up the running format's text and refreshes the list once if the text
// is missing, since the list may be empty or stale. A camera that is not started keeps the index
// found last; a negative index ends in the exception.
int Camera::currentResolutionIndex() {
  if (_camera.isStarted()) {
    const std::string current = _camera.getCurrentFormat().toString();
    int index = _resolutions.isEmpty() ? -1 : _resolutions.indexOf(current);
    if (index < 0) {
      refreshResolutions();
      index = _resolutions.isEmpty() ? -1 : _resolutions.indexOf(current);
    }
    _resolution = index;
  }
  if (_resolution >= 0) {
    return _resolution;
  }
  throw tyk::core::Exception(
      TYK_MESSAGE("localcameradevice::Camera", "Available formats are not supported."));
}

void Camera::updateResolution() {
  const int selected = readConfigVariable("selectedResolution").toInt();
  // An index outside the list, such as 3 with two formats, leaves the format alone, and the index
  // of the format in use replaces it below.
  if (selected >= 0 && selected < _formatIds.size()) {
    _camera.setFormat(_formatIds.at(selected));
  }
  writeConfigVariable("selectedResolution", Variant(currentResolutionIndex()));
}

void Camera::open() {
  const std::string name = readConfigVariable("selectedCamera").toString();
  tyk::core::Message failure;
  bool failed = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    try {
      const tyk::core::StringList names = _camera.getAvailableCameras();
      const int index = names.isEmpty() ? -1 : names.indexOf(name);
      // A name that is not listed gives -1, which is passed on as it is, so that the library's own
      // reason reaches the log through the catch below.
      _camera.selectDevice(index);
      _camera.start();
      log(TYK_MESSAGE("localcameradevice::Camera", "Successfully connected to \"%1\"").arg(name));
      refreshResolutions();
      updateResolution();
      // Set after the format is settled, so that an error there still counts as a failed open
      // although the camera has started.
      _connected = true;
      // A reopened camera starts its count of empty frames afresh.
      _emptyFrames = 0;
    } catch (const tyk::core::Exception& e) {
      failed = true;
      failure = e.message();
      log(TYK_MESSAGE("localcameradevice::Camera", "Error selecting camera: %1").arg(failure));
    }
  }
  if (!failed) {
    connected();
    return;
  }
  // Outside the lock, so that the execution thread's reads go on meanwhile.
  tyk::core::msleep(FailedOpenPause);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked(true);
  }
  connectFailed(
      TYK_MESSAGE("localcameradevice::Camera", "Error selecting camera \"%1\": %2").arg(name).arg(failure));
}

void Camera::closeLocked(bool failedOpen) {
  _camera.stop();
  log(TYK_MESSAGE("localcameradevice::Camera", "Disconnected from camera."), _connected || failedOpen);
  _resolutions.clear();
  _formatIds.clear();
  // The diagram sees the camera gone once; between frames it keeps the last one.
  if (_connected) {
    writeInput("image", Variant(tyk::core::image::Image()));
  }
  _connected = false;
}

void Camera::close() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
  }
  disconnected();
}

void Camera::read() {
  bool closed = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    try {
      const tyk::core::image::Image frame = _camera.getSample();
      if (!frame.isNull()) {
        _emptyFrames = 0;
        writeInput("image", Variant(frame));
      } else if (_connected && ++_emptyFrames > MaxEmptyFrames) {
        // Reached at the 51st empty frame in a row while connected; a single real frame before
        // that sets the count back to 0.
        closeLocked();
        writeStateVariable("cameraIndex", Variant(-1));
        writeConfigVariable("selectedCamera", Variant(std::string()));
        closed = true;
      }
    } catch (const tyk::core::Exception& e) {
      // The reason on a line of its own, after the line that says what failed.
      const tyk::core::Message failed = TYK_MESSAGE("localcameradevice::Camera", "Error getting image");
      postMessage(plugin::plugin::LOG_MESSAGE, Variant(failed));
      postMessage(plugin::plugin::LOG_MESSAGE, Variant(e.message()));
      writeStateVariable("log", Variant(failed.english()));
      writeStateVariable("log", Variant(e.getMessage()));
      writeStateVariable("log", Variant(std::string()));
    }
  }
  if (closed) {
    // On this notice the dialog asks the device for its state, which takes the mutex again, so the
    // lock has to be released first.
    disconnected();
  }
}

Camera::Variant Camera::simulationDirectExec(const Variant& roleValue, const Variant&) {
  // Any value that is no SimulationDirectExecRole, a plain int included, reads as role 0.
  const SimulationDirectExecRole request = roleValue.get<SimulationDirectExecRole>();
  std::lock_guard<std::mutex> lock(_mutex);
  switch (request) {
  case role::CameraNames:
    return Variant(_camera.getAvailableCameras());
  case role::Formats:
    refreshResolutions();
    return Variant(_resolutions);
  case role::Started:
    return Variant(_camera.isStarted());
  case role::ApplyFormat:
    try {
      updateResolution();
    } catch (const tyk::core::Exception& e) {
      // The failure goes to the log, so the caller gets an empty answer either way.
      log(e.message());
    }
    return Variant();
  default:
    return Variant();
  }
}

bool Camera::isConnected() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _camera.isStarted();
}

} // namespace localcameradevice
