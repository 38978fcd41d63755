#ifndef TYK_NAVIGATION_POSE_H
#define TYK_NAVIGATION_POSE_H

#include <iosfwd>
#include <string>

#include "tyk/math/Vector.h"

namespace tyk {
namespace navigation {

/// A position in the plane (millimetres) with an optional orientation (radians, not normalised).
/// A null pose means "no pose at all".
class Pose {
public:
  /// The null pose, without orientation.
  Pose();
  explicit Pose(const math::Vector<float, 2>& position);
  Pose(const math::Vector<float, 2>& position, float orientation);
  Pose(float x, float y);
  Pose(float x, float y, float orientation);

  const math::Vector<float, 2>& position() const { return _position; }
  operator const math::Vector<float, 2>&() const { return _position; }
  float x() const { return _position[0]; }
  float y() const { return _position[1]; }
  /// The stored orientation, whether or not it is valid.
  float orientation() const { return _orientation; }
  bool isNull() const { return _null; }
  bool hasValidOrientation() const { return _orientationValid; }

  void setPosition(const math::Vector<float, 2>& position);
  void setPosition(float x, float y);
  void setX(float x);
  void setY(float y);
  void setOrientation(float orientation);
  /// Back to null at (0, 0) with orientation 0; the orientation flag keeps its value.
  void reset();

  /// Flags equal, positions within 2^-23 per component, stored orientations exactly equal
  /// (valid or not; NaN never equals).
  bool operator==(const Pose& other) const;
  bool operator!=(const Pose& other) const { return !(*this == other); }

private:
  math::Vector<float, 2> _position;
  float _orientation;
  bool _null;
  bool _orientationValid;
};

/// Position difference; the orientation difference too when either side has a valid orientation.
/// Never null.
Pose operator-(const Pose& a, const Pose& b);

float sqrDistance(const Pose& a, const Pose& b);
float distance(const Pose& a, const Pose& b);

/// "()" for the null pose, "((x y)0)" without orientation, "((x y) o)" with one. Orientations
/// below 2^-22 are written as "0", except on a stream marked with math::roundTrip.
std::ostream& operator<<(std::ostream& os, const Pose& pose);
/// Reads the stream form into pose; a text that does not start with "(" fails the stream and
/// leaves pose unchanged.
std::istream& operator>>(std::istream& is, Pose& pose);

/// "x y" and, with a valid orientation, " degrees"; six significant digits.
std::string poseToFriendlyString(const Pose& pose);
/// Up to three numbers: x, y, orientation in degrees. Fewer than two numbers give the null pose.
Pose poseFromFriendlyString(const std::string& text);
/// Checked form for typed text that is stored: blank text is the null pose, otherwise two or three
/// numbers that read completely (x, y, orientation in degrees). Anything else sets ok false and
/// gives the null pose.
Pose poseFromFriendlyString(const std::string& text, bool* ok);

} // namespace navigation
} // namespace tyk

#endif
