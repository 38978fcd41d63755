/*
 * Implements a pose as a position with an optional orientation, and converts it to and from text.
 * Two flags carry the state: a setter clears the null flag, and only giving an orientation sets
 * the other one, which the writers check before printing an angle. The stream form keeps radians
 * and can be read back, while the friendly form uses degrees and has a lenient and a checked
 * reader.
 */
#include "tyk/navigation/Pose.h"
#include "tyk/navigation/PoseDebug.h"

#include <cctype>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tyk/core/TextForms.h"
#include "tyk/math/Math.h"
#include "tyk/math/RealText.h"
#include "tyk/math/VectorDebug.h"

namespace tyk {
namespace navigation {

namespace {

// Orientations this close to zero are written as "0", so rounding noise does not show as exponents.
const float OrientationZero = 2.0f * math::RealEpsilon;

} // namespace

Pose::Pose() : _orientation(0.0f), _null(true), _orientationValid(false) {}

Pose::Pose(const math::Vector<float, 2>& position)
    : _position(position), _orientation(0.0f), _null(false), _orientationValid(false) {}

// Giving an orientation, even 0, marks it valid; the constructors without one store 0 and leave
// the flag false.
Pose::Pose(const math::Vector<float, 2>& position, float orientation)
    : _position(position), _orientation(orientation), _null(false), _orientationValid(true) {}

Pose::Pose(float x, float y) : _position(x, y), _orientation(0.0f), _null(false), _orientationValid(false) {}

Pose::Pose(float x, float y, float orientation)
    : _position(x, y), _orientation(orientation), _null(false), _orientationValid(true) {}

void Pose::setPosition(const math::Vector<float, 2>& position) {
  _position = position;
  _null = false;
}

void Pose::setPosition(float x, float y) { setPosition(math::Vector<float, 2>(x, y)); }

// One coordinate is enough to end the null state; the other keeps its stored value, which is 0 in
// a null pose.
void Pose::setX(float x) {
  _position[0] = x;
  _null = false;
}

void Pose::setY(float y) {
  _position[1] = y;
  _null = false;
}

void Pose::setOrientation(float orientation) {
  _orientation = orientation;
  _orientationValid = true;
  _null = false;
}

void Pose::reset() {
  _null = true;
  _position = math::Vector<float, 2>();
  _orientation = 0.0f;
}

// Both flags take part, so a pose reset after it had an orientation differs from Pose().
bool Pose::operator==(const Pose& other) const {
  return _null == other._null && _orientationValid == other._orientationValid &&
         _position == other._position && _orientation == other._orientation;
}

Pose operator-(const Pose& a, const Pose& b) {
  const math::Vector<float, 2> position = a.position() - b.position();
  // A side without orientation counts with its stored 0, so (5, 5, 1) minus (2, 1) gives (3, 4)
  // with orientation 1. The difference is not wrapped into one turn.
  if (a.hasValidOrientation() || b.hasValidOrientation())
    return Pose(position, a.orientation() - b.orientation());
  return Pose(position);
}

// A null pose is measured as a point at (0, 0), so callers for whom that matters must check
// isNull() first.
float sqrDistance(const Pose& a, const Pose& b) { return math::sqrNorm2(a.position() - b.position()); }

float distance(const Pose& a, const Pose& b) { return std::sqrt(sqrDistance(a, b)); }

std::ostream& operator<<(std::ostream& os, const Pose& pose) {
  os << '(';
  if (!pose.isNull()) {
    os << pose.position();
    if (pose.hasValidOrientation()) {
      os << ' ';
      // Persisted text keeps even tiny orientations, since poses compare orientations exactly.
      if (std::fabs(pose.orientation()) < OrientationZero && !math::writesRoundTrip(os))
        os << '0';
      else
        math::writeReal(os, pose.orientation());
    } else {
      os << '0';
    }
  }
  return os << ')';
}

std::istream& operator>>(std::istream& is, Pose& pose) {
  typedef std::istream::traits_type Traits;
  char c = 0;
  if (!(is >> c) || c != '(') {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  pose.reset();
  if (!is.good() || !(is >> c) || c == ')')
    return is;
  // The character just read starts the position's own text, so it goes back before that is read.
  is.putback(c);
  math::Vector<float, 2> position;
  is >> position;
  pose.setPosition(position);

  bool blankBefore = false;
  while (is.good() && Traits::not_eof(is.peek()) && std::isspace(is.peek())) {
    is.get();
    blankBefore = true;
  }
  const Traits::int_type next = is.get();
  if (Traits::eq_int_type(next, Traits::eof()) || next == ')')
    return is;
  // The writer puts "0" right after the position for a pose without orientation and a blank
  // before every real orientation, so "(x y)0)" reads back without orientation.
  if (next == '0' && !blankBefore && Traits::eq_int_type(is.peek(), ')')) {
    is.get();
    return is;
  }
  is.putback(Traits::to_char_type(next));
  // A NaN or infinite orientation (a target on the robot's own position has one) reads back too.
  float orientation = 0.0f;
  math::readReal(is, orientation);
  pose.setOrientation(orientation);
  is >> c;
  return is;
}

std::string poseToFriendlyString(const Pose& pose) {
  std::ostringstream os;
  os << pose.x() << ' ' << pose.y();
  if (pose.hasValidOrientation())
    os << ' ' << math::rad2deg(pose.orientation());
  return os.str();
}

Pose poseFromFriendlyString(const std::string& text) {
  std::istringstream is(text);
  // A read that fails stores 0, also when only blanks were left to skip.
  const auto next = [&is]() {
    float value = 0.0f;
    is >> value;
    return value;
  };
  Pose pose;
  if (!is.good())
    return pose;
  pose.setX(next());
  // A number that ends with the text sets the end-of-file state, so good() tells whether more
  // follows: "5" stops here as null, while "5 7" gets past and returns after y.
  if (!is.good())
    return Pose();
  pose.setY(next());
  if (!is.good())
    return pose;
  pose.setOrientation(math::deg2rad(next()));
  return pose;
}

Pose poseFromFriendlyString(const std::string& text, bool* ok) {
  std::istringstream is(text);
  std::vector<float> numbers;
  std::string word;
  bool good = true;
  // A bad word ends the loop, and so does a fourth number: "10 20x" and "1 2 3 4" are refused, "10
  // 20 90" is accepted.
  while (good && is >> word) {
    float value = 0.0f;
    // The whole word must be the number, and the number a finite float.
    good = core::readNumber(word, value) && std::isfinite(value) && numbers.size() < 3;
    numbers.push_back(value);
  }
  // A lone x is no pose, while no number at all stays good, which lets blank text stand for the
  // null pose.
  good = good && numbers.size() != 1;
  if (ok) {
    *ok = good;
  }
  Pose pose;
  if (!good || numbers.empty()) {
    return pose;
  }
  pose.setX(numbers[0]);
  pose.setY(numbers[1]);
  if (numbers.size() == 3) {
    pose.setOrientation(math::deg2rad(numbers[2]));
  }
  return pose;
}

QDebug operator<<(QDebug dbg, const Pose& pose) {
  // Restores the caller's spacing when it goes out of scope; otherwise nospace() below would stay
  // in force for later output.
  QDebugStateSaver saver(dbg);
  dbg.nospace() << "(";
  if (!pose.isNull()) {
    dbg << pose.position();
    if (pose.hasValidOrientation()) {
      if (std::fabs(pose.orientation()) < OrientationZero)
        dbg << "0";
      else
        dbg << pose.orientation();
    }
  }
  dbg << ")";
  return dbg;
}

} // namespace navigation
} // namespace tyk
