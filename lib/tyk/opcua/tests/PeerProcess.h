#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

#include "tyk/opcua/Server.h"

namespace tyk::opcua::test {

// A peer program on pipes: command lines in, JSON lines out. While the test waits for a line the
// caller's server is iterated, since the server serves in the thread that calls it.
class PeerProcess {
public:
  explicit PeerProcess(const std::vector<std::string>& argv);
  virtual ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Empty when the peer runs; else what is missing.
  const std::string& problem() const { return problem_; }
  pid_t pid() const { return pid_; }

  // The reply line, or an empty string when none came within the timeout.
  std::string command(const std::string& line, Server* server, int timeoutMs = 60000);
  // The next JSON line the peer writes.
  std::string readLine(Server* server, int timeoutMs);

protected:
  PeerProcess() = default;
  void start(const std::vector<std::string>& argv);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffered_;
  std::string problem_;
};

// The text of a JSON field in a reply line: a string's content, or a number or literal as written.
std::string jsonField(const std::string& json, const std::string& key);

} // namespace tyk::opcua::test
