#ifndef KAVRIK_DEVICES_DATAEXCHANGE_UDP_COM_H
#define KAVRIK_DEVICES_DATAEXCHANGE_UDP_COM_H

#include "LinkNotices.h"
#include "plugin/simulation/Device.h"
#include "tyk/dataexchange/udp/Com.h"

/// The device "TYK GmbH Data Exchange UDP": the two UDP messages of eight integers as the
/// inputs "in_M_I" (last received) and outputs "out_M_I" (to send to the listeners), M the
/// message, I the value index. The endpoint's callbacks run on its worker thread and only report
/// to the host.
class Com : public plugin::simulation::Device, public tyk::dataexchange::udp::Com {
public:
  explicit Com(plugin::simulation::DeviceDelegate& delegate);
  ~Com() override;

  void init() override;
  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  bool isConnected() const override;

  void closed() override;
  void listening() override;
  void error(const char* text) override;
  void message0DataReceived() override;
  void message1DataReceived() override;

private:
  typedef tyk::dataexchange::udp::Com Endpoint;
  bool applyAccessPolicy();

  dxdevice::LinkNotices _notices;
};

#endif
