#ifndef KAVRIK_DEVICES_DATAEXCHANGE_COMMON_CHANNELDEVICE_H
#define KAVRIK_DEVICES_DATAEXCHANGE_COMMON_CHANNELDEVICE_H

#include <map>
#include <mutex>
#include <string>

#include <QObject>
#include <QString>

#include "ChannelVariants.h"
#include "plugin/simulation/Device.h"
#include "tyk/dataexchange/configuration/Configuration.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"

namespace dxdevice {

/// What the TCP server and client devices share: the unit variants of channels (reader N with
/// input N, writer Nw with output Nw), the step's reading of channel values into inputs and
/// sending of used outputs, and a gate that keeps the link's handlers off a device that is
/// being destroyed.
class ChannelDevice : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  explicit ChannelDevice(plugin::simulation::DeviceDelegate& delegate);
  ~ChannelDevice() override;

protected:
  /// Under the table's lock, writes every listed input that has a channel with the channel's
  /// value (as the channel's kind); calls missing(name) for every other input.
  template <class Missing>
  void readChannels(tyk::dataexchange::configuration::Configuration& table, Missing missing);
  /// Hands the channel (the output's name less its last character) and the value of every listed
  /// output whose variant a block uses to send(QString, Variant).
  template <class Send> void writeUsedOutputs(Send send);

  /// The value as the channel's kind: itself when it has that kind already, else its conversion,
  /// made once per received value. An empty value when it cannot be converted.
  Variant asChannelKind(const QString& channel, tyk::dataexchange::DataType type, const Variant& value);

  void post(int role, const Variant& value);
  void postText(int role, const QString& text);

  /// Runs a handler of the link unless the gate is shut; thread-safe.
  template <class Handler> void guarded(Handler handler) {
    std::lock_guard<std::mutex> lock(_gateLock);
    if (_gateOpen) {
      handler();
    }
  }
  /// Shuts the gate: no handler runs after this returns. Called first by a destructor.
  void shutGate();

  VariantRecord _variants;

private:
  struct Converted {
    tyk::core::variant::Id source = tyk::core::variant::Id::null;
    Variant value;
  };
  // Conversions of values that came with another kind, by channel; used by read() only.
  std::map<QString, Converted> _converted;
  std::mutex _gateLock;
  bool _gateOpen = true;
};

template <class Missing>
void ChannelDevice::readChannels(tyk::dataexchange::configuration::Configuration& table, Missing missing) {
  char** names = nullptr;
  int count = 0;
  getInputs(&names, &count);
  if (!names) {
    return;
  }
  tyk::dataexchange::configuration::ConfigurationLocker lock(table);
  for (int i = 0; i < count; ++i) {
    const QString channel = QString::fromUtf8(names[i]);
    if (table.contains(channel)) {
      const Variant value = asChannelKind(channel, table.type(channel), table.data(channel));
      if (!value.isEmpty() || table.data(channel).isEmpty()) {
        writeInput(names[i], value);
      }
    } else {
      missing(names[i]);
    }
  }
}

template <class Send> void ChannelDevice::writeUsedOutputs(Send send) {
  char** names = nullptr;
  int count = 0;
  getOutputs(&names, &count);
  if (!names) {
    return;
  }
  for (int i = 0; i < count; ++i) {
    const char* name = names[i];
    if (!name || !*name || getActorVariantGlobalUseCount(name) <= 0) {
      continue;
    }
    const QString output = QString::fromUtf8(name);
    send(output.left(output.size() - 1), readOutput(name));
  }
}

} // namespace dxdevice

#endif
