#pragma once

#include "tyk/opcua/ServerConfig.h"

namespace tyk::opcua::test {

// Limits under which one client may hold every session, for the tests of the limits of all.
inline Limits oneClientMayTakeAll() {
  Limits limits;
  limits.maxSessionsPerConnection = limits.maxSessions;
  limits.maxSessionsPerClient = limits.maxSessions;
  return limits;
}

} // namespace tyk::opcua::test
