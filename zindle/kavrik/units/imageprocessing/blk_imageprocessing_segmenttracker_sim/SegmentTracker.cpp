/*
 * Picks one blob per image and follows it by distance. Each step gathers candidates with collect()
 * into two parallel lists, centres and areas, where one index means the same blob in both. While
 * no position is held, startPick() chooses by the start rule; otherwise, or when that rule returns
 * -1, nearestPick() takes the candidate closest to the held position. The step then derives the
 * displacement, moves the position and redraws the overlays. The position outlives the step, so an
 * image without candidates does not end the tracking.
 */
#include "SegmentTracker.h"

#include <climits>
#include <cmath>

#include "tyk/core/Circle.h"
#include "tyk/core/Color.h"
#include "tyk/core/Line.h"
#include "tyk/cv/Labelling.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

typedef tyk::core::variant::Variant Variant;
using tyk::core::Point;

namespace {

const float pi = 3.1415927f;

// Differences of two int coordinates can leave the int range: 2147483647 - (-1) is 2147483648 and
// comes back as INT_MAX.
int saturated(long long value) {
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

/// A circle's area as a candidate's area: truncated, and kept inside int for huge radii.
int areaOf(float area) { return area >= 2147483520.0f ? INT_MAX : static_cast<int>(area); }

} // namespace

SegmentTracker::SegmentTracker(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE), _tracked(-1, -1) {}

void SegmentTracker::reset() {
  // An x of -1 stands for "no position yet"; step() tests x alone to decide whether the start rule
  // applies.
  _tracked = Point(-1, -1);
  _velocity = Point(0, 0);
}

void SegmentTracker::start() { reset(); }

void SegmentTracker::collect(const tyk::core::image::Image& image, int minArea) {
  _centres.clear();
  _areas.clear();
  bool carriesCircles = false;
  const tyk::core::Vector<tyk::core::Circle> circles = tyk::core::image::getCircles(image, &carriesCircles);
  // The flag, not the number of accepted circles, decides: if the image carries circles but all
  // are red or too small, there are no candidates and no labelling is tried.
  if (carriesCircles) {
    const float limit = static_cast<float>(minArea);
    for (int i = 0; i < circles.size(); ++i) {
      const tyk::core::Circle& circle = circles.constData()[i];
      const float area = circle.area();
      // A NaN area compares false and is never a candidate.
      if (circle.color() != tyk::core::Color::red && area > limit) {
        _centres.append(circle.center());
        _areas.append(areaOf(area));
      }
    }
    return;
  }
  int labels = 0;
  const tyk::core::image::Image labelled = tyk::cv::labelmarkers(image, &labels);
  if (labels > 0) {
    tyk::cv::labelmarkersinfo(labelled, minArea, _centres, _areas);
  }
}

// Needs at least one candidate, which step() ensures by returning early on an empty list. The
// comparisons are strict, so among equals the first wins: areas 40, 90, 90 pick index 1.
int SegmentTracker::startPick(int init, const tyk::core::image::Image& image) {
  const tyk::core::Roi roi = tyk::core::image::getRoi(image);
  const int count = _centres.size();
  const Point* centres = _centres.constData();
  int pick = -1;
  long long best = 0;
  switch (init) {
  case 0:
    for (int i = 0; i < count; ++i) {
      if (_areas.constData()[i] > best) {
        best = _areas.constData()[i];
        pick = i;
      }
    }
    break;
  case 1:
    // Only sets the point to measure from, (320, 240) for a 640x480 region; the -1 sends step() on
    // to nearestPick(). The first displacement is therefore counted from this point.
    _tracked = Point(static_cast<int>(roi.size().width() / 2), static_cast<int>(roi.size().height() / 2));
    return -1;
  case 2:
    for (int i = 0; i < count; ++i) {
      if (centres[i].y() > best) {
        best = centres[i].y();
        pick = i;
      }
    }
    break;
  case 3:
    // Starting at the region's height means that only a centre with a smaller y can win; the
    // left-most rule does the same with the width.
    best = roi.size().height();
    for (int i = 0; i < count; ++i) {
      if (centres[i].y() < best) {
        best = centres[i].y();
        pick = i;
      }
    }
    break;
  case 4:
    best = roi.size().width();
    for (int i = 0; i < count; ++i) {
      if (centres[i].x() < best) {
        best = centres[i].x();
        pick = i;
      }
    }
    break;
  case 5:
    for (int i = 0; i < count; ++i) {
      if (centres[i].x() > best) {
        best = centres[i].x();
        pick = i;
      }
    }
    break;
  default:
    // An unknown rule number is replaced by 0 in the variable itself, while this step falls back
    // to the nearest rule.
    write(_init, Variant(0));
    return -1;
  }
  // A rule that finds nothing by its strict comparison starts with the first candidate.
  if (pick < 0) {
    pick = 0;
  }
  // Moved here already, so step() computes a displacement of (0, 0) for a pick made by this rule.
  _tracked = centres[pick];
  return pick;
}

int SegmentTracker::nearestPick() const {
  int pick = -1;
  // Larger than the distance between any two int points (about 6.1e9), so a non-empty list always
  // yields an index.
  float best = 1e11f;
  for (int i = 0; i < _centres.size(); ++i) {
    // 64-bit differences: far-off centres must not overflow; the square sum in double is exact
    // for every distance an image can have.
    const double dx = static_cast<double>(static_cast<long long>(_tracked.x()) - _centres.constData()[i].x());
    const double dy = static_cast<double>(static_cast<long long>(_tracked.y()) - _centres.constData()[i].y());
    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    if (distance < best) {
      best = distance;
      pick = i;
    }
  }
  return pick;
}

void SegmentTracker::step() {
  tyk::core::image::Image image = read(_input).toImage();
  if (read(_restart).toBool()) {
    reset();
  }
  const int init = read(_init).toInt();
  const int minArea = read(_minarea).toInt();

  // Must run before the overlays are cleared, since the circles of the received image may be the
  // candidates.
  collect(image, minArea);
  // The block's own overlays replace those of the image it received (its copy only).
  tyk::core::image::clearCircles(image);
  tyk::core::image::clearLines(image);

  if (_centres.isEmpty()) {
    // Position, area and displacement are not written here and the held position stays, so the
    // next image with candidates is matched against it.
    write(_numsegments, Variant(0));
    write(_output, Variant(image));
    return;
  }

  int pick = _tracked.x() == -1 ? startPick(init, image) : -1;
  if (pick < 0) {
    pick = nearestPick();
  }
  const Point centre = _centres.constData()[pick];
  // Taken before the position moves: from (100, 50) to (104, 47) gives (4, -3).
  _velocity = Point(saturated(static_cast<long long>(centre.x()) - _tracked.x()),
                    saturated(static_cast<long long>(centre.y()) - _tracked.y()));
  _tracked = centre;

  write(_x, Variant(_tracked.x()));
  write(_y, Variant(_tracked.y()));
  write(_area, Variant(_areas.constData()[pick]));
  write(_vx, Variant(_velocity.x()));
  write(_vy, Variant(_velocity.y()));
  write(_numsegments, Variant(_centres.size()));

  const long long x = _tracked.x();
  const long long y = _tracked.y();
  tyk::core::image::addLine(image,
                            tyk::core::Line(saturated(x - 5), _tracked.y(), saturated(x + 5), _tracked.y()));
  tyk::core::image::addLine(image,
                            tyk::core::Line(_tracked.x(), saturated(y - 5), _tracked.x(), saturated(y + 5)));
  for (int i = 0; i < _centres.size(); ++i) {
    // Radius of a disc of the same area, rounded down: area 100 gives sqrt(31.8) = 5.64, drawn as
    // 5.
    const float radius = std::floor(std::sqrt(static_cast<float>(_areas.constData()[i]) / pi));
    tyk::core::Circle circle(_centres.constData()[i], radius);
    circle.setColor(i == pick ? tyk::core::Color::red : tyk::core::Color::blue);
    tyk::core::image::addCircle(image, circle);
  }
  write(_output, Variant(image));
}

} // namespace imageprocessing
} // namespace units
} // namespace kavrik
