/*
 * Turns the connection callbacks it overrides into short texts and keeps them in order behind one
 * mutex, so a test can compare a whole run of events as plain strings.
 */
#ifndef TYK_ROVALO_API2_TESTS_RECORDINGCOM_H
#define TYK_ROVALO_API2_TESTS_RECORDINGCOM_H

#include <mutex>
#include <string>
#include <vector>

#include "tyk/rovalo/api2/Com.h"

namespace api2test {

/// A connection that notes every connection event it receives, one text per event.
class RecordingCom : public tyk::rovalo::api2::Com {
public:
  std::vector<std::string> taken() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> out;
    // Swapping under the lock hands over the log and empties it in one step, so an event that
    // arrives meanwhile lands in the next call's result.
    out.swap(_events);
    return out;
  }

protected:
  void connectedEvent() override { note("connected"); }
  void connectionClosedEvent() override { note("closed"); }
  void errorEvent(const std::string& text) override { note("error " + text); }
  void logEvent(const std::string& text, int level) override {
    note("log " + text + " " + std::to_string(level));
  }
  void pingEvent(unsigned int ms) override { note("ping " + std::to_string(ms)); }

private:
  void note(const std::string& text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _events.push_back(text);
  }
  std::mutex _mutex;
  std::vector<std::string> _events;
};

} // namespace api2test

#endif
