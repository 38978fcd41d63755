/*
 * Builds curves, paths and float lists from brace lists for the navigation tests and collects the
 * warnings logged during a test. A Warnings object registers with the log when it is created and
 * unregisters when it is destroyed, so its scope decides which messages a test can count.
 */
#ifndef KAVRIK_UNITS_NAVIGATION_TESTS_NAVIGATIONBLOCKTEST_H
#define KAVRIK_UNITS_NAVIGATION_TESTS_NAVIGATIONBLOCKTEST_H

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "tessil/Log.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace navtest {

typedef tyk::core::Vector<tyk::core::PointF> Curve;

inline Curve curve(std::initializer_list<tyk::core::PointF> points) {
  return Curve(points.begin(), points.end());
}
inline tyk::navigation::Path path(std::initializer_list<tyk::navigation::Pose> poses) {
  return tyk::navigation::Path(poses.begin(), poses.end());
}
inline tyk::core::Vector<float> floats(std::initializer_list<float> values) {
  return tyk::core::Vector<float>(values.begin(), values.end());
}

/// The warnings (and worse) logged while it lives.
class Warnings {
public:
  Warnings() {
    _id = tessil::Log::registerReceiver(
        [this](tessil::Log::LogMessageVerbosity, const std::string& text) {
          // Guards the lines in case a message is logged on another thread while a test reads
          // them.
          std::lock_guard<std::mutex> lock(_mutex);
          _lines.push_back(text);
        },
        tessil::Log::VerbosityWarning);
  }
  ~Warnings() { tessil::Log::unregisterReceiver(_id); }
  // The registered callback holds this object's address, and a copy would unregister the same id a
  // second time.
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;

  // Returns a copy made under the lock, so count() can walk it without holding the mutex.
  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
  }
  /// How many lines hold the text.
  int count(const std::string& part) const {
    int n = 0;
    for (const std::string& line : lines()) {
      n += line.find(part) != std::string::npos ? 1 : 0;
    }
    return n;
  }

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<std::string> _lines;
};

} // namespace navtest

#endif
