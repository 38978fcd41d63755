#ifndef KAVRIK_DEVICES_ZUMIO_MYZUMIO_H
#define KAVRIK_DEVICES_ZUMIO_MYZUMIO_H

#include "tyk/zumio/Zumio.h"

namespace zumiodevice {

class Zumio;

/// The box driver of the device: when its polling loop ends (a close, or a box that stopped
/// answering) it reports the disconnection through the device.
class MyZumio : public tyk::zumio::Zumio {
public:
  explicit MyZumio(zumiodevice::Zumio& device) : _device(device) {}
  ~MyZumio() override;

protected:
  /// On the driver thread: "infoMessage", "isConnected" false and the host told.
  void closeEvent() override;

private:
  zumiodevice::Zumio& _device;
};

} // namespace zumiodevice

#endif
