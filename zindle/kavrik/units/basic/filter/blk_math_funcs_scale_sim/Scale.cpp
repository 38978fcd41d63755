/*
 * Evaluates one formula per step: "func" selects a case, the case reads the parameters it needs,
 * and the result goes to "y" in a single write at the end. The case numbers are the positions in
 * the dialog's formula list, so both have to change together. Nothing is kept from one step to the
 * next.
 */
#include "Scale.h"

#include <cmath>

namespace kavrik {
namespace units {
namespace basic {
namespace filter {

using tyk::core::variant::Variant;

namespace {

/// Euler's number as the single-precision constant 2.7182817, widened to double.
const double E_FLOAT = static_cast<double>(2.7182817f);
/// pi / 180 in single precision.
const float DEGREE = 0.017453292f;

} // namespace

Scale::Scale(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void Scale::step() {
  const float x = read(_x).toFloat();
  const int func = read(_func).toInt();
  // Parameters are read lazily and in the order a, b, c, d, only as far as the formula needs them.
  auto parameter = [this](plugin::simulation::BoundVariable& port) { return read(port).toFloat(); };
  // Stays 0.0 when no case matches, so an unknown "func" still writes a defined output.
  float y = 0.0f;
  switch (func) {
  case 0:
    y = x;
    break;
  case 1:
    y = parameter(_a);
    break;
  case 2: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    y = a * x + b;
    break;
  }
  case 3: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    const float c = parameter(_c);
    y = a / (x + b) + c;
    break;
  }
  case 4: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    const float c = parameter(_c);
    const float d = parameter(_d);
    // The sum is rounded to float before the power is taken in double; adding in double could
    // change the last digits of "y". A negative base with a fractional c gives NaN.
    const float base = x + b;
    y = static_cast<float>(static_cast<double>(a) *
                               std::pow(static_cast<double>(base), static_cast<double>(c)) +
                           static_cast<double>(d));
    break;
  }
  case 5: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    const float c = parameter(_c);
    const float argument = x + b;
    y = static_cast<float>(static_cast<double>(a) * std::log(static_cast<double>(argument)) +
                           static_cast<double>(c));
    break;
  }
  case 6: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    // At x = a the exponent is 0 and y is 1 / (1 + 1) = 0.5. The factor 4 makes b the slope of the
    // curve at that point.
    const float exponent = (x - a) * (b * -4.0f);
    y = static_cast<float>(1.0 / (1.0 + std::pow(E_FLOAT, static_cast<double>(exponent))));
    break;
  }
  case 7:
  case 8:
  case 9:
  case 10: {
    const float a = parameter(_a);
    const float b = parameter(_b);
    const float c = parameter(_c);
    const float d = parameter(_d);
    float angle = b * x + c;
    // Cases 9 and 10 take the whole of b*x+c in degrees, so the offset c is in degrees too: b = 1,
    // c = 0, x = 90 gives an angle of about 1.5708.
    if (func >= 9) {
      angle = angle * DEGREE;
    }
    const double wave = (func == 7 || func == 9) ? std::sin(static_cast<double>(angle))
                                                 : std::cos(static_cast<double>(angle));
    y = static_cast<float>(static_cast<double>(a) * wave + static_cast<double>(d));
    break;
  }
  default:
    break;
  }
  write(_y, Variant(y));
}

} // namespace filter
} // namespace basic
} // namespace units
} // namespace kavrik
