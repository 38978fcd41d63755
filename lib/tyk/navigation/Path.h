#ifndef TYK_NAVIGATION_PATH_H
#define TYK_NAVIGATION_PATH_H

#include "tyk/core/Vector.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {

/// A sequence of poses; implicitly shared, copy-on-write.
typedef tyk::core::Vector<Pose> Path;

/// Sum of the distances between successive poses from index start on; 0 for a path of at most
/// start + 1 poses.
float length(const Path& path, int start);

/// Drops null poses and every pose closer than minDistance to the last pose kept. A path of at
/// most one pose comes back unchanged.
Path cleanUp(const Path& path, float minDistance);

/// Bends the path around the circular obstacle (only its position counts): poses inside are
/// dropped or pushed onto the circle, and each passage through the circle gets an arc of poses
/// along it in steps of at most maxStep radians, the shorter way round. A radius that is not
/// positive and finite, or a step that is not positive (or so small that one half-turn would
/// need more than 65536 arc points), gives the path back unchanged.
Path avoidObstacle(const Path& path, const Pose& obstacle, float radius, float maxStep);

} // namespace navigation
} // namespace tyk

#endif
