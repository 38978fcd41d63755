#ifndef KAVRIK_DEVICES_DATAEXCHANGE_SERVER_SERVER_H
#define KAVRIK_DEVICES_DATAEXCHANGE_SERVER_SERVER_H

#include "ChannelDevice.h"
#include "tyk/dataexchange/server/Server.h"

namespace dxdevice {

/// The device "TYK GmbH Data Exchange Server": a data exchange server whose channels are the
/// device's reader variants. Before each step every input N gets channel N's value; after it
/// the outputs Nw of used writer variants go to channel N.
///
/// The server's signals reach the handlers directly on the server thread (a client's error on
/// its connection's thread); they only post to the host.
class Server : public ChannelDevice {
  Q_OBJECT
public:
  explicit Server(plugin::simulation::DeviceDelegate& delegate);
  ~Server() override;

  void init() override;
  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  bool isConnected() const override;
  void on_actorVariantAdded(const char* name, const char* unitTypeId) override;
  void on_actorVariantRemoved(const char* name) override;

private:
  void addChannel(const char* name, const char* typeId);
  bool applyAccessPolicy();

  tyk::dataexchange::server::Server _server;
};

} // namespace dxdevice

#endif
