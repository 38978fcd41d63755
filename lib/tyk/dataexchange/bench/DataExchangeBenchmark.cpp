// Figures of the data exchange library over loopback, each beside a plain
// socket reference measured in alternating batches, so both see the same load.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>

#include "PlainSockets.h"
#include "tyk/dataexchange/client/Client.h"
#include "tyk/dataexchange/server/Server.h"
#include "tyk/dataexchange/udp/Com.h"

using namespace tyk::dataexchange;
using tyk::core::variant::Variant;
using Clock = std::chrono::steady_clock;

namespace {

// Samples taken on one side before the other has its turn: 5000 rounds make 50 batches of each.
const int batch = 100;
// Both ends read and write exactly this many bytes, so messages stay apart in the TCP stream
// without a header.
const std::size_t messageSize = 18;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Picks the nearest rank from a sorted copy, leaving the caller's samples in order. With 5 values,
// p = 0.5 gives index 2 (0.5 * 4 + 0.5 = 2.5, cut to 2) and p = 0.99 gives index 4.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
  return v[i];
}

/// Spins until the value reaches the target; false after the time limit.
template <class T> bool spinUntil(const std::atomic<T>& value, T target, int timeoutMs = 5000) {
  // Busy waiting keeps this thread's wake-up delay out of the measured times, at the price of a
  // busy core.
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // The acquire load pairs with the release stores in the receiving threads. The test is for
  // equality, so callers wait for the newest value sent, which nothing can overtake.
  while (value.load(std::memory_order_acquire) != target) {
    if (Clock::now() > end) {
      return false;
    }
  }
  return true;
}

// The first number in the file is the one-minute average; the result stays 0 if the file cannot be
// read.
double loadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

void machineCounters(benchmark::State& state) {
  state.counters["nproc"] = static_cast<double>(std::thread::hardware_concurrency());
  state.counters["loadavg_1min"] = loadAverage();
}

// Creates the application object once and keeps it until the process ends. The arguments are
// static because QCoreApplication refers to them for as long as it exists.
void ensureApp() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "tyk_dataexchange_bench";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
  }
}

/// Two plain TCP peers A and B joined by a relay: one thread per direction
/// copies 18-byte messages. B either echoes them or only counts them.
class Relay {
public:
  explicit Relay(bool echo) {
    std::uint16_t port = 0;
    const int listener = tcpListen(&port);
    // The kernel completes a connection from the listen backlog, so one thread can connect first
    // and accept afterwards. A is accepted before B connects, which makes sure that _relayA is A's
    // peer.
    a = tcpConnect(port);
    _relayA = tcpAccept(listener);
    _b = tcpConnect(port);
    _relayB = tcpAccept(listener);
    closeSocket(listener);
    _threads.emplace_back([this]() { copy(_relayA, _relayB); });
    _threads.emplace_back([this]() { copy(_relayB, _relayA); });
    _threads.emplace_back([this, echo]() {
      char m[messageSize];
      while (readAll(_b, m, sizeof m)) {
        // Counted before the echo, so the count covers what arrived even if the answer cannot be
        // written.
        received.fetch_add(1, std::memory_order_release);
        if (echo && !writeAll(_b, m, sizeof m)) {
          break;
        }
      }
    });
  }
  ~Relay() {
    // Closing the sockets ends the blocking reads, and with them the thread loops. Joining first
    // would wait forever.
    for (int fd : {a, _b, _relayA, _relayB}) {
      closeSocket(fd);
    }
    for (std::thread& t : _threads) {
      t.join();
    }
  }
  int a;
  std::atomic<std::uint64_t> received{0};

private:
  // Passes on whole messages and returns once either side fails or is shut down.
  static void copy(int from, int to) {
    char m[messageSize];
    while (readAll(from, m, sizeof m) && writeAll(to, m, sizeof m)) {
    }
  }
  int _b, _relayA, _relayB;
  std::vector<std::thread> _threads;
};

/// A direct ping-pong between two plain TCP peers.
class PingPong {
public:
  PingPong() {
    std::uint16_t port = 0;
    const int listener = tcpListen(&port);
    a = tcpConnect(port);
    _b = tcpAccept(listener);
    closeSocket(listener);
    // Answers in one hop each way, where the relay needs two, so the difference shows the cost of
    // the middle station.
    _echo = std::thread([this]() {
      char m[messageSize];
      while (readAll(_b, m, sizeof m) && writeAll(_b, m, sizeof m)) {
      }
    });
  }
  ~PingPong() {
    // Both ends are closed before the join, as the echo thread otherwise stays blocked in its
    // read.
    closeSocket(a);
    closeSocket(_b);
    _echo.join();
  }
  int a;

private:
  int _b;
  std::thread _echo;
};

/// A server with the channels "ping" and "pong" and two clients: A hears
/// "pong", B hears "ping" and, while echo is set, answers each ping with a pong.
class Exchange {
public:
  Exchange() {
    ensureApp();
    server.configuration()->addItem("ping", U32);
    server.configuration()->addItem("pong", U32);
    server.listen(0, true);
    // The port is read back after listen(), since port 0 leaves the choice to the system.
    const QString address = QString("127.0.0.1:%1").arg(server.serverPort());
    // The handler runs in B's own thread, where sendDataDirect() writes to the socket without
    // posting an event first.
    QObject::connect(
        &b, &client::Client::dataReceived, &b,
        [this](const QString& name, DataType, const Variant& value) {
          if (name == "ping") {
            pings.fetch_add(1, std::memory_order_release);
            if (echo) {
              b.sendDataDirect("pong", value);
            }
          }
        },
        Qt::DirectConnection);
    QObject::connect(
        &a, &client::Client::dataReceived, &a,
        [this](const QString& name, DataType, const Variant& value) {
          if (name == "pong") {
            pong.store(value.toUInt32(), std::memory_order_release);
          }
        },
        Qt::DirectConnection);
    for (client::Client* c : {&a, &b}) {
      c->setAddress(address);
      c->connectToServer();
    }
    a.registerChannel("pong");
    b.registerChannel("ping");
    // Ready once a first round trip has gone through.
    for (int attempt = 0; attempt < 200; ++attempt) {
      // Pings sent before both registrations have taken effect get no answer, so a new value is
      // tried up to 200 times with 50 ms for each, at most about 10 s.
      a.sendDataDirect("ping", Variant::fromUInt(++_next));
      if (spinUntil(pong, _next, 50)) {
        break;
      }
    }
  }
  // Only one value is under way at a time and each is new, so the equal number on "pong" must be
  // the answer to this ping. Returns false after the default limit of 5 s.
  bool roundTrip() {
    a.sendDataDirect("ping", Variant::fromUInt(++_next));
    return spinUntil(pong, _next);
  }
  std::uint32_t nextValue() { return ++_next; }

  server::Server server;
  client::Client a;
  client::Client b;
  // Written by the benchmark thread and read in B's thread, hence atomic.
  std::atomic<bool> echo{true};
  std::atomic<std::uint32_t> pong{0};
  std::atomic<std::uint64_t> pings{0};

private:
  // Starts above zero, so the first value sent is 1001 and the initial 0 in pong cannot pass for
  // an answer.
  std::uint32_t _next = 1000;
};

// Takes 100 samples through the library, 100 through the relay and 100 over the direct pair, 50
// times over, so that a change in machine load touches all three series.
void BM_RoundTrip(benchmark::State& state) {
  const int rounds = 5000;
  std::vector<double> ours, relay, direct;
  for (auto _ : state) {
    Exchange exchange;
    Relay plain(true);
    PingPong pingPong;
    char m[messageSize] = {};
    for (int done = 0; done < rounds; done += batch) {
      for (int i = 0; i < batch; ++i) {
        const Clock::time_point t0 = Clock::now();
        if (!exchange.roundTrip()) {
          // Leaves before the counters are computed from an incomplete series; the return also
          // destroys the peers and so ends their threads.
          state.SkipWithError("a round trip did not come back within 5 s");
          return;
        }
        ours.push_back(microseconds(Clock::now() - t0));
      }
      for (int i = 0; i < batch; ++i) {
        const Clock::time_point t0 = Clock::now();
        writeAll(plain.a, m, sizeof m);
        readAll(plain.a, m, sizeof m);
        relay.push_back(microseconds(Clock::now() - t0));
      }
      for (int i = 0; i < batch; ++i) {
        const Clock::time_point t0 = Clock::now();
        writeAll(pingPong.a, m, sizeof m);
        readAll(pingPong.a, m, sizeof m);
        direct.push_back(microseconds(Clock::now() - t0));
      }
    }
  }
  state.counters["median_us"] = percentile(ours, 0.5);
  state.counters["p99_us"] = percentile(ours, 0.99);
  state.counters["relay_median_us"] = percentile(relay, 0.5);
  state.counters["relay_p99_us"] = percentile(relay, 0.99);
  // Above 1 the library is slower than the relay: medians of 60 and 40 microseconds give 1.5.
  state.counters["ratio_to_relay"] = percentile(ours, 0.5) / percentile(relay, 0.5);
  state.counters["direct_pingpong_median_us"] = percentile(direct, 0.5);
  machineCounters(state);
}
// One iteration is enough, as the repetitions are inside the body. The framework's own time
// includes the set-up, so the counters are the figures to read.
BENCHMARK(BM_RoundTrip)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StreamDirect(benchmark::State& state) {
  const int total = 100000;
  const int rounds = 10;
  const int perRound = total / rounds;
  double oursSeconds = 0;
  double relaySeconds = 0;
  for (auto _ : state) {
    Exchange exchange;
    // Switched off only after construction, because the first round trip in the constructor needs
    // the echo. From here on no pongs add to the load.
    exchange.echo = false;
    Relay plain(false);
    char m[messageSize] = {};
    for (int r = 0; r < rounds; ++r) {
      // The set-up may have counted pings already, so the target is relative to the present count.
      const std::uint64_t seen = exchange.pings;
      Clock::time_point t0 = Clock::now();
      for (int i = 0; i < perRound; ++i) {
        exchange.a.sendDataDirect("ping", Variant::fromUInt(exchange.nextValue()));
      }
      if (!spinUntil(exchange.pings, seen + perRound, 30000)) {
        state.SkipWithError("not every streamed value arrived within 30 s");
        return;
      }
      // The time runs from the first send to the arrival of the last value, not just until the
      // sender has finished.
      oursSeconds += std::chrono::duration<double>(Clock::now() - t0).count();

      const std::uint64_t relayed = plain.received;
      t0 = Clock::now();
      for (int i = 0; i < perRound; ++i) {
        writeAll(plain.a, m, sizeof m);
      }
      spinUntil(plain.received, relayed + perRound, 30000);
      relaySeconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
  }
  // The seconds are summed over 10 rounds of 10000 messages, which matches total as long as the
  // body runs once. A sum of 0.5 s would give 200000 per second.
  state.counters["messages_per_s"] = total / oursSeconds;
  state.counters["relay_one_way_messages_per_s"] = total / relaySeconds;
  machineCounters(state);
}
BENCHMARK(BM_StreamDirect)->Iterations(1)->Unit(benchmark::kMillisecond);

/// CPU time of the first thread of this process whose name starts with the prefix.
double threadCpuSeconds(const std::string& prefix) {
  DIR* dir = opendir("/proc/self/task");
  double seconds = 0;
  for (dirent* e; dir && (e = readdir(dir));) {
    // Skips the entries "." and ".."; the others are thread ids.
    if (e->d_name[0] == '.') {
      continue;
    }
    const std::string base = std::string("/proc/self/task/") + e->d_name;
    std::string name;
    std::getline(std::ifstream(base + "/comm"), name);
    if (name.compare(0, prefix.size(), prefix) != 0) {
      continue;
    }
    std::string stat;
    std::getline(std::ifstream(base + "/stat"), stat);
    // Fields after the command's closing parenthesis; utime and stime are 14 and 15.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Counting starts at 3 because the id and the name, fields 1 and 2, are already cut off. The
    // last parenthesis is the one searched for, as the name may contain some itself, and the 2
    // skips it and the space after it.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) {
        utime = std::stoull(field);
      } else if (i == 15) {
        stime = std::stoull(field);
      }
    }
    // The kernel counts in clock ticks: 150 ticks at 100 per second are 1.5 s.
    seconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    break;
  }
  if (dir) {
    closedir(dir);
  }
  return seconds;
}

// Changes 200 channels far more often than the queue is sent and counts what reaches five clients,
// giving the messages per channel, client and sending interval, and the load on the server's
// thread.
void BM_QueuedChannels(benchmark::State& state) {
  const int channels = 200;
  const int clients = 5;
  const int seconds = 3;
  double maxPerTick = 0;
  double serverCpu = 0;
  double ticks = 0;
  for (auto _ : state) {
    ensureApp();
    server::Server server;
    QStringList names;
    for (int c = 0; c < channels; ++c) {
      names << QString("c%1").arg(c);
      server.configuration()->addItem(names.last(), U32);
    }
    server.listen(0, true);
    std::vector<std::unique_ptr<client::Client>> receivers;
    std::vector<std::unique_ptr<std::atomic<int>[]>> counts;
    for (int k = 0; k < clients; ++k) {
      receivers.emplace_back(new client::Client());
      counts.emplace_back(new std::atomic<int>[channels]());
      // The handler keeps this raw pointer. Growth of the vector moves the owning pointers but not
      // the arrays, so it stays valid.
      std::atomic<int>* count = counts.back().get();
      QObject::connect(
          receivers.back().get(), &client::Client::dataReceived, receivers.back().get(),
          [count](const QString& name, DataType, const Variant&) {
            // The channel number follows the letter: "c17" counts at index 17.
            count[name.midRef(1).toInt()].fetch_add(1);
          },
          Qt::DirectConnection);
      receivers.back()->setAddress(QString("127.0.0.1:%1").arg(server.serverPort()));
      for (const QString& name : names) {
        // Registering before connecting works because the client remembers the names and sends
        // them once the configuration has arrived.
        receivers.back()->registerChannel(name);
      }
      receivers.back()->connectToServer();
    }
    const Clock::time_point wait = Clock::now() + std::chrono::seconds(5);
    while (server.numClientsConnected() < clients && Clock::now() < wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Being connected does not mean being registered: registrations follow later. The pause lets
    // them through before the counts are cleared.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& count : counts) {
      for (int c = 0; c < channels; ++c) {
        count[c] = 0;
      }
    }
    // Linux keeps 15 characters of a thread name, which is the length of this prefix. The client
    // threads are named "Client" and do not match.
    const double cpu0 = threadCpuSeconds("tyk::dataexchan");
    const Clock::time_point t0 = Clock::now();
    unsigned int value = 0;
    // With a pause of 10 ms per pass, each channel changes at most about 300 times in the 3 s.
    while (Clock::now() - t0 < std::chrono::seconds(seconds)) {
      ++value;
      for (const QString& name : names) {
        server.sendData(name, Variant::fromUInt(value));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    // CPU seconds per second of wall time, so 0.15 s used in 3 s is 0.05, shown later as 5 percent
    // of a core.
    serverCpu = (threadCpuSeconds("tyk::dataexchan") - cpu0) / wall;
    // Number of sending intervals in the measured time: 3 s at 200 ms make 15.
    ticks = wall * 1000.0 / server.queuedSendingInterval();
    // Gives values still queued at the end time to arrive before the counts are read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (auto& count : counts) {
      for (int c = 0; c < channels; ++c) {
        // The measured span need not start on a tick, so one more sending can fall into it: 16
        // messages over 15 ticks count as 1, not as more than one per tick.
        maxPerTick = std::max(maxPerTick, count[c] / (ticks + 1));
      }
    }
  }
  state.counters["max_msgs_per_channel_client_tick"] = maxPerTick;
  state.counters["ticks"] = ticks;
  state.counters["server_thread_core_percent"] = 100.0 * serverCpu;
  machineCounters(state);
}
BENCHMARK(BM_QueuedChannels)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Counts message-0 notifications of the receiving endpoint.
class ReceivingCom : public udp::Com {
public:
  // Called here because the override and the member below still exist; both are gone by the time
  // the base destructor runs.
  ~ReceivingCom() override { stop(); }
  // Stores the received value itself, which the benchmark compares with the one it sent.
  void message0DataReceived() override { last.store(message0ReceivedData(0), std::memory_order_release); }
  std::atomic<int> last{0};
};

void BM_UdpOnChange(benchmark::State& state) {
  const int rounds = 5000;
  std::vector<double> ours, plain;
  for (auto _ : state) {
    ensureApp();
    ReceivingCom receiver;
    // The receiver must listen before the sender is set up, as its port becomes part of the
    // listener address.
    receiver.listen(0, true);
    udp::Com sender;
    sender.setSendingInterval(0);
    sender.setSendingEnabled(udp::Com::MESSAGE_0, true);
    sender.addListener(("127.0.0.1:" + std::to_string(receiver.serverPort())).c_str());
    sender.listen(0, true);

    std::uint16_t plainPort = 0;
    const int plainIn = udpBind(&plainPort);
    std::uint16_t outPort = 0;
    const int plainOut = udpBind(&outPort);
    std::atomic<int> plainLast{0};
    std::thread plainReader([&]() {
      char d[36];
      int v = 0;
      // A datagram of another size, or an error, ends the loop as well.
      while (recv(plainIn, d, sizeof d, 0) == static_cast<ssize_t>(sizeof d)) {
        // The value lies at offset 4, where the sending side below puts it.
        std::memcpy(&v, d + 4, sizeof v);
        plainLast.store(v, std::memory_order_release);
        if (v < 0) {
          break;
        }
      }
    });
    int value = 0;
    for (int done = 0; done < rounds; done += batch) {
      for (int i = 0; i < batch; ++i) {
        // A new number each time, so the value left from the previous datagram cannot end the wait
        // early.
        ++value;
        const Clock::time_point t0 = Clock::now();
        sender.sendMessage0Data(0, value);
        if (!spinUntil(receiver.last, value)) {
          state.SkipWithError("a datagram did not arrive within 5 s");
          break;
        }
        ours.push_back(microseconds(Clock::now() - t0));
      }
      for (int i = 0; i < batch; ++i) {
        char d[36] = {};
        // Gives rising, distinct numbers: the first batch runs with value 100 and sends 10001 to
        // 10100, the next 20001 to 20100. They stay positive, as a negative value stops the
        // reader.
        const int v = value * batch + i + 1;
        std::memcpy(d + 4, &v, sizeof v);
        const Clock::time_point t0 = Clock::now();
        udpSend(plainOut, d, sizeof d, plainPort);
        spinUntil(plainLast, v);
        plain.push_back(microseconds(Clock::now() - t0));
      }
    }
    // The reader blocks in recv(), so a datagram with -1 tells it to finish. Its socket is closed
    // only after the join, while nobody reads from it any more.
    char stop[36] = {};
    const int end = -1;
    std::memcpy(stop + 4, &end, sizeof end);
    udpSend(plainOut, stop, sizeof stop, plainPort);
    plainReader.join();
    closeSocket(plainIn);
    closeSocket(plainOut);
  }
  state.counters["median_us"] = percentile(ours, 0.5);
  state.counters["p99_us"] = percentile(ours, 0.99);
  state.counters["plain_udp_median_us"] = percentile(plain, 0.5);
  // Compares medians, so a few late datagrams on either side hardly move the result.
  state.counters["ratio_to_plain"] = percentile(ours, 0.5) / percentile(plain, 0.5);
  machineCounters(state);
}
BENCHMARK(BM_UdpOnChange)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
