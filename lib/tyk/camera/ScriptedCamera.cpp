/*
 * Plays back a queue of frames and failures in place of camera hardware. The push methods append
 * items, and sample() drains them once start() has succeeded, falling back to the steady frame
 * when the queue is empty. One mutex per camera guards its script, format and start state, so a
 * scripting thread and a capturing thread can overlap. A separate process-wide mutex guards the
 * list of registered cameras, which holds shared pointers.
 */
#include "tyk/camera/ScriptedCamera.h"

#include <cstring>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include "tyk/core/Exception.h"

namespace tyk {
namespace camera {

namespace {

std::mutex& registryMutex() {
  static std::mutex mutex;
  return mutex;
}

// The function-local static is built on first use, so cameras can register during static
// initialization. Callers hold registryMutex() for as long as they use the reference.
std::vector<std::shared_ptr<ScriptedCamera>>& registry() {
  static std::vector<std::shared_ptr<ScriptedCamera>> cameras;
  return cameras;
}

} // namespace

ScriptedCamera::ScriptedCamera(const std::string& name, const std::vector<Format>& formats) : _name(name) {
  for (const Format& format : formats) {
    Format listed = format;
    // The identifier passed in is overwritten with the position in the list, which is what lets
    // setFormat() use an id directly as an index.
    listed.id = _formats.size();
    _formats.append(listed);
  }
  if (!_formats.isEmpty()) {
    _current = _formats.at(0);
  }
}

void ScriptedCamera::pushFrame(const tyk::core::image::Image& frame) {
  std::lock_guard<std::mutex> lock(_mutex);
  _script.push_back(Item{frame, std::string()});
}

bool ScriptedCamera::pushFrameFile(const std::string& path) {
  const cv::Mat read = cv::imread(path, cv::IMREAD_COLOR);
  if (read.empty()) {
    return false;
  }
  tyk::core::image::Image frame(tyk::core::image::ImageInfo(
      static_cast<unsigned int>(read.cols), static_cast<unsigned int>(read.rows), tyk::core::image::BGR));
  cv::Mat target(read.rows, read.cols, CV_8UC3, frame.data(), static_cast<std::size_t>(frame.step()));
  read.copyTo(target);
  // pushFrame() takes _mutex itself and std::mutex is not recursive, so this method must not hold
  // it. Reading the file therefore doesn't block a sampling thread either.
  pushFrame(frame);
  return true;
}

void ScriptedCamera::pushFailure(const std::string& message) {
  std::lock_guard<std::mutex> lock(_mutex);
  _script.push_back(Item{tyk::core::image::Image(), message});
}

void ScriptedCamera::setSteadyFrame(const tyk::core::image::Image& frame) {
  std::lock_guard<std::mutex> lock(_mutex);
  _steady = frame;
}

void ScriptedCamera::failStart(const std::string& message) {
  std::lock_guard<std::mutex> lock(_mutex);
  _startFailure = message;
}

void ScriptedCamera::forceFormat(const Format& format) {
  std::lock_guard<std::mutex> lock(_mutex);
  _current = format;
}

int ScriptedCamera::starts() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _starts;
}

bool ScriptedCamera::started() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _started;
}

Format ScriptedCamera::format() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _current;
}

std::size_t ScriptedCamera::pending() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _script.size();
}

tyk::core::Vector<Format> ScriptedCamera::formats() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _formats;
}

void ScriptedCamera::setFormat(int id) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (id < 0 || id >= _formats.size()) {
    throw tyk::core::Exception(
        TYK_MESSAGE("tyk::camera::CameraDevice", "The camera offers no format %1.").arg(id));
  }
  _current = _formats.at(id);
}

void ScriptedCamera::start() {
  std::lock_guard<std::mutex> lock(_mutex);
  // Checked before _started, so a scripted failure also throws on a running camera. It stays in
  // force until failStart() gets an empty message.
  if (!_startFailure.empty()) {
    throw tyk::core::Exception(_startFailure);
  }
  if (!_started) {
    _started = true;
    ++_starts;
  }
}

void ScriptedCamera::stop() {
  std::lock_guard<std::mutex> lock(_mutex);
  _started = false;
}

tyk::core::image::Image ScriptedCamera::sample() {
  std::lock_guard<std::mutex> lock(_mutex);
  if (!_started) {
    return tyk::core::image::Image();
  }
  // Queued frames replace this default. With the script A, B, failure, C, successive calls return
  // B, throw, return C, then return the steady frame.
  tyk::core::image::Image newest = _steady;
  while (!_script.empty()) {
    Item item = _script.front();
    _script.pop_front();
    if (!item.failure.empty()) {
      throw tyk::core::Exception(item.failure);
    }
    newest = item.frame;
    // Stops ahead of a failure so that the frame before it is delivered first; reading on would
    // throw and lose that frame.
    if (!_script.empty() && !_script.front().failure.empty()) {
      break;
    }
  }
  return newest;
}

void ScriptedCamera::add(const std::shared_ptr<ScriptedCamera>& camera) {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto& cameras = registry();
  for (auto& known : cameras) {
    if (known->name() == camera->name()) {
      // Replacing in place keeps the camera's position in the listing and keeps names unique,
      // which is why remove() can stop at its first match.
      known = camera;
      return;
    }
  }
  cameras.push_back(camera);
}

void ScriptedCamera::remove(const std::string& name) {
  std::lock_guard<std::mutex> lock(registryMutex());
  auto& cameras = registry();
  for (auto it = cameras.begin(); it != cameras.end(); ++it) {
    if ((*it)->name() == name) {
      cameras.erase(it);
      return;
    }
  }
}

void ScriptedCamera::removeAll() {
  std::lock_guard<std::mutex> lock(registryMutex());
  registry().clear();
}

std::vector<std::shared_ptr<ScriptedCamera>> ScriptedCamera::registered() {
  std::lock_guard<std::mutex> lock(registryMutex());
  return registry();
}

} // namespace camera
} // namespace tyk
