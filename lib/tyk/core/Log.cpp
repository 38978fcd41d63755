/*
 * Builds log lines per thread and hands each to the receiver once the newline character arrives.
 * The stream operators add to open lines in a table keyed by thread id, under one recursive mutex;
 * the newline takes the line out and delivers it with the mutex still held. Failures while writing
 * end in dropFailures or deliver.
 */
#include "tyk/core/Log.h"

#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <sstream>

namespace tyk {
namespace core {

// A wider pthread_t would be cut by the cast in currentThreadId, and two threads could then share
// one open line.
static_assert(sizeof(pthread_t) <= sizeof(Log::ThreadId), "a pthread_t must fit the log's thread id");

namespace {

// A log write never throws into the code that logs: a piece that cannot be
// stored (out of memory) is dropped.
template <class Write> void dropFailures(Write&& write) noexcept {
  try {
    write();
  } catch (...) {
  }
}

} // namespace

Log::Log() : _receiverFailureReported(false) {}
Log::~Log() {}

Log& Log::singleton() {
  static Log log;
  return log;
}

void Log::init() {}

void Log::done() {
  // Waits for a delivery running on another thread; lines finished afterwards are discarded.
  boost::recursive_mutex::scoped_lock lock(_mutex);
  _receiver = Receiver();
}

Log::ThreadId Log::currentThreadId() { return static_cast<ThreadId>(pthread_self()); }

void Log::append(const char* text, std::size_t length) noexcept {
  dropFailures([&] {
    boost::recursive_mutex::scoped_lock lock(_mutex);
    _texts[currentThreadId()].append(text, length);
  });
}

void Log::deliver(const std::string& line) noexcept {
  try {
    if (_receiver) {
      _receiver(line);
    }
  } catch (const std::exception& e) {
    reportReceiverFailure(e.what());
  } catch (...) {
    reportReceiverFailure("an exception of unknown type");
  }
}

void Log::reportReceiverFailure(const char* what) noexcept {
  // Reported once: a receiver that throws on every line would flood standard error.
  if (!_receiverFailureReported) {
    _receiverFailureReported = true;
    std::fprintf(stderr, "Log: the receiver of log lines threw (%s); lines it refuses are lost\n", what);
  }
}

Log& Log::operator<<(const char* text) {
  if (text) {
    append(text, std::strlen(text));
  }
  return *this;
}

Log& Log::operator<<(const std::string& text) {
  append(text.data(), text.size());
  return *this;
}

Log& Log::operator<<(char c) {
  if (c != '\n') {
    append(&c, 1);
    return *this;
  }
  dropFailures([this] {
    boost::recursive_mutex::scoped_lock lock(_mutex);
    // The entry goes before the receiver runs, so a throwing receiver leaves no stale line behind.
    std::string line;
    auto it = _texts.find(currentThreadId());
    // A newline with no open line still delivers an empty line.
    if (it != _texts.end()) {
      line.swap(it->second);
      _texts.erase(it);
    }
    // The offsets belong to the line just taken out and would be wrong for the thread's next one.
    _pieces.erase(currentThreadId());
    // Text the receiver itself logs here starts a new open line, and the recursive mutex lets that
    // write through.
    deliver(line);
  });
  return *this;
}

template <class T> Log& Log::appendNumber(T value) {
  dropFailures([&] { *this << std::to_string(value); });
  return *this;
}

Log& Log::operator<<(int value) { return appendNumber(value); }
Log& Log::operator<<(unsigned int value) { return appendNumber(value); }
Log& Log::operator<<(long value) { return appendNumber(value); }
Log& Log::operator<<(unsigned long value) { return appendNumber(value); }

Log& Log::operator<<(double value) {
  dropFailures([&] {
    std::ostringstream out;
    // Default stream formatting keeps six significant digits: 3.14159265 is logged as 3.14159.
    out << value;
    *this << out.str();
  });
  return *this;
}

Log& Log::operator<<(LogMessageAtType& at) {
  dropFailures([&] {
    std::ostringstream out;
    out << "at " << (at.file ? at.file : "") << ':' << at.line << ": ";
    *this << out.str();
  });
  return *this;
}

Log& Log::operator<<(const Message& message) {
  dropFailures([&] {
    boost::recursive_mutex::scoped_lock lock(_mutex);
    const ThreadId thread = currentThreadId();
    std::string& line = _texts[thread];
    const std::string english = message.english();
    // Must run before the text is appended, because the offset is the line's length so far: after
    // "abc", a five-byte message gets offset 3 and length 5.
    _pieces[thread].push_back(Piece{line.size(), english.size(), message});
    line += english;
  });
  return *this;
}

void Log::setReceiver(const Receiver& receiver) {
  boost::recursive_mutex::scoped_lock lock(_mutex);
  _receiver = receiver;
  // Lets the new receiver's first failure be reported too.
  _receiverFailureReported = false;
}

} // namespace core
} // namespace tyk
