#include "tyk/navigation/Path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tyk/math/Geometry2d.h"

namespace tyk {
namespace navigation {

namespace {

typedef math::Vector<float, 2> Vector2;

const float Tolerance = 2.0f * math::RealEpsilon;

// Bounds the poses one arc may add, so that a tiny step cannot exhaust memory.
const float MaxArcSegments = 65536.0f;

// A pose at the centre has no direction of its own; it leaves towards +x. Adding 1 to x can be
// absorbed by large coordinates, so the direction is then set outright.
void pushOntoCircle(Pose& pose, const Vector2& centre, float radius) {
  Vector2 position = pose.position();
  Vector2 direction;
  if (math::geometry2d::distance(position, centre) < Tolerance) {
    position[0] += 1.0f;
    if (math::geometry2d::distance(position, centre) < Tolerance)
      direction = Vector2(1.0f, 0.0f);
    else
      direction = math::normalize(position - centre);
  } else {
    direction = math::normalize(position - centre);
  }
  pose.setPosition(centre + direction * radius);
}

// The hit nearer to a on the segment from a to b, if any.
bool firstHit(const Vector2& a, const Vector2& b, const Vector2& centre, float radius, Vector2& hit) {
  return math::geometry2d::lineCircleIntersection(a, b, centre, radius, true, &hit) > 0;
}

} // namespace

float length(const Path& path, int start) {
  float sum = 0.0f;
  for (int i = std::max(start, 0); i + 1 < path.size(); ++i)
    sum += distance(path.at(i), path.at(i + 1));
  return sum;
}

Path cleanUp(const Path& path, float minDistance) {
  if (path.size() <= 1)
    return path;
  Path result;
  for (const Pose& pose : path) {
    if (pose.isNull())
      continue;
    if (result.isEmpty() || distance(pose, result.at(result.size() - 1)) >= minDistance)
      result.append(pose);
  }
  return result;
}

Path avoidObstacle(const Path& path, const Pose& obstacle, float radius, float maxStep) {
  using math::geometry2d::getAngle;
  using math::geometry2d::lineCircleIntersection;

  if (path.size() < 2)
    return path;
  if (!(radius > 0.0f && std::isfinite(radius)) || !(maxStep >= math::PI / MaxArcSegments))
    return path;

  const Vector2 centre = obstacle.position();
  const int count = path.size();
  Path result;
  bool inside = false;
  bool dropped = false;
  Vector2 entry;
  Vector2 lastInside;

  for (int i = 0; i < count; ++i) {
    const Pose& p = path.at(i);
    Pose q = p;
    if (math::geometry2d::distance(p.position(), centre) < radius) {
      if (i == count - 1) {
        pushOntoCircle(q, centre, radius);
      } else {
        // The first pose stays even inside, so the path still starts where the robot is.
        if (result.isEmpty()) {
          result.append(p);
          pushOntoCircle(q, centre, radius);
          result.append(q);
        }
        if (!inside)
          entry = p.position();
        lastInside = p.position();
        inside = true;
        dropped = true;
        continue;
      }
    }

    if (!result.isEmpty()) {
      const Vector2 last = result.at(result.size() - 1).position();
      if (!inside && lineCircleIntersection(last, p.position(), centre, radius, true) > 0)
        inside = true;
      if (inside) {
        Vector2 a, b;
        bool tangentEnd = false;
        if (dropped) {
          if (!firstHit(last, entry, centre, radius, a))
            a = last;
          if (!firstHit(lastInside, p.position(), centre, radius, b)) {
            b = q.position();
            tangentEnd = true;
          }
        } else {
          // A last pose on the circle would meet it at its own position; moved out a little, the
          // segment finds the true exit.
          Vector2 from = last;
          if (std::fabs(math::geometry2d::distance(from, centre) - radius) < Tolerance)
            from = centre + math::normalize(from - centre) * radius * 1.01f;
          Vector2 h1, h2;
          const int hits = lineCircleIntersection(from, p.position(), centre, radius, true, &h1, &h2);
          if (hits == 0) {
            inside = false;
          } else if (hits == 1) {
            a = h1;
            b = q.position();
            tangentEnd = true;
          } else {
            a = h1;
            b = h2;
            if (math::sqrNorm2(b - last) < math::sqrNorm2(a - last))
              std::swap(a, b);
          }
        }
        if (inside) {
          inside = false;
          dropped = false;
          const float angle = getAngle(a, b, centre);
          if (std::fabs(angle) > maxStep) {
            const int numSegments = static_cast<int>(std::ceil(std::fabs(angle) / maxStep));
            const float step = angle / static_cast<float>(numSegments);
            float phi = getAngle(centre + Vector2(1.0f, 0.0f), a, centre);
            // With a tangent end the last arc point would coincide with q, which follows anyway.
            const int points = tangentEnd ? numSegments : numSegments + 1;
            for (int k = 0; k < points; ++k) {
              result.append(Pose(centre + Vector2(std::cos(phi), std::sin(phi)) * radius));
              phi += step;
            }
          }
        }
      }
    }
    result.append(q);
  }
  return result;
}

} // namespace navigation
} // namespace tyk
