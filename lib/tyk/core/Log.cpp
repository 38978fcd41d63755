#include "tyk/core/Log.h"

#include <pthread.h>

#include <cstring>
#include <sstream>

namespace tyk {
namespace core {

static_assert(sizeof(pthread_t) <= sizeof(Log::ThreadId), "a pthread_t must fit the log's thread id");

Log::Log() {}
Log::~Log() {}

Log& Log::singleton() {
  static Log log;
  return log;
}

void Log::init() {}

void Log::done() {
  boost::recursive_mutex::scoped_lock lock(_mutex);
  _receiver = Receiver();
}

Log::ThreadId Log::currentThreadId() { return static_cast<ThreadId>(pthread_self()); }

void Log::append(const char* text, std::size_t length) {
  boost::recursive_mutex::scoped_lock lock(_mutex);
  _texts[currentThreadId()].append(text, length);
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
  boost::recursive_mutex::scoped_lock lock(_mutex);
  // The entry goes before the receiver runs, so a throwing receiver leaves no stale line behind.
  std::string line;
  auto it = _texts.find(currentThreadId());
  if (it != _texts.end()) {
    line.swap(it->second);
    _texts.erase(it);
  }
  if (_receiver) {
    _receiver(line);
  }
  return *this;
}

Log& Log::operator<<(int value) { return *this << std::to_string(value); }
Log& Log::operator<<(unsigned int value) { return *this << std::to_string(value); }
Log& Log::operator<<(long value) { return *this << std::to_string(value); }
Log& Log::operator<<(unsigned long value) { return *this << std::to_string(value); }

Log& Log::operator<<(double value) {
  std::ostringstream out;
  out << value;
  return *this << out.str();
}

Log& Log::operator<<(LogMessageAtType& at) {
  std::ostringstream out;
  out << "at " << (at.file ? at.file : "") << ':' << at.line << ": ";
  return *this << out.str();
}

void Log::setReceiver(const Receiver& receiver) {
  boost::recursive_mutex::scoped_lock lock(_mutex);
  _receiver = receiver;
}

} // namespace core
} // namespace tyk
