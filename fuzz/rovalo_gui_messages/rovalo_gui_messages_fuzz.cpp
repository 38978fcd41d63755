// The robot's connection control and the Base tab of its dialog on recording callbacks, driven by
// a sequence of steps read from the bytes: messages of any role with values of any kind, bundles
// of histories under the names they follow, clicks, Return, ended edits and connections. Reads
// and the run-time side's answers are values made from the bytes as well. After any sequence a
// state message -1 must leave the button taking clicks and the address field enabled.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include <QLineEdit>

#include "AddressInput.h"
#include "BaseDialog.h"
#include "ConnectButton.h"
#include "FuzzBytes.h"
#include "FuzzDeviceCallbacks.h"
#include "FuzzQtApplication.h"
#include "FuzzQuiet.h"
#include "FuzzVariant.h"
#include "Rovalo.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"

namespace {

using tyk::core::variant::Variant;

// Used for histories of all three sorts, so a name can arrive under a sort its follower does not
// expect. The last entry covers a name outside the followed set.
const char* const names[] = {"ipAddress",
                             "ipAddressHistory",
                             "camera0_resolution",
                             "connectedToSimulator",
                             "cameraFrequency0",
                             "disableDriveSystem",
                             "unknown"};
const std::size_t nameCount = sizeof(names) / sizeof(names[0]);

// step() indexes this with a literal % 8, so the table must keep at least eight entries, and a
// ninth would not be picked until that number changes.
const std::int32_t roles[] = {0, 1000, 1004, 1005, 1013, 1, 999, std::numeric_limits<std::int32_t>::max()};

// Kinds 7 and 8 are text and a list of strings; 9 is the default, a vector of 0 to 4 unsigned
// numbers. A raw byte 18 gives kind 8. The list stops when the input ends, while the vector keeps
// its count and fills up with zeros.
Variant value(FuzzBytes& bytes) {
  const int kind = bytes.byte() % 10;
  if (kind < fuzz::PlainKinds) {
    return fuzz::plainVariant(bytes, kind, 32);
  }
  switch (kind) {
  case 7:
    return Variant(QString::fromStdString(bytes.text(bytes.byte() % 32)));
  case 8: {
    tyk::core::StringList list;
    const int count = bytes.value<std::uint16_t>() % 512;
    for (int i = 0; i < count && !bytes.done(); ++i) {
      list.append(bytes.text(bytes.byte() % 8));
    }
    return Variant(list);
  }
  default: {
    tyk::core::Vector<unsigned int> sizes;
    const int count = bytes.byte() % 5;
    for (int i = 0; i < count; ++i) {
      sizes.append(bytes.value<std::uint32_t>());
    }
    return Variant(sizes);
  }
  }
}

// value is a template argument here, so its signature has to stay what these templates accept.
typedef fuzz::BytesDeviceHost<value> BytesHost;
typedef fuzz::BytesDeviceGui<value> BytesGui;

// The histories go into the delegate's own bundle, and flush() then hands them over. It is called
// even when no history was added, so an empty bundle is tried too.
void refresh(FuzzBytes& bytes, plugin::gui::DeviceDelegate& delegate) {
  const int histories = bytes.byte() % 6;
  for (int h = 0; h < histories; ++h) {
    const std::uint8_t where = bytes.byte();
    const char* name = names[bytes.byte() % nameCount];
    const auto history = plugin::gui::VariableHistoryBuffer::create(4);
    const int length = bytes.byte() % 4;
    for (int v = 0; v < length; ++v) {
      history->insert(value(bytes));
    }
    switch (where % 3) {
    case 0:
      delegate.bundle().addInputHistory(name, history);
      break;
    case 1:
      delegate.bundle().addStateVariableHistory(name, history);
      break;
    default:
      delegate.bundle().addConfigVariableHistory(name, history);
      break;
    }
  }
  delegate.flush();
}

void step(FuzzBytes& bytes, plugin::gui::DeviceDelegate& delegate, rovalogui::Rovalo& rovalo,
          rovalogui::BaseDialog& base) {
  switch (bytes.byte() % 7) {
  case 0: {
    // An odd byte takes a role from the table; an even one takes any 32-bit number, as random
    // bytes would seldom hit the listed roles.
    const std::int32_t role = bytes.byte() % 2 ? roles[bytes.byte() % 8] : bytes.value<std::int32_t>();
    delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value(bytes));
    break;
  }
  case 1:
    refresh(bytes, delegate);
    break;
  case 2:
    rovalo.connectButton()->click();
    break;
  case 3:
    // Emitting the signal directly reaches the connected slots without a key event, so it works
    // even while the field is disabled.
    emit rovalo.addressInput()->lineEdit()->returnPressed();
    break;
  case 4:
    // The text is set before editingFinished is emitted, so the slots see the new text.
    rovalo.addressInput()->setEditText(QString::fromStdString(bytes.text(bytes.byte() % 64)));
    emit rovalo.addressInput()->lineEdit()->editingFinished();
    break;
  case 5:
    // The slot is called directly with any index, including negative ones and ones past the last
    // entry.
    base.on_resolutionSelector_currentIndexChanged(bytes.value<std::int32_t>());
    break;
  default:
    bytes.byte() % 2 ? delegate.connected() : delegate.disconnected();
    break;
  }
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
  // The control and the dialog share one delegate, so a message or bundle is offered to both. They
  // are destroyed before it, in reverse order of declaration.
  std::unique_ptr<rovalogui::Rovalo> rovalo(
      new rovalogui::Rovalo(delegate, nullptr, QStringLiteral("toolbar")));
  std::unique_ptr<rovalogui::BaseDialog> base(new rovalogui::BaseDialog(delegate, nullptr));
  rovalo->translate();
  base->translate();
  for (int count = 0; count < 64 && !bytes.done(); ++count) {
    step(bytes, delegate, *rovalo, *base);
    // The recorded calls are of no interest here and would only grow.
    gui.calls.clear();
    host.calls.clear();
  }
  // Sent after the last step whatever the sequence left behind, so the check below starts from a
  // known final message.
  delegate.messageReceived(static_cast<plugin::plugin::DataRole>(1005), Variant(-1));
  // The stand-alone control and the one inside the dialog are both checked. abort() makes the
  // fuzzer report the input as a crash.
  for (rovalogui::Rovalo* control : {rovalo.get(), base->rovalo()}) {
    if (control->connectButton()->signalsBlocked() || !control->addressInput()->isEnabled()) {
      std::abort();
    }
  }
  return 0;
}
