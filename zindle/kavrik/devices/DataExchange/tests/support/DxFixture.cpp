#include "DxFixture.h"

#include <dirent.h>

#include <chrono>
#include <map>
#include <random>

#include <QCoreApplication>
#include <QTcpServer>
#include <QUdpSocket>

namespace dxtest {

namespace {

/// The threads of this process now.
int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) {
      count += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(tasks);
  }
  return count;
}

/// The devices' worker objects and queued handlers need an application object.
///
/// The program ends only once the threads its tests started have ended. A Qt thread frees its own
/// data in its last step, after QThread::wait() has returned to the code that destroys it, so a
/// program that ended at once could be checked for leaks (an AddressSanitizer build does so at
/// exit) while that data is still on its way out.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "dev_dataexchange_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
    _threadsAtStart = threadCount();
  }
  void TearDown() override {
    // A thread that never ends is not waited for longer: its memory is still in use, not leaked.
    waitFor([this] { return threadCount() <= _threadsAtStart; }, 10000);
  }

private:
  int _threadsAtStart = 0;
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

devicetest::DevicePlugin& library(const std::string& name) {
  // Never destroyed: the libraries' interface objects are statics that end before this would.
  static auto* const libraries = new std::map<std::string, std::unique_ptr<devicetest::DevicePlugin>>();
  auto& entry = (*libraries)[name];
  if (!entry) {
    entry.reset(new devicetest::DevicePlugin(name));
  }
  return *entry;
}

} // namespace

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void processEventsFor(int milliseconds) {
  waitFor([] { return false; }, milliseconds);
}

namespace {

/// A port that can be bound now, drawn from below the kernel's range of ephemeral ports: a port
/// the kernel handed out and took back is soon handed to another process's socket, which made a
/// test that binds it a moment later fail now and then on a busy machine.
int freePort(bool (*isFree)(int)) {
  static std::mt19937 random(static_cast<unsigned>(QCoreApplication::applicationPid()) ^
                             static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int> range(20000, 31999);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const int port = range(random);
    if (isFree(port)) {
      return port;
    }
  }
  return 0;
}

} // namespace

int freeTcpPort() { return freePort(&tcpPortFree); }

int freeUdpPort() { return freePort(&udpPortFree); }

bool tcpPortFree(int port) {
  QTcpServer server;
  return server.listen(QHostAddress::Any, static_cast<quint16>(port));
}

bool udpPortFree(int port) {
  QUdpSocket socket;
  return socket.bind(QHostAddress(QHostAddress::Any), static_cast<quint16>(port));
}

Peer::Peer(const QStringList& arguments) {
  _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  _process.start(TYK_DATAEXCHANGE_PYTHON, QStringList({QString(TYK_DATAEXCHANGE_PEER)}) + arguments);
  _process.waitForStarted(5000);
}

Peer::~Peer() {
  if (_process.state() != QProcess::NotRunning) {
    _process.write("QUIT\n");
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }
}

void Peer::command(const QString& line) {
  _process.write((line + "\n").toUtf8());
  _process.waitForBytesWritten(1000);
}

void Peer::readAvailable() {
  while (_process.canReadLine()) {
    const QString line = QString::fromUtf8(_process.readLine()).trimmed();
    _unread << line;
    _all << line;
  }
}

QString Peer::waitForLine(const QString& prefix, int milliseconds) {
  QString found;
  waitFor(
      [&] {
        readAvailable();
        for (int i = 0; i < _unread.size(); ++i) {
          if (_unread[i].startsWith(prefix)) {
            found = _unread[i].mid(prefix.size()).trimmed();
            if (found.isNull()) {
              found = QString("");
            }
            _unread.removeAt(i);
            return true;
          }
        }
        return _process.state() == QProcess::NotRunning && !_process.canReadLine();
      },
      milliseconds);
  return found;
}

QStringList Peer::linesStartingWith(const QString& prefix) {
  readAvailable();
  QStringList out;
  for (const QString& line : _unread) {
    if (line.startsWith(prefix)) {
      out << line.mid(prefix.size()).trimmed();
    }
  }
  return out;
}

QStringList Peer::takeLines(const QString& prefix) {
  readAvailable();
  QStringList out;
  QStringList rest;
  for (const QString& line : _unread) {
    if (line.startsWith(prefix)) {
      out << line.mid(prefix.size()).trimmed();
    } else {
      rest << line;
    }
  }
  _unread = rest;
  return out;
}

int Peer::port() { return waitForLine("PORT").toInt(); }

ExecutionThread::ExecutionThread()
    : _thread([this] {
        std::unique_lock<std::mutex> lock(_lock);
        for (;;) {
          _wake.wait(lock, [this] { return _quit || !_tasks.empty(); });
          if (_tasks.empty()) {
            return;
          }
          std::function<void()> task = _tasks.front();
          lock.unlock();
          task();
          lock.lock();
          _tasks.pop_front();
          _wake.notify_all();
        }
      }) {}

ExecutionThread::~ExecutionThread() {
  {
    std::lock_guard<std::mutex> lock(_lock);
    _quit = true;
  }
  _wake.notify_all();
  _thread.join();
}

void ExecutionThread::run(const std::function<void()>& task) {
  {
    std::lock_guard<std::mutex> lock(_lock);
    _tasks.push_back(task);
  }
  _wake.notify_all();
  waitFor(
      [this] {
        std::lock_guard<std::mutex> lock(_lock);
        return _tasks.empty();
      },
      60000);
}

void DeviceFixture::load(const std::string& libraryName, const std::string& typeId) {
  device = library(libraryName).load(typeId, delegate);
  ASSERT_TRUE(device) << typeId;
}

void DeviceFixture::TearDown() {
  device.reset();
  QCoreApplication::processEvents();
}

void DeviceFixture::step(const std::function<void()>& blocks) {
  execution.run([&] {
    device->read();
    if (blocks) {
      blocks();
    }
    device->write();
  });
}

std::vector<Variant> DeviceFixture::messages(int role) {
  for (auto& notice : host.takeNotices()) {
    kept.push_back(notice);
  }
  std::vector<Variant> out;
  std::vector<HostStub::Notice> rest;
  for (auto& notice : kept) {
    if (notice.kind == HostStub::Notice::Post && notice.role == role) {
      out.push_back(notice.value);
    } else {
      rest.push_back(notice);
    }
  }
  kept.swap(rest);
  return out;
}

std::vector<HostStub::Notice> DeviceFixture::notices() {
  for (auto& notice : host.takeNotices()) {
    kept.push_back(notice);
  }
  std::vector<HostStub::Notice> out;
  out.swap(kept);
  return out;
}

Variant DeviceFixture::exec(int role, const Variant& argument) {
  return device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)), argument);
}

} // namespace dxtest
