#ifndef TYK_CAMERA_SCRIPTEDCAMERA_H
#define TYK_CAMERA_SCRIPTEDCAMERA_H

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tyk/camera/Format.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace camera {

/// A camera a process makes up, for tests and simulated runs: a name, a list of formats and the
/// frames (or failures) it delivers in order. Registered, it is listed by every Camera after the
/// Video4Linux2 cameras. Safe to script from one thread while a Camera uses it from another.
class ScriptedCamera {
public:
  /// The formats get the identifiers 0, 1, ... in order; the first is in effect.
  ScriptedCamera(const std::string& name, const std::vector<Format>& formats);

  const std::string& name() const { return _name; }

  /// A frame for the next sample.
  void pushFrame(const tyk::core::image::Image& frame);
  /// A frame read from an image file (any format OpenCV reads) as BGR; false when it cannot be read.
  bool pushFrameFile(const std::string& path);
  /// The next sample throws with this message.
  void pushFailure(const std::string& message);
  /// The frame delivered whenever nothing else is scripted (a null image: none).
  void setSteadyFrame(const tyk::core::image::Image& frame);
  /// Starting throws with this message (empty: starting works).
  void failStart(const std::string& message);
  /// Puts a format in effect whether listed or not, as a camera changed behind the program's back.
  void forceFormat(const Format& format);

  int starts() const;
  bool started() const;
  Format format() const;
  std::size_t pending() const;

  /// Lists the camera in every Camera of the process (replacing one of the same name).
  static void add(const std::shared_ptr<ScriptedCamera>& camera);
  static void remove(const std::string& name);
  static void removeAll();
  /// The registered cameras, in the order they were added.
  static std::vector<std::shared_ptr<ScriptedCamera>> registered();

  // What the Camera calls.
  tyk::core::Vector<Format> formats() const;
  void setFormat(int id);
  void start();
  void stop();
  tyk::core::image::Image sample();

private:
  struct Item {
    tyk::core::image::Image frame;
    std::string failure;
  };

  mutable std::mutex _mutex;
  const std::string _name;
  tyk::core::Vector<Format> _formats;
  Format _current;
  std::deque<Item> _script;
  tyk::core::image::Image _steady;
  std::string _startFailure;
  bool _started = false;
  int _starts = 0;
};

} // namespace camera
} // namespace tyk

#endif
