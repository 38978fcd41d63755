/*
 * Runs a child program with its standard input and output on two pipes and exchanges text lines
 * with it. A command is written whole, then readLine collects output in buffered_ until a full
 * line is there, iterating the caller's server between polls so that the peer can be answered from
 * the same thread. Bytes beyond the returned line stay in buffered_ for the next call.
 */
#include "PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace tyk::opcua::test {

PeerProcess::PeerProcess(const std::vector<std::string>& argv) { start(argv); }

void PeerProcess::start(const std::vector<std::string>& argv) {
  int toChild[2], fromChild[2];
  // Close-on-exec keeps the peer from holding the parent's pipe ends, or it would never see its
  // input end; the copies made by dup2 do not carry the flag.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
    problem_ = "no pipes";
    return;
  }
  std::vector<char*> args;
  for (const auto& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(toChild[0]);
  // While the parent kept this end open, a read of out_ could not report the peer's exit.
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  if (pid_ < 0)
    problem_ = "cannot start " + argv.at(0);
}

PeerProcess::~PeerProcess() {
  if (in_ >= 0)
    close(in_);
  if (pid_ > 0) {
    // The peer ends when its input closes; a stuck one is ended after a while.
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      // 100 rounds of 50 ms, so about five seconds before the kill.
      poll(nullptr, 0, 50);
    }
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (out_ >= 0)
    close(out_);
}

std::string PeerProcess::command(const std::string& line, Server* server, int timeoutMs) {
  if (!problem_.empty())
    return std::string();
  std::string text = line + "\n";
  if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    return std::string();
  return readLine(server, timeoutMs);
}

std::string PeerProcess::readLine(Server* server, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto end = buffered_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      // Other output is dropped, and the loop looks for further buffered lines before it checks
      // the deadline.
      if (line.rfind("{", 0) == 0)
        return line;
      continue;
    }
    if (std::chrono::steady_clock::now() > deadline)
      return std::string();
    pollfd fd{out_, POLLIN, 0};
    // With a server to serve, its iteration does the waiting.
    if (server)
      server->iterate(true);
    if (poll(&fd, 1, server ? 0 : 50) > 0) {
      char chunk[4096];
      ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0)
        return std::string();
      buffered_.append(chunk, static_cast<size_t>(n));
    }
  }
}

std::string jsonField(const std::string& json, const std::string& key) {
  std::string pattern = "\"" + key + "\":";
  auto at = json.find(pattern);
  if (at == std::string::npos)
    return std::string();
  at += pattern.size();
  if (at < json.size() && json[at] == '"') {
    std::string value;
    for (size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // value.
      if (json[i] == '\\' && i + 1 < json.size())
        ++i;
      value += json[i];
    }
    return value;
  }
  auto end = json.find_first_of(",}]", at);
  return json.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace tyk::opcua::test
