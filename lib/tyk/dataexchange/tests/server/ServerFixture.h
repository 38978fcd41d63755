#ifndef TYK_DATAEXCHANGE_TESTS_SERVER_SERVERFIXTURE_H
#define TYK_DATAEXCHANGE_TESTS_SERVER_SERVERFIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "../TestSupport.h"
#include "tyk/dataexchange/server/Server.h"

/// A listening server on a port of the system's choice whose signals are
/// written to a log: "connected", "disconnected", "connected4 <ipv4>",
/// "serverError", "clientError <code> <text>", "data <name> <type> <text>",
/// "closed", "listening".
class ServerFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  /// Fills the server's table before it listens. The table tells its changes
  /// to the listening object in turn with the request to listen, so once
  /// listening every client receives the filled table and no older one.
  virtual void fillTable() {}

  /// A raw peer connected to the server and past the configuration message.
  std::unique_ptr<RawPeer> connectPeer();
  /// Registers the channel and waits for the server's answer with its value.
  void registerChannel(RawPeer& peer, const QString& name);
  /// The value text of a data message read by a peer ("" when none came).
  QString readValue(RawPeer& peer, int timeoutMs = testTimeoutMs);

  std::unique_ptr<tyk::dataexchange::server::Server> server;
  EventLog log;
  quint16 port = 0;
};

/// Runs the call on another thread and ends the process when it does not
/// return within the test time limit, so a hang shows as a failure at once.
void runBounded(const std::function<void()>& call, const char* what, int timeoutMs = testTimeoutMs);
/// The same for a call that must run on the calling thread (one that deletes
/// the thread's own objects): a watchdog thread ends the process instead.
void runBoundedHere(const std::function<void()>& call, const char* what, int timeoutMs = testTimeoutMs);

#endif
