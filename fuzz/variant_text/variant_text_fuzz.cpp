// The variant text readers: the input is read as every registered kind. What one reads must be
// written back with toString and read again to an equal value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>

#include "FuzzSetup.h"
#include "tyk/core/PointF.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/math/Constants.h"
#include "tyk/navigation/Path.h"
#include "tyk/navigation/Pose.h"

using tyk::core::variant::Variant;

namespace {

// Every friendly name the core library and the navigation library register.
const char* const kKinds[] = {"bool",        "int",       "uint",  "float",  "double",  "string",
                              "floatvector", "intvector", "int8",  "uint8",  "int16",   "uint16",
                              "int32",       "uint32",    "int64", "uint64", "float32", "float64",
                              "stringlist",  "pose",      "path",  "curve"};

// Floats are equal when their bits are, or when both are NaN (a NaN's payload is not kept).
template <class T> bool sameReal(T a, T b) {
  // NaN never equals itself and its payload may change in the text, so NaNs are settled before the
  // bits are compared; a NaN against a number is a difference.
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b);
  }
  // Comparing bits is stricter than ==: 0.0 and -0.0 count as different, so a lost sign of zero is
  // noticed.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Coordinates as poses compare them: within RealEpsilon, which the text form also writes as "0".
bool sameCoordinate(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b);
  }
  // The == comes first for infinities: inf - inf is NaN, which fails the tolerance test although
  // both sides are equal.
  return a == b || std::fabs(a - b) <= tyk::math::RealEpsilon;
}

// Coordinates get the tolerance, but a valid orientation must match exactly. It is skipped when
// invalid, and asking only a is enough because both flags were already found equal.
bool samePose(const tyk::navigation::Pose& a, const tyk::navigation::Pose& b) {
  return a.isNull() == b.isNull() && a.hasValidOrientation() == b.hasValidOrientation() &&
         sameCoordinate(a.x(), b.x()) && sameCoordinate(a.y(), b.y()) &&
         (!a.hasValidOrientation() || sameReal(a.orientation(), b.orientation()));
}

// The caller supplies the element rule, so floats, points and poses share this loop. Sizes are
// compared first, which keeps b[i] in range; two empty vectors are equal.
template <class T, class Same>
bool sameVector(const tyk::core::Vector<T>& a, const tyk::core::Vector<T>& b, Same same) {
  if (a.size() != b.size()) {
    return false;
  }
  for (int i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) {
      return false;
    }
  }
  return true;
}

// Plain == serves the kinds that need neither NaN handling nor a tolerance.
template <class T> bool sameAs(const Variant& a, const Variant& b) { return a.get<T>() == b.get<T>(); }

// Picks the comparison by the stored C++ type, not by the kind's name, so kinds stored as the same
// type share a branch. Differing types are unequal at once, which lets each branch read both sides
// as one type. A type without a branch ends in a failure instead of passing as equal, so a new
// kind with a new stored type needs a branch here.
bool sameValue(const Variant& a, const Variant& b) {
  const std::type_info& type = a.type();
  if (type != b.type()) {
    return false;
  }
  if (type == typeid(float)) {
    return sameReal(a.get<float>(), b.get<float>());
  }
  if (type == typeid(double)) {
    return sameReal(a.get<double>(), b.get<double>());
  }
  if (type == typeid(tyk::core::Vector<float>)) {
    // The template argument is spelled out because the comparison's type cannot be deduced from a
    // bare template name.
    return sameVector(a.get<tyk::core::Vector<float>>(), b.get<tyk::core::Vector<float>>(), sameReal<float>);
  }
  if (type == typeid(tyk::core::Vector<tyk::core::PointF>)) {
    return sameVector(a.get<tyk::core::Vector<tyk::core::PointF>>(),
                      b.get<tyk::core::Vector<tyk::core::PointF>>(),
                      [](const tyk::core::PointF& p, const tyk::core::PointF& q) {
                        return sameReal(p.x(), q.x()) && sameReal(p.y(), q.y());
                      });
  }
  if (type == typeid(tyk::navigation::Pose)) {
    return samePose(a.get<tyk::navigation::Pose>(), b.get<tyk::navigation::Pose>());
  }
  if (type == typeid(tyk::navigation::Path)) {
    return sameVector(a.get<tyk::navigation::Path>(), b.get<tyk::navigation::Path>(), samePose);
  }
// Each use expands to a type test with an early return, so control reaches the failure after the
// list only if no type matched.
#define SAME_AS(T)                                                                                           \
  if (type == typeid(T)) {                                                                                   \
    return sameAs<T>(a, b);                                                                                  \
  }
  SAME_AS(bool)
  SAME_AS(signed char)
  SAME_AS(unsigned char)
  SAME_AS(short)
  SAME_AS(unsigned short)
  SAME_AS(int)
  SAME_AS(unsigned int)
  SAME_AS(long long)
  SAME_AS(unsigned long long)
  SAME_AS(std::string)
  SAME_AS(tyk::core::Vector<int>)
  SAME_AS(tyk::core::StringList)
#undef SAME_AS
  fuzz::fail(std::string("no comparison for the kind ") + type.name());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzSetup::instance();
  const tyk::core::variant::Serializer& serializer = tyk::core::variant::Serializer::singleton();
  // The explicit size keeps zero bytes inside the text and makes an empty input an empty string.
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* kind : kKinds) {
    // A missing registration is reported here, so that it cannot pass for refused text, which is
    // skipped below.
    if (!tyk::core::variant::Converter::singleton().isKnown(kind)) {
      fuzz::fail(std::string("the kind is not registered: ") + kind);
    }
    bool ok = false;
    const Variant value = serializer.load(text, kind, &ok);
    // Refusing the text is a valid result for a kind; the remaining kinds still get their turn.
    if (!ok) {
      continue;
    }
    bool written = false;
    // The written form may differ from the input text; only the values read from the two are
    // compared.
    const std::string form = value.toString(&written);
    if (!written) {
      fuzz::fail(std::string("a ") + kind + " read from text has no text form");
    }
    bool reread = false;
    // Reading uses the same kind again, since another kind could give a different stored type and
    // fail the comparison for that reason alone.
    const Variant again = serializer.load(form, kind, &reread);
    if (!reread) {
      fuzz::fail(std::string("the text form of a ") + kind + " does not read back: \"" + form + "\"");
    }
    if (!sameValue(value, again)) {
      fuzz::fail(std::string("a ") + kind + " reads back changed from \"" + form + "\" (was read from \"" +
                 text + "\", reads back as \"" + again.toString() + "\")");
    }
  }
  return 0;
}
