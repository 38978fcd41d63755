#ifndef TYK_NAVIGATION_NAVIGATION_H
#define TYK_NAVIGATION_NAVIGATION_H

#include "tyk/core/variant/Variant.h"

namespace tyk {
namespace navigation {

/// Makes poses and paths variant kinds: registers the friendly names "pose" and "path" and the
/// conversions below with the converter. Runs once per process; later calls do nothing.
void init();

/// Persisted text of the pose held (shortest round-trip reals); "()" for any other kind.
core::variant::Variant poseToString(const core::variant::Variant& value);
/// Persisted text of the path held; "()" for any other kind.
core::variant::Variant pathToString(const core::variant::Variant& value);
/// The pose read from the value's text, or an empty variant when the text holds no pose.
core::variant::Variant stringToPose(const core::variant::Variant& value);
/// The path read from the value's text, or an empty variant when the text holds no path.
core::variant::Variant stringToPath(const core::variant::Variant& value);
/// A path of exactly the one pose held (a null pose too).
core::variant::Variant poseToPath(const core::variant::Variant& value);
/// The first pose of the path held; an empty variant for an empty path.
core::variant::Variant pathToPose(const core::variant::Variant& value);
/// The x coordinate of the pose held.
core::variant::Variant poseToFloat(const core::variant::Variant& value);
/// The pose at (value, 0), without orientation.
core::variant::Variant floatToPose(const core::variant::Variant& value);

} // namespace navigation
} // namespace tyk

#endif
