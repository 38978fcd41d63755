#ifndef TESSIL_THREAD_XTIME_H
#define TESSIL_THREAD_XTIME_H

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/xtime.hpp>

#include <cstdint>

namespace util {

/// Seconds and nanoseconds, used both as a point in time and as a duration.
/// Nanoseconds always lie in [0, 10^9), so a negative time has negative
/// seconds and positive nanoseconds (-0.25 s is -1 s + 7.5e8 ns).
///
/// The default constructor reads the UTC wall clock, which jumps when the
/// system time is set. Deadlines and sleeps take their "now" from steadyNow()
/// and use such values only in differences with each other.
class XTime {
public:
  static constexpr std::int64_t NanoSecondsPerSecond = 1000000000;

  XTime();
  XTime(const boost::xtime& xt);
  XTime(const XTime& other) = default;
  /// Throws util::Exception for NaN, infinities and values beyond 64-bit seconds.
  explicit XTime(double seconds);
  XTime& operator=(const XTime& other) = default;

  /// A monotonic time since an unspecified start, unaffected by clock steps.
  static XTime steadyNow();

  // Signed, so that a negative duration never reads as a huge number.
  std::int64_t getSec() const { return _xt.sec; }
  std::int64_t getNanoSec() const { return _xt.nsec; }

  double toSeconds() const {
    return static_cast<double>(getSec()) + static_cast<double>(getNanoSec()) / 1000000000.0;
  }

  XTime& operator+=(const XTime& other);
  XTime& operator-=(const XTime& other);
  bool operator>(const XTime& other) const { return boost::xtime_cmp(_xt, other._xt) > 0; }

  operator boost::posix_time::ptime() const { return static_cast<boost::system_time>(_xt); }

private:
  void normalise();

  boost::xtime _xt;
};

} // namespace util

#endif
