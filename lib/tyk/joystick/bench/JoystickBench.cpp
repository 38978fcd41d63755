// Draining pending events from a FIFO standing in for a joystick device file, beside the plain
// reads of the same events one at a time and 64 at a time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/Io.h"
#include "tyk/joystick/Joystick.h"

namespace {

using tyk::joystick::Joystick;

/// A folder with the FIFO "js0", a writer end and the events to write.
class Fifo {
public:
  Fifo() {
    char pattern[] = "/tmp/tyk_joystick_bench_XXXXXX";
    folder = ::mkdtemp(pattern);
    path = folder + "/js0";
    ::mkfifo(path.c_str(), 0600);
    // A reader of our own lets the writer open before the joystick does.
    _keeper = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    ::fcntl(writer, F_SETPIPE_SZ, 1 << 20);
  }
  ~Fifo() {
    ::close(writer);
    ::close(_keeper);
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
  }
  std::vector<unsigned char> events(int count) const {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 8, 0);
    for (int i = 0; i < count; ++i) {
      const std::int16_t value = static_cast<std::int16_t>(i * 31);
      std::memcpy(&bytes[i * 8 + 4], &value, 2);
      bytes[i * 8 + 6] = tyk::joystick::EventAxis;
      bytes[i * 8 + 7] = static_cast<unsigned char>(i % 8);
    }
    return bytes;
  }
  void write(const std::vector<unsigned char>& bytes) {
    if (::write(writer, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::abort();
    }
  }
  void drainKeeper() {
    unsigned char buffer[4096];
    while (::read(_keeper, buffer, sizeof buffer) > 0) {
    }
  }

  std::string folder;
  std::string path;
  int writer = -1;

private:
  int _keeper = -1;
};

void GetState(benchmark::State& state) {
  Fifo fifo;
  const auto before = tyk::joystick::Io::install(std::make_shared<tyk::joystick::LinuxIo>(fifo.folder));
  {
    Joystick joystick;
    joystick.selectDevice(0);
    const std::vector<unsigned char> events = fifo.events(static_cast<int>(state.range(0)));
    Joystick::State out;
    for (auto _ : state) {
      state.PauseTiming();
      fifo.write(events);
      state.ResumeTiming();
      joystick.getState(out);
      benchmark::DoNotOptimize(out.axes[0]);
    }
    joystick.selectDevice(-1);
  }
  tyk::joystick::Io::install(before);
}
BENCHMARK(GetState)->Arg(10)->Arg(1000);

/// The reference: the same events read from the FIFO with one read per `perRead` events.
void PlainReads(benchmark::State& state) {
  Fifo fifo;
  const int reader = ::open(fifo.path.c_str(), O_RDONLY | O_NONBLOCK);
  const std::vector<unsigned char> events = fifo.events(static_cast<int>(state.range(0)));
  const std::size_t chunk = static_cast<std::size_t>(state.range(1)) * 8;
  std::vector<unsigned char> buffer(chunk);
  for (auto _ : state) {
    state.PauseTiming();
    fifo.write(events);
    state.ResumeTiming();
    while (::read(reader, buffer.data(), chunk) > 0) {
      benchmark::DoNotOptimize(buffer[0]);
    }
  }
  ::close(reader);
}
BENCHMARK(PlainReads)->Args({10, 1})->Args({1000, 1})->Args({10, 64})->Args({1000, 64});

} // namespace
