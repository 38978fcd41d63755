#ifndef TYK_ROVALO_API2_KYRAARMSIMPLE_H
#define TYK_ROVALO_API2_KYRAARMSIMPLE_H

#include <algorithm>
#include <cmath>

namespace tyk {
namespace rovalo {
namespace api2 {

/// The pole model of one bionic arm segment: six points on the unit circle, each belonging to
/// some of the segment's three bellows. Header-only, so that plug-ins use it without linking the
/// library.
class KyraArmSimple {
public:
  struct Pole {
    float x;
    float y;
    float factor1;
    float factor2;
    float factor3;

    /// max(0, 1 - factor i * distance from (x, y)); i is 1, 2 or 3.
    float getWeight(float px, float py, int i) const {
      const float dx = x - px;
      const float dy = y - py;
      const float d = static_cast<float>(std::sqrt(static_cast<double>(dy * dy + dx * dx)));
      const float factor = i == 1 ? factor1 : (i == 2 ? factor2 : factor3);
      const float w = 1.0f - factor * d;
      return std::max(0.0f, w);
    }
  };

  /// The three bellows pressures of a segment bent towards (x, y); points beyond the unit circle
  /// count as their projection onto it.
  static void xy2pressure(float x, float y, float* p1, float* p2, float* p3) {
    const float r = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
    if (r > 1.0f) {
      x /= r;
      y /= r;
    }
    *p1 = _pole3.getWeight(x, y, 3) + _pole4.getWeight(x, y, 3) + _pole5.getWeight(x, y, 3);
    *p2 = _pole5.getWeight(x, y, 1) + _pole6.getWeight(x, y, 1) + _pole1.getWeight(x, y, 1);
    *p3 = _pole1.getWeight(x, y, 2) + _pole2.getWeight(x, y, 2) + _pole3.getWeight(x, y, 2);
  }

  static constexpr Pole _pole1{0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
  static constexpr Pole _pole2{0.8660254f, 0.5f, 0.0f, 1.0f, 0.0f};
  static constexpr Pole _pole3{0.8660254f, -0.5f, 0.0f, 1.0f, 1.0f};
  static constexpr Pole _pole4{0.0f, -1.0f, 0.0f, 0.0f, 1.0f};
  static constexpr Pole _pole5{-0.8660254f, -0.5f, 1.0f, 0.0f, 1.0f};
  static constexpr Pole _pole6{-0.8660254f, 0.5f, 1.0f, 0.0f, 0.0f};
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
