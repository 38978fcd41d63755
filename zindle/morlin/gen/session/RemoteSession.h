#ifndef MORLIN_GEN_SESSION_REMOTESESSION_H
#define MORLIN_GEN_SESSION_REMOTESESSION_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace model {
class Variable;
typedef boost::shared_ptr<Variable> VariablePtr;
} // namespace model

namespace gen {
namespace session {

class StateSession;
class RemoteSession;
typedef boost::shared_ptr<RemoteSession> RemoteSessionPtr;

/// The object ids through which a remote peer reaches the values of generated code, and the id of
/// the generated program. Object ids count from 16; one id stands for `alignment` bytes.
class RemoteSession {
public:
  /// The first object id handed out.
  static const std::uint16_t FirstObjectId = 16;

  /// Throws util::Exception for an alignment of 0. The program id is drawn from a random engine of
  /// the session's own, so two sessions made at once differ and the process's generator is left
  /// alone.
  static RemoteSessionPtr create(std::uint16_t alignment);
  RemoteSession(const RemoteSession&) = delete;
  RemoteSession& operator=(const RemoteSession&) = delete;

  /// The next free id for a value of `width` bytes; reserves every id the value covers. Throws
  /// util::Exception, reserving nothing, for a width of 0 and when the value would need an id above
  /// 65535.
  std::uint16_t getNextObjectId(std::uint16_t width);

  /// Records the pair; a later call for the same variable or id overwrites that side.
  void addVariable(const model::VariablePtr& variable, std::uint16_t objectId);
  /// 0 for a variable without id.
  std::uint16_t getObjectId(const model::VariablePtr& variable) const;
  /// Empty for an id without variable.
  model::VariablePtr getVariable(std::uint16_t objectId) const;

  std::uint16_t alignment() const { return _alignment; }
  std::uint32_t getProgramId() const { return _programId; }

  void setStateSession(const boost::shared_ptr<StateSession>& stateSession) { _stateSession = stateSession; }
  const boost::shared_ptr<StateSession>& stateSession() const { return _stateSession; }

private:
  explicit RemoteSession(std::uint16_t alignment);

  std::uint16_t _alignment;
  std::uint32_t _programId;
  // Wider than an id so that the end of the id range is seen instead of wrapping onto ids in use.
  std::uint32_t _nextObjectId = FirstObjectId;
  std::map<model::VariablePtr, std::uint16_t> _objectIds;
  std::map<std::uint16_t, model::VariablePtr> _variables;
  boost::shared_ptr<StateSession> _stateSession;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
