#pragma once

#include <string>
#include <sys/types.h>

#include "tyk/opcua/Server.h"

namespace tyk::opcua::test {

// The Node driver around node-opcua-client (client/driver.js): one process, one command line in,
// one JSON line out. While a command runs the caller's server is iterated, since the server
// serves in the thread that calls it.
class NodeDriver {
 public:
  NodeDriver();
  ~NodeDriver();
  NodeDriver(const NodeDriver&) = delete;
  NodeDriver& operator=(const NodeDriver&) = delete;

  // Empty when the driver runs; else what is missing.
  const std::string& problem() const { return problem_; }

  // The reply line, or an empty string when none came within the timeout.
  std::string command(const std::string& line, Server* server, int timeoutMs = 60000);

 private:
  std::string readLine(Server* server, int timeoutMs);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
  std::string problem_;
};

// The text of a JSON field in a reply line: a string's content, or a number or literal as written.
std::string jsonField(const std::string& json, const std::string& key);

}  // namespace tyk::opcua::test
