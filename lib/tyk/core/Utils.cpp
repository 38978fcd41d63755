#include "tyk/core/Utils.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace tyk {
namespace core {

void msleep(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The IEEE remainder is exact and takes constant time for any magnitude,
// unlike repeated subtraction of full turns.
double mapToMinusPItoPI(double radians) { return std::remainder(radians, 2.0 * M_PI); }

double mapToMinus180to180Degrees(double degrees) { return std::remainder(degrees, 360.0); }

} // namespace core
} // namespace tyk
