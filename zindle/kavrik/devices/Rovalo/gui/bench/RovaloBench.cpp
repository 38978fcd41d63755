// The robot's connection control taking a changed address history of 1,000 entries, beside one
// QComboBox::addItems of the same list (the reference it is held to) and the same list added one
// entry at a time; and one refresh of the Base tab with its three followed variables.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QComboBox>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "BaseDialog.h"
#include "DialogTestHost.h"
#include "Rovalo.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/StringList.h"

namespace {

typedef std::chrono::steady_clock Clock;
typedef tyk::core::variant::Variant Variant;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each call makes a new buffer holding just this value, so no two variables or iterations share a
// history.
boost::shared_ptr<plugin::gui::VariableHistoryBuffer> historyOf(const Variant& value) {
  auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
  buffer->insert(value);
  return buffer;
}

void BM_RovaloUpdateHistory1000(benchmark::State& state) {
  devicedialogtest::DialogHost host;
  // Answers every script call with -1 whatever its arguments, so the benchmark runs without a
  // device.
  host.gui.script = [](const Variant&, const Variant&) { return Variant(-1); };
  std::vector<std::string> addresses;
  tyk::core::StringList stored;
  QStringList list;
  for (int i = 0; i < 1000; ++i) {
    // Splits i into the last two parts of the address, which keeps all 1,000 entries distinct: i =
    // 999 gives 999 / 256 = 3 and 999 % 256 = 231.
    addresses.push_back("192.168." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    stored.append(addresses.back());
    list.append(QString::fromStdString(addresses.back()));
  }
  host.setConfig("ipAddress", Variant(std::string("sim")));
  host.setConfig("ipAddressHistory", Variant(stored));
  rovalogui::Rovalo rovalo(host.delegate, nullptr, QStringLiteral("toolbar"));
  QComboBox reference;
  reference.setEditable(true);

  double updateMs = 0.0, addItemsMs = 0.0, addItemMs = 0.0;
  for (auto _ : state) {
    // A connection moves another address to the front: a changed list every time.
    std::rotate(addresses.begin(), addresses.begin() + 1, addresses.end());
    // Rebuilt from the rotated addresses, before the clock starts. The reference's list keeps its
    // first order: it has the same entries, so the amount of work is comparable.
    stored = tyk::core::StringList();
    for (const std::string& address : addresses) {
      stored.append(address);
    }
    // The changed list travels only in the bundle; the value stored in the host's configuration
    // stays the one set before the loop.
    host.delegate.bundle().addConfigVariableHistory("ipAddressHistory", historyOf(Variant(stored)));
    auto start = Clock::now();
    host.delegate.flush();
    updateMs += msSince(start);

    // Clearing happens outside the timed part, so the two reference figures count adding alone.
    reference.clear();
    start = Clock::now();
    reference.addItems(list);
    addItemsMs += msSince(start);

    reference.clear();
    start = Clock::now();
    for (const QString& entry : list) {
      reference.addItem(entry);
    }
    addItemMs += msSince(start);
    // Drops what the host has recorded, so the records do not grow with the number of iterations.
    host.forget();
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  state.counters["addItems_ms"] = addItemsMs / n;
  state.counters["addItem_each_ms"] = addItemMs / n;
  // Both are totals over the same iterations, so their quotient is also the ratio of the means. A
  // zero reference gives 0 instead of a division by zero.
  state.counters["update_per_addItems"] = addItemsMs > 0.0 ? updateMs / addItemsMs : 0.0;
  state.counters["limit_update_ms"] = 1.0;
  state.counters["limit_update_per_addItems"] = 2.0;
}
BENCHMARK(BM_RovaloUpdateHistory1000)->Unit(benchmark::kMillisecond);

void BM_BaseDialogUpdate(benchmark::State& state) {
  devicedialogtest::DialogHost host;
  host.gui.script = [](const Variant&, const Variant&) { return Variant(-1); };
  host.setState("connectedToSimulator", Variant(true));
  rovalogui::BaseDialog base(host.delegate, nullptr);
  double updateMs = 0.0;
  int i = 0;
  for (auto _ : state) {
    // The flag uses the old value of i and the frequency below the increased one: the first pass
    // sends false and 26, the second true and 27. Both differ from the pass before, so the tab
    // gets changed values, while the connection state stays true.
    const bool flag = (i++ & 1) != 0;
    host.delegate.bundle().addInputHistory("cameraFrequency0", historyOf(Variant(float(25 + (i & 7)))));
    host.delegate.bundle().addStateVariableHistory("connectedToSimulator", historyOf(Variant(true)));
    host.delegate.bundle().addConfigVariableHistory("disableDriveSystem", historyOf(Variant(flag)));
    const auto start = Clock::now();
    host.delegate.flush();
    updateMs += msSince(start);
    host.forget();
  }
  const double n = state.iterations() ? double(state.iterations()) : 1.0;
  state.counters["update_ms"] = updateMs / n;
  // The counters are in milliseconds although the benchmark reports its own time in microseconds:
  // 0.2 here is 200 µs there.
  state.counters["limit_update_ms"] = 0.2;
}
BENCHMARK(BM_BaseDialogUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
