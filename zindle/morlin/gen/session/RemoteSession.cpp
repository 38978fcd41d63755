/*
 * Hands out the 16-bit object ids through which values are reached from outside, and keeps the
 * pairing of variables and ids in both directions. Reserving and registering are separate steps:
 * getNextObjectId reserves a range for a width, and addVariable records the id under which a
 * variable is found.
 */
#include "morlin/gen/session/RemoteSession.h"

#include <random>
#include <string>

#include "morlin/model/Variable.h"
#include "tessil/Exception.h"

namespace morlin {
namespace gen {
namespace session {

namespace {

// Drawn at random for each session, not derived from the program's content.
std::uint32_t drawProgramId() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  std::mt19937 engine(seed);
  return static_cast<std::uint32_t>(engine());
}

} // namespace

RemoteSessionPtr RemoteSession::create(std::uint16_t alignment) {
  if (alignment == 0) {
    throw util::Exception("Invalid object id alignment 0! An object id must stand for at least one byte.");
  }
  return RemoteSessionPtr(new RemoteSession(alignment));
}

RemoteSession::RemoteSession(std::uint16_t alignment) : _alignment(alignment), _programId(drawProgramId()) {}

std::uint16_t RemoteSession::getNextObjectId(std::uint16_t width) {
  if (width == 0) {
    throw util::Exception(
        "Invalid data type width! Please check that all data type widths in config/types.xml "
        "are set up correctly!");
  }
  // Rounds up to whole units: a width of 5 at alignment 4 gives (5 + 4 - 1) / 4 = 2 ids. The sum
  // is taken in 32 bits so that large widths do not wrap.
  const std::uint32_t units = (std::uint32_t(width) + _alignment - 1) / _alignment;
  // Tests the last id of the range, so a range ending exactly at 65535 still fits. The counter
  // moves only after this check, so a failed request uses up no ids.
  if (_nextObjectId + units - 1 > 0xFFFFu) {
    throw util::Exception("Out of object ids! A value of " + std::to_string(width) +
                          " bytes does not fit below object id 65536; the program has too many values "
                          "to reach from outside.");
  }
  const std::uint16_t result = static_cast<std::uint16_t>(_nextObjectId);
  _nextObjectId += units;
  return result;
}

void RemoteSession::addVariable(const model::VariablePtr& variable, std::uint16_t objectId) {
  // Both maps are written together to serve the two lookups below; a key already present in either
  // map takes the new partner.
  _objectIds[variable] = objectId;
  _variables[objectId] = variable;
}

std::uint16_t RemoteSession::getObjectId(const model::VariablePtr& variable) const {
  const auto it = _objectIds.find(variable);
  // Unknown variables give 0 instead of an exception, so callers that must tell the cases apart
  // cannot rely on an error.
  return it == _objectIds.end() ? 0 : it->second;
}

model::VariablePtr RemoteSession::getVariable(std::uint16_t objectId) const {
  const auto it = _variables.find(objectId);
  return it == _variables.end() ? model::VariablePtr() : it->second;
}

} // namespace session
} // namespace gen
} // namespace morlin
