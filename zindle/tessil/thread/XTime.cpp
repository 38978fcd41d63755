/*
 * Builds second and nanosecond pairs from the UTC clock, the steady clock or a double, and adds
 * and subtracts them. Values from outside pass through normalise(); the two operators skip it,
 * relying on both operands already having nanoseconds in [0, 10^9).
 */
#include "tessil/thread/XTime.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <sstream>

#include "tessil/Exception.h"

namespace util {

XTime::XTime() { boost::xtime_get(&_xt, boost::TIME_UTC_); }

XTime::XTime(const boost::xtime& xt) : _xt(xt) { normalise(); }

XTime::XTime(double seconds) {
  // Beyond what 64-bit seconds hold (and for NaN) the conversion below would be undefined.
  constexpr double Limit = 9223372036854775808.0; // 2^63
  if (!(seconds >= -Limit && seconds < Limit)) {
    std::ostringstream text;
    text << "A time of " << seconds << " seconds cannot be represented.";
    throw Exception(text.str());
  }
  // Rounding down, not toward zero, keeps the fraction non-negative: -1.25 gives -2 and 0.75.
  const double whole = std::floor(seconds);
  _xt.sec = static_cast<boost::xtime::xtime_sec_t>(whole);
  _xt.nsec = static_cast<boost::xtime::xtime_nsec_t>((seconds - whole) * 1000.0 * 1000.0 * 1000.0);
  // The fraction of a tiny negative number rounds to 1.0, which would give 10^9 ns.
  normalise();
}

XTime XTime::steadyNow() {
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
  boost::xtime xt;
  xt.sec = ns / NanoSecondsPerSecond;
  xt.nsec = ns % NanoSecondsPerSecond;
  return XTime(xt);
}

void XTime::normalise() {
  std::int64_t carry = _xt.nsec / NanoSecondsPerSecond;
  std::int64_t nsec = _xt.nsec % NanoSecondsPerSecond;
  // Division truncates toward zero, so -1 ns leaves carry 0 and remainder -1, which becomes
  // 999999999 ns with carry -1.
  if (nsec < 0) {
    nsec += NanoSecondsPerSecond;
    --carry;
  }
  _xt.sec += carry;
  _xt.nsec = nsec;
}

XTime& XTime::operator+=(const XTime& other) {
  // Below 2 * 10^9, so at most one second carries.
  const std::int64_t sum = _xt.nsec + other._xt.nsec;
  _xt.sec += other._xt.sec + sum / NanoSecondsPerSecond;
  _xt.nsec = sum % NanoSecondsPerSecond;
  return *this;
}

XTime& XTime::operator-=(const XTime& other) {
  _xt.sec -= other._xt.sec;
  // Borrows one second: 1.2 s - 0.5 s gives 0 s and 7e8 ns.
  if (other._xt.nsec > _xt.nsec) {
    const std::int64_t temp = _xt.nsec - other._xt.nsec + NanoSecondsPerSecond;
    assert(temp >= 0);
    _xt.nsec = temp;
    --_xt.sec;
  } else {
    _xt.nsec -= other._xt.nsec;
  }
  return *this;
}

} // namespace util
