/*
 * Channels for the robot's plain inputs and outputs. Code that uses one derives from it, overrides
 * the event methods it wants to hear, whose defaults do nothing, and calls the setters to command
 * the robot. A setter turns its arguments into doubles and sends them as a named call. The two
 * single-output classes are numbered and ignore incoming events, while the arrays and the encoder
 * are unnumbered and take the robot's reports.
 */
#ifndef TYK_ROVALO_API2_INPUTOUTPUT_H
#define TYK_ROVALO_API2_INPUTOUTPUT_H

#include "tyk/rovalo/api2/Channel.h"

namespace tyk {
namespace rovalo {
namespace api2 {

class AnalogInputArray : public Channel {
public:
  AnalogInputArray() : Channel("AnalogInputArray", false) {}

protected:
  virtual void valuesChangedEvent(const float* /*values*/, int /*size*/) {}
  void handle(const Event& event) override;
};

class DigitalInputArray : public Channel {
public:
  DigitalInputArray() : Channel("DigitalInputArray", false) {}

protected:
  virtual void valuesChangedEvent(const int* /*values*/, int /*size*/) {}
  void handle(const Event& event) override;
};

class DigitalOutput : public Channel {
public:
  DigitalOutput() : Channel("DigitalOutput", true) {}
  void setOutputNumber(int number) { setChannelNumber(number); }
  // The simulated robot acts on this call only for numbers 0 to 7 and reads any non-zero value as
  // on.
  void setValue(bool on) { send("setValue", {on ? 1.0 : 0.0}); }

protected:
  void handle(const Event&) override {}
};

class DigitalOutputArray : public Channel {
public:
  DigitalOutputArray() : Channel("DigitalOutputArray", false) {}
  // The simulated robot uses at most the first eight values; with a shorter list the remaining
  // outputs keep their state.
  void setValues(const int* values, int size);

protected:
  virtual void digitalOutputStatusChangedEvent(const int* /*values*/, int /*size*/) {}
  void handle(const Event& event) override;
};

class Relay : public Channel {
public:
  Relay() : Channel("Relay", true) {}
  void setRelayNumber(int number) { setChannelNumber(number); }
  void setValue(bool on) { send("setValue", {on ? 1.0 : 0.0}); }

protected:
  void handle(const Event&) override {}
};

class RelayArray : public Channel {
public:
  RelayArray() : Channel("RelayArray", false) {}
  void setValues(const int* values, int size);

protected:
  virtual void relayStatusChangedEvent(const int* /*values*/, int /*size*/) {}
  void handle(const Event& event) override;
};

/// Event values: velocity, position, rpm.
class EncoderInput : public Channel {
public:
  EncoderInput() : Channel("EncoderInput", false) {}
  void resetPosition(int position = 0) { send("resetPosition", {double(position)}); }

protected:
  virtual void readingsChangedEvent(int /*velocity*/, int /*position*/, float /*rpm*/) {}
  void handle(const Event& event) override;
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
