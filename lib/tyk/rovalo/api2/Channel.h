#ifndef TYK_ROVALO_API2_CHANNEL_H
#define TYK_ROVALO_API2_CHANNEL_H

#include <atomic>
#include <string>
#include <vector>

#include "tyk/rovalo/api2/Com.h"
#include "tyk/rovalo/api2/Message.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// Base of every robot channel: bound to one connection by its id, it sends calls through it and
/// receives the events addressed to its class (and number) inside the connection's processing
/// calls. Binding and calls are safe from any thread. The destructor unbinds only after derived
/// parts are gone: a channel that another thread may be delivering to is unbound (setComId(0))
/// before it is destroyed.
class Channel {
public:
  virtual ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  /// Binds to the connection with this id; an unknown id (such as 0) unbinds. Returns once no
  /// delivery to this channel is under way.
  void setComId(ComId id);

protected:
  /// `numbered` channels receive only events of their own number and none while it is -1.
  Channel(const char* className, bool numbered);

  void send(const std::string& name, std::vector<double> values = {},
            const std::string& text = std::string()) const;
  int channelNumber() const { return _number.load(); }
  void setChannelNumber(int number) { _number.store(number); }

  virtual bool accepts(const Event& event) const;
  /// Decodes the event and calls the matching event method.
  virtual void handle(const Event& event) = 0;

  /// Value i of the event, 0 when missing.
  static double value(const Event& event, std::size_t i) {
    return i < event.values.size() ? event.values[i] : 0.0;
  }
  /// The values from `first` on, converted; `count` is their number.
  static std::vector<float> floatValues(const Event& event, std::size_t first = 0);
  /// Each value clamped to the range of the result type.
  static std::vector<int> intValues(const Event& event, std::size_t first = 0);
  static std::vector<unsigned int> uintValues(const Event& event, std::size_t first = 0);

  const char* const _className;

private:
  friend class Com;
  const bool _numbered;
  std::atomic<int> _number{-1};
  std::atomic<Com*> _com{nullptr};
};

/// Clamps a double into the range of T (NaN gives 0).
template <class T> T clampTo(double v);
/// Narrows to float; values beyond its range become infinite, NaN stays NaN.
float toFloat(double v);

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
