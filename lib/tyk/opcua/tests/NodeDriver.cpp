/*
 * Starts the Node driver once its client package is found on disk and waits for its ready line,
 * leaving the reason for a failure in problem_.
 */
#include "NodeDriver.h"

#include <sys/stat.h>

#include <cstdlib>

namespace tyk::opcua::test {

NodeDriver::NodeDriver(const std::string& name) {
  std::string folder = TYK_OPCUA_CLIENT_DIR;
  struct stat info;
  if (stat((folder + "/node_modules/node-opcua-client/package.json").c_str(), &info) != 0) {
    problem_ = "node-opcua-client is not installed in " + folder + ": run scripts/install-deps.sh";
    return;
  }
  // Set before the fork in start(), since the child inherits the environment.
  setenv("OPCUA_PKI_DIR", (std::string(TYK_OPCUA_PKI_DIR) + "/" + name).c_str(), 1);
  start({"node", folder + "/driver.js"});
  if (!problem_.empty())
    return;
  std::string ready = readLine(nullptr, 60000);
  if (jsonField(ready, "ready") != "true")
    problem_ = "the Node driver did not start: " + ready;
}

} // namespace tyk::opcua::test
