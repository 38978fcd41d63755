#pragma once

#include "PeerProcess.h"

namespace tyk::opcua::test {

// The Node driver around node-opcua-client (client/driver.js), started with its certificate
// folder in the build tree: one folder per name, so that drivers running at once do not share
// the certificate they create on first use.
class NodeDriver : public PeerProcess {
public:
  explicit NodeDriver(const std::string& name);
};

} // namespace tyk::opcua::test
