// The robot's charger, laser range finder, job and arm edition views on recording callbacks,
// driven by steps read from the bytes: messages of any role with values of any kind, and bundles
// of histories under the names the views follow holding plain values, laser scans (counts up to
// 2^16, any floats) or job data made from JSON bytes. Reads and the run-time side's answers are
// values made from the bytes as well. After any sequence the laser view's counts must match the
// last scan it was handed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

// Job data reaches Qt's JSON parser, whose leak of a repeated key's earlier value is Qt's own.
#define FUZZ_MORE_LEAK_SUPPRESSIONS "leak:libQt5Core.so\n"

#include <QLabel>
#include <QSharedDataPointer>

#include "ChargerDialog.h"
#include "FuzzBytes.h"
#include "FuzzDeviceCallbacks.h"
#include "FuzzQtApplication.h"
#include "FuzzQuiet.h"
#include "FuzzVariant.h"
#include "JobView.h"
#include "LaserRangeFinderDialog.h"
#include "RovaloZKDialog.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/taskra/JobContainer.h"

namespace {

using tyk::core::variant::Variant;

const char* const names[] = {
    "scan0",          "taskra_joblist", "charger0_time",     "charger0_batteryVoltage",
    "charger0_state", "charger0_error", "charger2_bat1temp", "charger1_version",
    "unknown"};
const std::size_t nameCount = sizeof(names) / sizeof(names[0]);

const std::int32_t roles[] = {1002, 1011, 1001, 1000, 0, 1014, std::numeric_limits<std::int32_t>::max(), -1};

tyk::core::LaserScanMessage scan(FuzzBytes& bytes) {
  tyk::core::LaserScanMessage message;
  message.header.seq = bytes.value<std::uint32_t>();
  message.header.stamp = bytes.value<std::uint32_t>();
  message.header.frame_id = bytes.text(bytes.byte());
  float* const fields[] = {&message.angle_min,      &message.angle_max, &message.angle_increment,
                           &message.time_increment, &message.scan_time, &message.range_min,
                           &message.range_max};
  for (float* field : fields) {
    *field = bytes.value<float>();
  }
  const int ranges = bytes.value<std::uint16_t>();
  for (int i = 0; i < ranges; ++i) {
    message.ranges.append(float(i));
  }
  const int intensities = bytes.byte();
  for (int i = 0; i < intensities; ++i) {
    message.intensities.append(bytes.value<float>());
  }
  return message;
}

Variant value(FuzzBytes& bytes) {
  const int kind = bytes.byte() % 10;
  if (kind < fuzz::PlainKinds) {
    return fuzz::plainVariant(bytes, kind, 64);
  }
  switch (kind) {
  case 7:
    return Variant(QString::fromStdString(bytes.text(bytes.byte())));
  case 8:
    return Variant(scan(bytes));
  default: {
    QSharedDataPointer<tyk::taskra::JobContainerData> data;
    if (bytes.byte() % 4 != 0) {
      data = new tyk::taskra::JobContainerData;
      const std::string json = bytes.text(bytes.value<std::uint16_t>() % 2048);
      data->container.load(QByteArray(json.data(), int(json.size())));
    }
    return Variant(data);
  }
  }
}

typedef fuzz::BytesDeviceHost<value> BytesHost;
typedef fuzz::BytesDeviceGui<value> BytesGui;

/// One refresh; the last scan handed to "scan0", when there was one, goes to `lastScan`.
void refresh(FuzzBytes& bytes, plugin::gui::DeviceDelegate& delegate, Variant* lastScan) {
  const int histories = bytes.byte() % 4;
  // A later history of the same name replaces an earlier one in the bundle.
  boost::shared_ptr<plugin::gui::VariableHistoryBuffer> scans;
  for (int h = 0; h < histories; ++h) {
    const std::uint8_t where = bytes.byte();
    const char* name = names[bytes.byte() % nameCount];
    const auto history = plugin::gui::VariableHistoryBuffer::create(3);
    const int length = bytes.byte() % 3;
    for (int v = 0; v < length; ++v) {
      history->insert(value(bytes));
    }
    if (where % 2 == 0) {
      delegate.bundle().addInputHistory(name, history);
      if (std::string(name) == "scan0") {
        scans = history;
      }
    } else {
      delegate.bundle().addStateVariableHistory(name, history);
    }
  }
  if (scans && !scans->empty()) {
    *lastScan = scans->last();
  }
  delegate.flush();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::qtApplication();
  if (size > 64 * 1024) {
    return 0;
  }
  fuzzQuiet();
  FuzzBytes bytes(data, size);
  BytesHost host(bytes);
  BytesGui gui(bytes);
  plugin::gui::DeviceDelegate delegate(&host, &gui);
  std::unique_ptr<rovalogui::ChargerDialog> charger(
      new rovalogui::ChargerDialog(delegate, nullptr, bytes.byte() % 3));
  std::unique_ptr<rovalogui::LaserRangeFinderDialog> laser(
      new rovalogui::LaserRangeFinderDialog(delegate, nullptr));
  std::unique_ptr<rovalogui::JobView> jobs(new rovalogui::JobView(delegate, nullptr));
  std::unique_ptr<rovalogui::RovaloZKDialog> arm(new rovalogui::RovaloZKDialog(delegate, nullptr));
  delegate.translate();
  Variant lastScan;
  for (int count = 0; count < 32 && !bytes.done(); ++count) {
    switch (bytes.byte() % 3) {
    case 0: {
      const std::int32_t role = bytes.byte() % 2 ? roles[bytes.byte() % 8] : bytes.value<std::int32_t>();
      delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value(bytes));
      break;
    }
    case 1:
      refresh(bytes, delegate, &lastScan);
      break;
    default:
      charger->on_clearErrorButton_clicked();
      break;
    }
    gui.calls.clear();
    host.calls.clear();
  }
  if (!lastScan.isEmpty()) {
    const tyk::core::LaserScanMessage shown = lastScan.get<tyk::core::LaserScanMessage>();
    if (laser->findChild<QLabel*>(QStringLiteral("rangeCount"))->text() !=
        QString::number(shown.ranges.size())) {
      std::abort();
    }
  }
  return 0;
}
