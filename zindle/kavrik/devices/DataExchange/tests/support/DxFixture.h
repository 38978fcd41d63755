#ifndef KAVRIK_DEVICES_DATAEXCHANGE_TESTS_DXFIXTURE_H
#define KAVRIK_DEVICES_DATAEXCHANGE_TESTS_DXFIXTURE_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

/// QString in test messages and in the values gtest prints.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

namespace dxtest {

using devicetest::HostStub;
using tyk::core::variant::Variant;

/// Processes the main thread's Qt events until the condition holds, at most 5 s.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);
/// Processes Qt events for the given time (for checks that something does not happen).
void processEventsFor(int milliseconds);

/// A port of 127.0.0.1 that was free a moment ago.
int freeTcpPort();
int freeUdpPort();
/// Whether a TCP or UDP port can be bound on every address now.
bool tcpPortFree(int port);
bool udpPortFree(int port);

/// The data exchange library's Python peer in one of its command-driven modes, as a child
/// process: commands go to its standard input, its report lines are read back.
class Peer {
public:
  explicit Peer(const QStringList& arguments);
  ~Peer();
  void command(const QString& line);
  /// Reads lines until one starts with the prefix and returns its remainder; a null text after
  /// the time or when the peer ended.
  QString waitForLine(const QString& prefix, int milliseconds = 5000);
  /// The lines read so far that start with the prefix, remainders only; they stay unread.
  QStringList linesStartingWith(const QString& prefix);
  /// Takes the lines read so far that start with the prefix.
  QStringList takeLines(const QString& prefix);
  /// The printed port of a server or UDP mode.
  int port();
  QString output() const { return _all.join("\n"); }

private:
  void readAvailable();

  QProcess _process;
  QStringList _unread;
  QStringList _all;
};

/// A thread that plays the run's execution thread: runs each task given to `run` while the
/// main thread goes on processing Qt events.
class ExecutionThread {
public:
  ExecutionThread();
  ~ExecutionThread();
  void run(const std::function<void()>& task);
  std::thread::id id() const { return _thread.get_id(); }

private:
  std::mutex _lock;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _tasks;
  bool _busy = false;
  bool _quit = false;
  std::thread _thread;
};

/// A device of one of the data exchange plug-ins on a host stub.
class DeviceFixture : public ::testing::Test {
protected:
  /// `library` as "dev_dataexchange_server_sim", `typeId` as "TYK GmbH Data Exchange Server".
  void load(const std::string& library, const std::string& typeId);
  void TearDown() override;

  /// read, the test's blocks, write on the execution thread.
  void step(const std::function<void()>& blocks = {});
  void onExecutionThread(const std::function<void()>& task) { execution.run(task); }
  /// The posts with this role since the last call; others are kept.
  std::vector<Variant> messages(int role);
  std::vector<HostStub::Notice> notices();
  int connections() const { return host.connectedCount(); }
  int disconnections() const { return host.disconnectedCount(); }
  Variant exec(int role, const Variant& argument = Variant());

  void setConfig(const std::string& name, const Variant& v) { host.set(HostStub::Config, name, v); }
  void setOutput(const std::string& name, const Variant& v) { host.set(HostStub::Output, name, v); }
  Variant input(const std::string& name) const { return host.get(HostStub::Input, name); }
  Variant state(const std::string& name) const { return host.get(HostStub::State, name); }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  ExecutionThread execution;
  devicetest::DevicePlugin::DevicePtr device;
  std::vector<HostStub::Notice> kept;
};

} // namespace dxtest

#endif
