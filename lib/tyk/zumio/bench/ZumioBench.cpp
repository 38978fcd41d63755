// The I/O box driver's exchange over a pseudo-terminal pair whose master side a responder thread
// serves as a box would (set-up answer, one reply line per command):
//
//   DriverRound      the time the driver's polling loop takes for one round of its eight commands
//                    (goal: at most 2 × PingPongRound);
//   PingPongRound    the reference: the same eight command lines written on the serial line and
//                    each reply read up to its CR, with no driver in between (0.35 ms on the
//                    reference machine).
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "tyk/zumio/SerialPort.h"
#include "tyk/zumio/Zumio.h"

namespace {

const char* const Commands[8] = {"DEW1.2",      "DEW1.4",      "DEW1.6", "DEW1.8",
                                 "MAW1.2=0000", "MAW1.4=0000", "DEW1.0", "MAW1.0=0000"};

/// A pseudo-terminal pair and a thread answering on its master side.
class Responder {
public:
  Responder() {
    char name[128] = {};
    ::openpty(&_master, &_slave, name, nullptr, nullptr);
    _path = name;
    _thread = std::thread([this] { serve(); });
  }
  ~Responder() {
    _quit = true;
    _thread.join();
    ::close(_master);
    ::close(_slave);
  }
  const std::string& path() const { return _path; }
  /// Waits until `count` more commands were answered.
  void waitForAnswers(long count) {
    std::unique_lock<std::mutex> lock(_mutex);
    const long until = _answered + count;
    _changed.wait(lock, [&] { return _answered >= until; });
  }

private:
  void serve() {
    std::string pending;
    char buffer[256];
    while (!_quit) {
      pollfd fd{_master, POLLIN, 0};
      if (::poll(&fd, 1, 20) <= 0) {
        continue;
      }
      const ssize_t n = ::read(_master, buffer, sizeof(buffer));
      if (n <= 0) {
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
      const std::string request = std::string(tyk::zumio::SetupRequest) + std::string("\r\n\0", 3);
      if (pending.compare(0, request.size(), request) == 0) {
        pending.erase(0, request.size());
        ::write(_master, tyk::zumio::SetupAnswer, std::strlen(tyk::zumio::SetupAnswer));
      }
      std::size_t end;
      while ((end = pending.find('\r')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        const std::string reply =
            line.compare(0, 3, "DEW") == 0 ? "E" + line.substr(1) + "=1A2B\r" : "AW1.0\r";
        ::write(_master, reply.data(), reply.size());
        std::lock_guard<std::mutex> lock(_mutex);
        ++_answered;
        _changed.notify_all();
      }
    }
  }

  int _master = -1;
  int _slave = -1;
  std::string _path;
  std::atomic<bool> _quit{false};
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _changed;
  long _answered = 0;
};

void DriverRound(benchmark::State& state) {
  Responder responder;
  tyk::zumio::Zumio box;
  if (!box.open(responder.path(), 200)) {
    state.SkipWithError(box.lastError().c_str());
    return;
  }
  responder.waitForAnswers(8);
  for (auto _ : state) {
    responder.waitForAnswers(8);
  }
  box.close();
}

void PingPongRound(benchmark::State& state) {
  Responder responder;
  tyk::serialport::SerialPort port;
  port.open(responder.path(), 115200, 200);
  char byte = 0;
  for (auto _ : state) {
    for (const char* command : Commands) {
      port.write(command, static_cast<unsigned int>(std::strlen(command)));
      port.write("\r", 1);
      do {
        if (port.read(&byte, 1) != 1) {
          state.SkipWithError("no reply");
          return;
        }
      } while (byte != '\r');
    }
  }
}

BENCHMARK(DriverRound)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PingPongRound)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
