/*
 * Narrows the doubles carried by events to the types the handlers expect, and ties a channel to a
 * connection. Binding goes through setComId; once bound, send stamps calls with class and number
 * and hands them on, while accepts filters what the connection offers. Both read atomics, because
 * another thread may rebind or renumber the channel meanwhile.
 */
#include "tyk/rovalo/api2/Channel.h"

#include <cmath>
#include <limits>

namespace tyk {
namespace rovalo {
namespace api2 {

template <class T> T clampTo(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for integer
  // types.
  if (std::isnan(v)) {
    return T(0);
  }
  if (v <= double(std::numeric_limits<T>::lowest())) {
    return std::numeric_limits<T>::lowest();
  }
  if (v >= double(std::numeric_limits<T>::max())) {
    return std::numeric_limits<T>::max();
  }
  return static_cast<T>(v);
}

float toFloat(double v) {
  if (v > double(std::numeric_limits<float>::max())) {
    return std::numeric_limits<float>::infinity();
  }
  if (v < -double(std::numeric_limits<float>::max())) {
    return -std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

// The template body is visible only here, so other source files can link against just these four
// types; a new one needs its own line.
template int clampTo<int>(double);
template unsigned int clampTo<unsigned int>(double);
template unsigned char clampTo<unsigned char>(double);
template float clampTo<float>(double);

Channel::Channel(const char* className, bool numbered) : _className(className), _numbered(numbered) {}

Channel::~Channel() { setComId(0); }

void Channel::setComId(ComId id) {
  // Detaching comes first and waits for a delivery on another thread; rebinding to the same id
  // moves the channel to the end of the delivery order.
  Com* old = _com.exchange(nullptr);
  if (old) {
    old->detach(this);
  }
  Com* com = Com::find(id);
  if (com) {
    com->attach(this);
    _com.store(com);
  }
}

void Channel::send(const std::string& name, std::vector<double> values, const std::string& text) const {
  Com* com = _com.load();
  if (!com) {
    return;
  }
  Call call;
  call.channel = _className;
  call.number = _numbered ? _number.load() : -1;
  call.name = name;
  call.values = std::move(values);
  call.text = text;
  com->send(call);
}

bool Channel::accepts(const Event& event) const {
  if (event.channel != _className) {
    return false;
  }
  if (!_numbered) {
    return true;
  }
  const int number = _number.load();
  // An event numbered below 0 reaches each numbered channel that has a number: channel 2 takes 2
  // and -1 but not 3.
  return number >= 0 && (event.number < 0 || event.number == number);
}

std::vector<int> Channel::intValues(const Event& event, std::size_t first) {
  std::vector<int> out;
  for (std::size_t i = first; i < event.values.size(); ++i) {
    out.push_back(clampTo<int>(event.values[i]));
  }
  return out;
}

std::vector<float> Channel::floatValues(const Event& event, std::size_t first) {
  std::vector<float> out;
  for (std::size_t i = first; i < event.values.size(); ++i) {
    out.push_back(toFloat(event.values[i]));
  }
  return out;
}

std::vector<unsigned int> Channel::uintValues(const Event& event, std::size_t first) {
  std::vector<unsigned int> out;
  for (std::size_t i = first; i < event.values.size(); ++i) {
    out.push_back(clampTo<unsigned int>(event.values[i]));
  }
  return out;
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
