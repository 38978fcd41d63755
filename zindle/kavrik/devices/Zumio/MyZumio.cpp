#include "MyZumio.h"

#include "Zumio.h"

namespace zumiodevice {

MyZumio::~MyZumio() {
  // The loop must end while this object still stands: its closeEvent is this class's.
  close();
}

void MyZumio::closeEvent() { _device.connectionClosed(currentPortName()); }

} // namespace zumiodevice
