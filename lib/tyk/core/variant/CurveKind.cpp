// Curves (the x, y points a curve editor edits and a characteristic-curve input holds) as a kind of
// the type catalogue: the friendly name "curve" and a text form, so that unit descriptions can
// give curve defaults and projects keep the curves their dialogs wrote. The text is that of a float
// vector of the points' coordinates in pairs, "(x0 y0 x1 y1 ...)"; "()" and the empty text are the
// empty curve; an odd number of values is no curve.
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Converter.h"

namespace tyk {
namespace core {
namespace variant {

namespace {

typedef Vector<PointF> Curve;

Variant curveFromText(const Variant& text) {
  if (text.get<std::string>().empty()) {
    return Variant(Curve());
  }
  bool ok = false;
  const Vector<float> values =
      Converter::singleton().convert(text, typeid(Vector<float>), &ok).get<Vector<float>>();
  if (!ok || values.size() % 2 != 0) {
    return Variant();
  }
  Curve curve;
  for (int i = 0; i + 1 < values.size(); i += 2) {
    curve.append(PointF(values.at(i), values.at(i + 1)));
  }
  return Variant(curve);
}

Variant curveToText(const Variant& value) {
  const Curve curve = value.get<Curve>();
  Vector<float> values;
  for (const PointF& point : curve) {
    values << static_cast<float>(point.x()) << static_cast<float>(point.y());
  }
  return Variant(Variant(values).toString());
}

} // namespace

void registerCurveKind(Converter& converter) {
  converter.registerFriendlyName("curve", typeid(Curve));
  converter.registerConvertFunction(typeid(Curve), typeid(std::string), &curveFromText);
  converter.registerConvertFunction(typeid(std::string), typeid(Curve), &curveToText);
}

} // namespace variant
} // namespace core
} // namespace tyk
