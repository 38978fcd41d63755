/*
 * Turns a capture format into text and compares formats, using that text to decide whether two
 * frame rates match.
 */
#include "tyk/camera/Format.h"

#include <cmath>
#include <cstdio>

namespace tyk {
namespace camera {

std::string Format::toString() const {
  std::string text = std::to_string(width) + "x" + std::to_string(height) + " " + pixelFormat;
  if (fps > 0.0) {
    char rate[32];
    if (std::fabs(fps - std::round(fps)) < 1e-6) {
      std::snprintf(rate, sizeof rate, " %.0f fps", fps);
    } else {
      std::snprintf(rate, sizeof rate, " %.2f fps", fps);
    }
    text += rate;
  }
  return text;
}

// Comparing texts gives the rate a printed precision: 29.97 and 29.9701 both read "29.97 fps" and
// count as equal.
bool Format::operator==(const Format& other) const {
  return width == other.width && height == other.height && pixelFormat == other.pixelFormat &&
         toString() == other.toString();
}

} // namespace camera
} // namespace tyk
