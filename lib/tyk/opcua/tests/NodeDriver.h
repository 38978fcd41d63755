#pragma once

#include "PeerProcess.h"

namespace tyk::opcua::test {

// The Node driver around node-opcua-client (client/driver.js), started with its certificate
// folder in the build tree.
class NodeDriver : public PeerProcess {
 public:
  NodeDriver();
};

}  // namespace tyk::opcua::test
