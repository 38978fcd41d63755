#ifndef TYK_ROVALO_API2_MESSAGE_H
#define TYK_ROVALO_API2_MESSAGE_H

#include <memory>
#include <string>
#include <vector>

#include "tyk/core/Message.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Raw bytes that travel unchanged between a backend and a channel (frames, JSON texts); shared so
/// that handing an event on copies no payload.
typedef std::shared_ptr<const std::vector<unsigned char>> Bytes;

/// Which processing call delivers an event.
enum class EventGroup { Com, PowerButton, Charger, Fleet, Other };

/// One thing the robot reports, addressed to a channel class ("MotorArray") and, for numbered
/// channels, to one number (-1: every channel of the class). Numbers travel as doubles, which
/// hold every float, int and unsigned value exactly.
struct Event {
  std::string channel;
  int number = -1;
  std::string name;
  std::vector<double> values;
  std::string text;
  /// An error event's text as a message made where it arose (the user's language is chosen where
  /// it is shown); empty when `text` alone tells it.
  tyk::core::Message message;
  Bytes data;

  static Event make(const std::string& channel, const std::string& name, std::vector<double> values = {},
                    const std::string& text = std::string(), int number = -1) {
    Event e;
    e.channel = channel;
    e.name = name;
    e.values = std::move(values);
    e.text = text;
    e.number = number;
    return e;
  }

  EventGroup group() const;
  /// Connection, error, button, stored-position and fleet events are all delivered, in order; of
  /// the other kinds (readings) only the newest undelivered one of a channel and name is kept.
  bool isDiscrete() const;
};

/// One outgoing call of a channel, in the same form.
struct Call {
  std::string channel;
  int number = -1;
  std::string name;
  std::vector<double> values;
  std::string text;

  /// "MotorArray::setSpeedSetPoints 100 0 -100"; a numbered channel shows its number as
  /// "Camera[0]::setFormat 640 480 mjpg". The text goes last, unchanged.
  std::string toLine() const;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
