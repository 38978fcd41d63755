/*
 * Collects log messages in memory so that a test can inspect them. Construction registers a
 * callback with the log, the callback appends to a list, and the accessors return copies of it.
 * One mutex guards the list, so messages may arrive on one thread while another reads.
 */
#ifndef TESSIL_TEST_LOGCAPTURE_H
#define TESSIL_TEST_LOGCAPTURE_H

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tessil/Log.h"

namespace tessiltest {

/// A log receiver that keeps what it gets; registered for its own lifetime.
class LogCapture {
public:
  typedef std::pair<int, std::string> Message;

  explicit LogCapture(tessil::Log::LogMessageVerbosity minimum = tessil::Log::VerbosityAlways) {
    // The callback captures this, so the object must stay at its address; the mutex member already
    // rules out copying and moving.
    _id = tessil::Log::registerReceiver(
        [this](tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
          std::lock_guard<std::mutex> lock(_mutex);
          _messages.emplace_back(static_cast<int>(verbosity), text);
        },
        minimum);
  }
  ~LogCapture() { tessil::Log::unregisterReceiver(_id); }

  tessil::Log::ReceiverId id() const { return _id; }

  std::vector<Message> messages() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _messages;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const Message& message : messages()) {
      result.push_back(message.second);
    }
    return result;
  }

  void clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _messages.clear();
  }

private:
  tessil::Log::ReceiverId _id;
  mutable std::mutex _mutex;
  std::vector<Message> _messages;
};

} // namespace tessiltest

#endif
