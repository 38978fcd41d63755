/*
 * Sorts events by channel name into delivery groups, derives from the group whether an event must
 * be kept, and writes calls as text lines.
 */
#include "tyk/rovalo/api2/Message.h"

#include <sstream>

namespace tyk {
namespace rovalo {
namespace api2 {

EventGroup Event::group() const {
  if (channel == "Com") {
    return EventGroup::Com;
  }
  if (channel == "PowerButton") {
    return EventGroup::PowerButton;
  }
  if (channel == "Charger" || channel == "TarnelCharger") {
    return EventGroup::Charger;
  }
  if (channel == "Dorazoz4") {
    return EventGroup::Fleet;
  }
  return EventGroup::Other;
}

bool Event::isDiscrete() const {
  const EventGroup g = group();
  if (g != EventGroup::Other) {
    return true;
  }
  return name == "storePositionsEvent" || name == "toggleTorqueEvent";
}

std::string Call::toLine() const {
  std::ostringstream out;
  // Nine significant digits keep any two different floats apart: 0.1f sent as a double prints as
  // 0.100000001.
  out.precision(9);
  out << channel;
  if (number >= 0) {
    out << '[' << number << ']';
  }
  out << "::" << name;
  for (double v : values) {
    out << ' ' << v;
  }
  if (!text.empty()) {
    out << ' ' << text;
  }
  return out.str();
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
