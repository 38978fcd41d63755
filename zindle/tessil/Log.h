#ifndef TESSIL_LOG_H
#define TESSIL_LOG_H

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <boost/function.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "tyk/core/Log.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMNode;
XERCES_CPP_NAMESPACE_END

namespace tessil {

/// The process-wide log. Each thread assembles its own message; the newline hands it to every
/// receiver whose minimum verbosity it reaches.
///
/// The log writes the verbosity prefix ("Warning: " ...) into the text itself, so receivers
/// forward the text as they get it and add no prefix of their own.
///
/// Writing never throws into the code that logs: an exception from a receiver is reported once
/// per receiver on standard error, and the other receivers still get the message.
///
/// Receivers run on the writing thread with the log's mutex held. They only hand the text on:
/// they must not write into this log and must not wait for another thread, which may itself be
/// waiting to write.
class Log : public tyk::core::Log {
public:
  enum LogMessageVerbosity : std::int32_t {
    VerbosityDebug = 0,
    VerbosityVerbose = 1,
    VerbosityNote = 2,
    VerbosityWarning = 3,
    VerbosityError = 4,
    VerbositySevere = 5,
    VerbosityAlways = 255
  };

  struct LogMessageVerbosityDescriptor {
    explicit LogMessageVerbosityDescriptor(LogMessageVerbosity verbosity) : verbosity(verbosity) {}
    LogMessageVerbosity verbosity;
  };

  typedef boost::function<void(LogMessageVerbosity, const std::string&)> Callback;
  /// A receiver that also gets the messages written whole into the line (where they stand in it),
  /// to show them in the chosen language.
  typedef boost::function<void(LogMessageVerbosity, const std::string&, const Pieces&)> LineCallback;

  struct LogMessageReceiverDescriptor {
    Callback callback;
    LogMessageVerbosity minimum;
    LineCallback lineCallback;
  };

  struct LogMessageFileDescriptor {
    std::string fileName;
    std::string elementPath;
  };

  typedef std::uint32_t ReceiverId;

  static const LogMessageVerbosityDescriptor Debug;
  static const LogMessageVerbosityDescriptor Verbose;
  static const LogMessageVerbosityDescriptor Note;
  static const LogMessageVerbosityDescriptor Warning;
  static const LogMessageVerbosityDescriptor Error;
  static const LogMessageVerbosityDescriptor Severe;
  static const LogMessageVerbosityDescriptor Always;

  Log();
  virtual ~Log();

  static Log& singleton();

  void init() {}
  void done() {}

  static ReceiverId registerReceiver(Callback callback, LogMessageVerbosity minimum);
  static ReceiverId registerLineReceiver(LineCallback callback, LogMessageVerbosity minimum);
  static void unregisterReceiver(ReceiverId id);
  static bool getFilterLevel(ReceiverId id, LogMessageVerbosity* minimum);
  static void setFilterLevel(ReceiverId id, LogMessageVerbosity minimum);
  static void registerThread(char const* name, unsigned long threadId);
  static LogMessageFileDescriptor logFile(XERCES_CPP_NAMESPACE::DOMNode* node);

  Log& operator<<(char const* text);
  Log& operator<<(const std::string& text);
  Log& operator<<(int value);
  Log& operator<<(unsigned int value);
  Log& operator<<(long value);
  Log& operator<<(unsigned long value);
  Log& operator<<(double value);
  Log& operator<<(tyk::core::Log::LogMessageAtType& at);
  Log& operator<<(const tyk::core::Message& message);
  Log& operator<<(LogMessageVerbosityDescriptor verbosity);
  Log& operator<<(LogMessageFileDescriptor location);
  /// The newline ends the calling thread's message; other characters are appended.
  Log& operator<<(char c);

private:
  // Called with the log's mutex held.
  static void reportReceiverFailure(ReceiverId id, const char* what);

  std::map<ThreadId, LogMessageVerbosity> _verbosities;

  static std::map<ReceiverId, LogMessageReceiverDescriptor> _receivers;
  static ReceiverId _idCounter;
  static std::map<ThreadId, char const*> _threadNames;
  // Receivers whose failure was already reported.
  static std::set<ReceiverId> _failedReceivers;
};

} // namespace tessil

#endif
