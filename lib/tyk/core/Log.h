#ifndef TYK_CORE_LOG_H
#define TYK_CORE_LOG_H

#include <functional>
#include <map>
#include <string>

#include <vector>

#include <boost/thread/recursive_mutex.hpp>

#include "tyk/core/Message.h"

namespace tyk {
namespace core {

/// The core stream log. Every thread writes its own open line piece by piece;
/// the character '\n' ends the line and hands it to the receiver. Texts that
/// contain a newline do not end the line: only the newline character does.
/// Writing never throws: what cannot be stored or delivered is dropped.
///
/// Derived logs rely on the layout: the recursive mutex is the first member and
/// guards the table of open lines, which is keyed by the writing thread's
/// `pthread_self` value. Derived logs may lock the mutex around their own work
/// and read and erase entries of the table while they hold it.
class Log {
public:
  /// The writing thread's identity: the value of `pthread_self`.
  typedef unsigned long ThreadId;

  /// Stream marker for where a message was written; it appends "at FILE:LINE: ".
  struct LogMessageAtType {
    LogMessageAtType(const char* file, int line) : file(file), line(line) {}
    const char* file;
    int line;
  };

  /// Gets each finished line, without its newline, on the writing thread and
  /// with the log's mutex held. An exception it throws does not reach the
  /// code that logs: the line is lost, and the first failure of a receiver is
  /// reported on standard error.
  typedef std::function<void(const std::string&)> Receiver;

  /// A message written whole into a line: where its English text stands in the line (bytes).
  struct Piece {
    std::size_t offset;
    std::size_t length;
    Message message;
  };
  typedef std::vector<Piece> Pieces;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  static Log& singleton();

  void init();
  /// Drops the receiver, so that nothing is delivered to an object that the
  /// shut-down is about to destroy.
  void done();

  Log& operator<<(const char* text);
  Log& operator<<(const std::string& text);
  /// The newline ends the calling thread's line; any other character is appended.
  Log& operator<<(char c);
  Log& operator<<(int value);
  Log& operator<<(unsigned int value);
  Log& operator<<(long value);
  Log& operator<<(unsigned long value);
  Log& operator<<(double value);
  Log& operator<<(LogMessageAtType& at);
  /// Appends the message's English text and keeps the message itself with the line, for the
  /// receivers that show it in the chosen language.
  Log& operator<<(const Message& message);

  void setReceiver(const Receiver& receiver);

  static ThreadId currentThreadId();

protected:
  boost::recursive_mutex _mutex;
  std::map<ThreadId, std::string> _texts;
  /// The messages of each thread's open line (after `_texts` in the layout).
  std::map<ThreadId, Pieces> _pieces;

private:
  void append(const char* text, std::size_t length) noexcept;
  void deliver(const std::string& line) noexcept;
  void reportReceiverFailure(const char* what) noexcept;
  template <class T> Log& appendNumber(T value);

  Receiver _receiver;
  bool _receiverFailureReported;
};

} // namespace core
} // namespace tyk

#endif
