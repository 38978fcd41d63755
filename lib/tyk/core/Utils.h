#ifndef TYK_CORE_UTILS_H
#define TYK_CORE_UTILS_H

namespace tyk {
namespace core {

/// Sleeps the calling thread for at least the given milliseconds.
void msleep(unsigned int milliseconds);

/// The angle brought into [-pi, pi]; NaN for NaN or an infinite angle.
double mapToMinusPItoPI(double radians);

/// The angle brought into [-180, 180]; NaN for NaN or an infinite angle.
double mapToMinus180to180Degrees(double degrees);

} // namespace core
} // namespace tyk

#endif
