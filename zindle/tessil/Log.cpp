/*
 * Gathers log text per thread and passes a finished message to the receivers. A message is
 * streamed piece by piece through the base class, with the verbosity first because its prefix is
 * written where it stands. Only the character '\n' delivers it: the text is taken, the thread's
 * state is reset, and the receivers are chosen and called. The receiver table is static and
 * shared, and is guarded by the singleton's mutex, so it is the singleton that should be written
 * to.
 */
#include "tessil/Log.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "tessil/CharString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace tessil {

const Log::LogMessageVerbosityDescriptor Log::Debug(Log::VerbosityDebug);
const Log::LogMessageVerbosityDescriptor Log::Verbose(Log::VerbosityVerbose);
const Log::LogMessageVerbosityDescriptor Log::Note(Log::VerbosityNote);
const Log::LogMessageVerbosityDescriptor Log::Warning(Log::VerbosityWarning);
const Log::LogMessageVerbosityDescriptor Log::Error(Log::VerbosityError);
const Log::LogMessageVerbosityDescriptor Log::Severe(Log::VerbositySevere);
const Log::LogMessageVerbosityDescriptor Log::Always(Log::VerbosityAlways);

std::map<Log::ReceiverId, Log::LogMessageReceiverDescriptor> Log::_receivers;
// Counts on after a receiver is removed, so a later receiver does not take over the old id or its
// mark in _failedReceivers.
Log::ReceiverId Log::_idCounter = 1;
std::map<Log::ThreadId, char const*> Log::_threadNames;
std::set<Log::ReceiverId> Log::_failedReceivers;

namespace {

const char* prefixOf(Log::LogMessageVerbosity verbosity) {
  switch (verbosity) {
  case Log::VerbosityDebug:
    return "Debug: ";
  case Log::VerbosityNote:
    return "Note: ";
  case Log::VerbosityWarning:
    return "Warning: ";
  case Log::VerbosityError:
    return "Error: ";
  case Log::VerbositySevere:
    return "Severe: ";
  // Verbose and Always messages get no prefix.
  default:
    return "";
  }
}

std::string toText(const XMLCh* text) {
  if (!text) {
    return std::string();
  }
  util::CharString chars(text);
  return std::string(static_cast<const char*>(chars));
}

} // namespace

Log::Log() = default;
Log::~Log() = default;

Log& Log::singleton() {
  static Log log;
  return log;
}

// Fills one of the two callbacks and leaves the other empty; delivery calls whichever is set. The
// id is what the other receiver functions need.
Log::ReceiverId Log::registerReceiver(Callback callback, LogMessageVerbosity minimum) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  const ReceiverId id = _idCounter++;
  _receivers[id] = LogMessageReceiverDescriptor{std::move(callback), minimum, LineCallback()};
  return id;
}

Log::ReceiverId Log::registerLineReceiver(LineCallback callback, LogMessageVerbosity minimum) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  const ReceiverId id = _idCounter++;
  _receivers[id] = LogMessageReceiverDescriptor{Callback(), minimum, std::move(callback)};
  return id;
}

void Log::unregisterReceiver(ReceiverId id) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  _receivers.erase(id);
}

// Answers false for an unknown id or a null pointer, and then writes nothing.
bool Log::getFilterLevel(ReceiverId id, LogMessageVerbosity* minimum) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  auto found = _receivers.find(id);
  if (!minimum || found == _receivers.end()) {
    return false;
  }
  *minimum = found->second.minimum;
  return true;
}

void Log::setFilterLevel(ReceiverId id, LogMessageVerbosity minimum) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  auto found = _receivers.find(id);
  if (found != _receivers.end()) {
    found->second.minimum = minimum;
  }
}

// Stores the pointer, not the characters, so the name must outlive the log's use of it; a string
// literal does. A thread id of 0 means the calling thread.
void Log::registerThread(char const* name, unsigned long threadId) {
  boost::recursive_mutex::scoped_lock lock(singleton()._mutex);
  _threadNames[threadId == 0 ? currentThreadId() : threadId] = name;
}

// A null node gives two empty fields, which print as nothing.
Log::LogMessageFileDescriptor Log::logFile(DOMNode* node) {
  LogMessageFileDescriptor location;
  if (!node) {
    return location;
  }
  DOMDocument* document = node->getOwnerDocument();
  if (document && document->getDocumentURI()) {
    location.fileName = toText(document->getDocumentURI());
  }
  for (DOMNode* current = node; current && current->getNodeType() != DOMNode::DOCUMENT_NODE;
       current = current->getParentNode()) {
    const std::string name = toText(current->getNodeName());
    // Walks from the node up to the root and puts each parent in front: "c", then "b -> c", then
    // "a -> b -> c".
    location.elementPath = location.elementPath.empty() ? name : name + " -> " + location.elementPath;
  }
  return location;
}

// The overloads declared here hide those of the base, so each is repeated. They return this type
// so that a chain can go on to a verbosity or a location, which the base does not know.
Log& Log::operator<<(char const* text) {
  tyk::core::Log::operator<<(text);
  return *this;
}

Log& Log::operator<<(const std::string& text) {
  tyk::core::Log::operator<<(text);
  return *this;
}

Log& Log::operator<<(int value) {
  tyk::core::Log::operator<<(value);
  return *this;
}

Log& Log::operator<<(unsigned int value) {
  tyk::core::Log::operator<<(value);
  return *this;
}

Log& Log::operator<<(long value) {
  tyk::core::Log::operator<<(value);
  return *this;
}

Log& Log::operator<<(unsigned long value) {
  tyk::core::Log::operator<<(value);
  return *this;
}

Log& Log::operator<<(double value) {
  tyk::core::Log::operator<<(value);
  return *this;
}

Log& Log::operator<<(tyk::core::Log::LogMessageAtType& at) {
  tyk::core::Log::operator<<(at);
  return *this;
}

Log& Log::operator<<(const tyk::core::Message& message) {
  tyk::core::Log::operator<<(message);
  return *this;
}

// The first verbosity of a message writes the prefix; a later one changes only the level. Warning
// followed by Error is delivered as an error whose text begins with "Warning: ".
Log& Log::operator<<(LogMessageVerbosityDescriptor verbosity) {
  boost::recursive_mutex::scoped_lock lock(_mutex);
  const ThreadId thread = currentThreadId();
  if (_verbosities.find(thread) == _verbosities.end()) {
    tyk::core::Log::operator<<(prefixOf(verbosity.verbosity));
  }
  _verbosities[thread] = verbosity.verbosity;
  return *this;
}

// Writes ordinary text into the current message, such as: in file "a.xml": in element root ->
// item: . An empty part is left out.
Log& Log::operator<<(LogMessageFileDescriptor location) {
  if (!location.fileName.empty()) {
    tyk::core::Log::operator<<("in file \"" + location.fileName + "\": ");
  }
  if (!location.elementPath.empty()) {
    tyk::core::Log::operator<<("in element " + location.elementPath + ": ");
  }
  return *this;
}

Log& Log::operator<<(char c) {
  if (c != '\n') {
    tyk::core::Log::operator<<(c);
    return *this;
  }
  boost::recursive_mutex::scoped_lock lock(_mutex);
  const ThreadId thread = currentThreadId();

  // The message is closed before any receiver runs, so a receiver that throws leaves the
  // thread ready for its next message.
  std::string text;
  auto open = _texts.find(thread);
  if (open != _texts.end()) {
    // Copied before the base class is given the newline, so receivers get the text without it.
    text = open->second;
  }
  Pieces pieces;
  auto written = _pieces.find(thread);
  if (written != _pieces.end()) {
    pieces = written->second;
  }
  // A message without a verbosity counts as Always, whose 255 is at least as high as any minimum,
  // so it reaches all receivers.
  LogMessageVerbosity verbosity = VerbosityAlways;
  auto marked = _verbosities.find(thread);
  if (marked != _verbosities.end()) {
    verbosity = marked->second;
    _verbosities.erase(marked);
  }
  tyk::core::Log::operator<<('\n');
  _texts.erase(thread);

  // The matching receivers are copied because the mutex is recursive: a callback may register or
  // remove a receiver on this thread, which would upset a walk over the table itself. One removed
  // in this way still gets the current message.
  std::vector<std::pair<ReceiverId, LogMessageReceiverDescriptor>> targets;
  for (const auto& entry : _receivers) {
    const LogMessageReceiverDescriptor& receiver = entry.second;
    // As a minimum, Always lets everything through, although its number would block all lower
    // levels. Otherwise the numbers decide: a minimum of Warning (3) takes Error (4) but not Note
    // (2).
    if (receiver.minimum == VerbosityAlways ||
        static_cast<std::int32_t>(receiver.minimum) <= static_cast<std::int32_t>(verbosity)) {
      targets.push_back(entry);
    }
  }
  // Every receiver gets the message even when an earlier one throws. Nothing reaches the code
  // that logs: a failing receiver is named once on standard error, then kept quiet.
  for (const auto& target : targets) {
    try {
      if (target.second.callback) {
        target.second.callback(verbosity, text);
      }
      if (target.second.lineCallback) {
        target.second.lineCallback(verbosity, text, pieces);
      }
    } catch (const std::exception& e) {
      reportReceiverFailure(target.first, e.what());
    } catch (...) {
      reportReceiverFailure(target.first, "unknown exception");
    }
  }
  return *this;
}

// Uses standard error because writing to the log here would call the failing receiver again. The
// id stays marked, so its later failures are silent while it still gets messages.
void Log::reportReceiverFailure(ReceiverId id, const char* what) {
  if (!_failedReceivers.insert(id).second) {
    return;
  }
  std::fprintf(stderr, "Log receiver %lu failed and is no longer reported: %s\n",
               static_cast<unsigned long>(id), what);
  std::fflush(stderr);
}

} // namespace tessil
