/*
 * Connects Pose and Path to the variant converter. init() registers friendly names and conversion
 * functions between the two types, text and float, and the converter then works through those
 * function pointers. Text that cannot be read, or an empty path turned into a pose, yields an
 * empty Variant.
 */
#include "tyk/navigation/Navigation.h"

#include <sstream>
#include <string>

#include "tyk/core/TextForms.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/math/RealText.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

namespace tyk {
namespace navigation {

using core::variant::Variant;

namespace {

bool initialised = false;

// The roundTrip mark must precede the value, or reals would be cut to six digits and stored text
// would not read back to equal values.
template <class T> Variant toPersistedText(const Variant& value) {
  std::ostringstream os;
  os << math::roundTrip << value.get<T>();
  return Variant(os.str());
}

// The argument parsed supplies both the type and the starting value that the stream operator fills
// in.
template <class T> Variant fromText(const Variant& value, T parsed) {
  std::istringstream is(value.toString());
  is >> parsed;
  return is.fail() ? Variant() : Variant(parsed);
}

} // namespace

void init() {
  if (initialised)
    return;
  initialised = true;
  core::variant::Converter& converter = core::variant::Converter::singleton();
  converter.registerFriendlyName("pose", typeid(Pose));
  converter.registerFriendlyName("path", typeid(Path));
  // The target type comes first and the source second; swapping them would register the function
  // for the opposite conversion.
  converter.registerConvertFunction(typeid(std::string), typeid(Pose), &poseToString);
  converter.registerConvertFunction(typeid(std::string), typeid(Path), &pathToString);
  converter.registerConvertFunction(typeid(Pose), typeid(std::string), &stringToPose);
  converter.registerConvertFunction(typeid(Path), typeid(std::string), &stringToPath);
  converter.registerConvertFunction(typeid(Path), typeid(Pose), &poseToPath);
  converter.registerConvertFunction(typeid(Pose), typeid(Path), &pathToPose);
  converter.registerConvertFunction(typeid(float), typeid(Pose), &poseToFloat);
  converter.registerConvertFunction(typeid(Pose), typeid(float), &floatToPose);
}

Variant poseToString(const Variant& value) { return toPersistedText<Pose>(value); }

Variant pathToString(const Variant& value) { return toPersistedText<Path>(value); }

Variant stringToPose(const Variant& value) { return fromText(value, Pose()); }

Variant stringToPath(const Variant& value) { return fromText(value, Path()); }

Variant poseToPath(const Variant& value) {
  Path path;
  path.append(value.get<Pose>());
  return Variant(path);
}

// Keeps just the first pose; the emptiness test must come before at(0).
Variant pathToPose(const Variant& value) {
  const Path path = value.get<Path>();
  return path.isEmpty() ? Variant() : Variant(path.at(0));
}

// Only x survives, so a pose converted to float and back loses its other values.
Variant poseToFloat(const Variant& value) { return Variant::fromFloat(value.get<Pose>().x()); }

Variant floatToPose(const Variant& value) { return Variant(Pose(value.toFloat(), 0.0f)); }

} // namespace navigation
} // namespace tyk
