#ifndef MORLIN_SIM_SESSION_VARIABLESESSION_H
#define MORLIN_SIM_SESSION_VARIABLESESSION_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Variable.h"
#include "morlin/observer/DataRole.h"
#include "plugin/gui/PropertyBuffer.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tessil/thread/LightRecursiveMutex.h"
#include "tessil/thread/CacheLineAllocated.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace sim {
namespace session {

class VariableSession;
typedef boost::shared_ptr<VariableSession> VariableSessionPtr;

/// The channel through which one variable's value crosses threads during a run. The execution
/// thread writes at step rate, any thread reads the newest value, and a polling thread collects
/// the values written since its previous poll, with the properties set meanwhile, and hands them
/// to the model variable's observers as VALUE_HISTORY.
///
/// Readers that want more than the newest value register the history length they need; the
/// values kept between two polls are as many as the largest registered length (at least one).
/// Every operation holds the session's recursive mutex; the notification is sent after it is
/// released, so observers may call back into the session.
class VariableSession : public util::CacheLineAllocated {
public:
  typedef boost::shared_ptr<plugin::gui::VariableHistoryBuffer> HistoryPtr;
  typedef boost::shared_ptr<plugin::gui::PropertyBuffer> PropertiesPtr;
  /// The payload of VALUE_HISTORY: the values of one poll, oldest first, and the properties set.
  typedef std::pair<HistoryPtr, PropertiesPtr> History;

  /// A session that starts with the variable's current value; the variable must outlive it.
  static VariableSessionPtr create(model::Variable* variable);
  ~VariableSession();
  VariableSession(const VariableSession&) = delete;
  VariableSession& operator=(const VariableSession&) = delete;

  /// Writes the model variable's current value again; buffers and registrations stay.
  void reset();
  /// Appends a value; the oldest goes when the buffer is full.
  void write(const tyk::core::variant::Variant& value) {
    // Nothing on the short way takes the mutex again, calls out or throws, so an uncontended write
    // of a single-value session takes it with one compare-and-swap and touches no buffer: the
    // buffer of one value would only hold _newest again and is filled when it is next looked at.
    if (_mutex.tryLockShort()) {
      if (_singleValue) {
        _newestPending = true;
        publish(value);
        _mutex.unlockShort();
        return;
      }
      writeSlow(value, true);
      return;
    }
    writeSlow(value, false);
  }
  /// The newest value written. A number, a flag or an empty value is copied without the lock, as
  /// a sequence lock reads: the copy is kept when no write began or ended meanwhile. Any other
  /// value, or a copy that met a write, is copied under the lock.
  tyk::core::variant::Variant read() const {
    const std::uint32_t before = _sequence.load(std::memory_order_acquire);
    std::uint64_t word;
    std::uint64_t stamp;
    // Acquire loads: the second look at the sequence comes after them.
    _newest.loadWords(word, stamp);
    if ((before & 1u) == 0 && _sequence.load(std::memory_order_relaxed) == before &&
        tyk::core::variant::Variant::isCopyableWord(word)) {
      return tyk::core::variant::Variant::fromWords(word, stamp);
    }
    return readLocked();
  }
  /// Whether the newest value written carries the value's change stamp; copies nothing and takes
  /// no lock.
  bool isNewest(const tyk::core::variant::Variant& value) const {
    return _newest.loadStamp() == value.id().value();
  }

  tyk::core::variant::Variant getProperty(const std::string& name) const;
  /// Sets the property on the model variable; one it accepts is also handed out with the next poll.
  bool setProperty(const std::string& name, const tyk::core::variant::Variant& value);

  void registerBufferSize(std::uint32_t length);
  /// Withdraws one registration of the length; an unregistered length is ignored.
  void deregisterBufferSize(std::uint32_t length);

  /// Hands the values and properties of the period since the previous poll to the model variable's
  /// observers; nothing when there were none.
  void pollHistory();

  model::Variable* getVariable() const { return _variable; }
  /// The current maximum number of values kept between two polls.
  std::size_t historyLength() const;

private:
  explicit VariableSession(model::Variable* variable);

  /// write() beyond the short way: with the mutex taken the short way already (`heldShort`), or
  /// taking it the usual way; given back on every way out.
  void writeSlow(const tyk::core::variant::Variant& value, bool heldShort);
  /// Replaces _newest as a sequence lock's writer does: readers that copy _newest meanwhile see an
  /// odd or a changed sequence (the value's words are stored with release order, after the odd
  /// count). Called with the mutex held.
  void publish(const tyk::core::variant::Variant& value) {
    const std::uint32_t sequence = _sequence.load(std::memory_order_relaxed);
    _sequence.store(sequence + 1, std::memory_order_relaxed);
    _newest.assignForReaders(value);
    _sequence.store(sequence + 2, std::memory_order_release);
  }
  /// read() under the mutex.
  tyk::core::variant::Variant readLocked() const;

  /// The largest registered length, at least 1. Called with the mutex held.
  std::uint32_t longestLength() const;

  /// Makes the write buffer when there is none yet and puts a newest value that a write left out
  /// of it into it. Called with the mutex held, before anything looks at the write buffer.
  void settleWriteBuffer();

  // What a write and a read at step rate touch comes first, side by side on one cache line.
  alignas(64) mutable util::LightRecursiveMutex _mutex;
  /// The newest value written, kept beside the mutex so that reading it touches no buffer. Written
  /// under the mutex with Variant::assignForReaders, inside an odd _sequence, so that read() and
  /// isNewest() need no lock.
  tyk::core::variant::Variant _newest;
  /// Even while _newest stands, odd while a write replaces it; each write adds two.
  std::atomic<std::uint32_t> _sequence{0};
  /// Whether the write buffer keeps a single value: a write then only replaces _newest, and the
  /// buffer takes it when it is next looked at (settleWriteBuffer).
  bool _singleValue = true;
  /// Whether _newest still has to go into the write buffer.
  bool _newestPending = false;
  bool _propertiesChanged;
  model::Variable* _variable;
  /// The registered history lengths, longest first, with their counts; made at the first
  /// registration (most values have none). It fills the first cache line, so that with the
  /// buffers on the second a session takes two lines.
  std::unique_ptr<std::map<std::uint32_t, std::uint32_t, std::greater<std::uint32_t>>> _lengths;
  HistoryPtr _writeBuffer;
  HistoryPtr _history;
  PropertiesPtr _propertyChanges;
  tyk::core::variant::Variant _lastValue;
};

} // namespace session
} // namespace sim
} // namespace morlin

#endif
