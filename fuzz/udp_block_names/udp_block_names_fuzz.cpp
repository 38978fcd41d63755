// The UDP integer blocks' device variable names over arbitrary integers. The first 16 bytes are
// the frame and the port as 64-bit integers (missing bytes are 0): the name must be the prefix
// and the two numbers in full, read back to the same numbers, and only single digits may count as
// a slot of the UDP device. The next 8 bytes, as two 32-bit ints, are the state variables of a
// reader and a writer made on the block test host: they must keep that full name and never read
// or write a device variable for numbers outside 0 to 9.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HostStub.h"
#include "NamedValueCallback.h"
#include "blk_dataexchange_udp_sim/Reader.h"
#include "blk_dataexchange_udp_sim/UdpVariableName.h"
#include "blk_dataexchange_udp_sim/Writer.h"
#include "plugin/simulation/UnitDelegate.h"

namespace udp = kavrik::units::dataexchange::udp;
using tyk::core::variant::Variant;

namespace {

template <class T> T take(const std::uint8_t*& data, std::size_t& size) {
  T value = 0;
  const std::size_t n = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

template <class Block> void stepBlock(const char* prefix, int frame, int port) {
  blocktest::NamedValueCallback host;
  host.recording = false;
  host.states["frame"] = Variant(frame);
  host.states["port"] = Variant(port);
  devicetest::HostStub device;
  host.deviceCallback = &device;
  host.inputs["value"] = Variant(frame);
  plugin::simulation::UnitDelegate delegate(&host);
  Block block(delegate);
  check(block.variableName() == udp::udpVariableName(prefix, frame, port));
  block.start();
  block.step();
  block.step();
  check(block.usable() == udp::isUdpSlot(frame, port));
  if (!block.usable()) {
    check(device.names(devicetest::HostStub::Output).empty());
    check(host.outputs.empty());
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long long frame = take<long long>(data, size);
  const long long port = take<long long>(data, size);
  const std::string name = udp::udpVariableName("in_", frame, port);
  check(name.compare(0, 3, "in_") == 0);
  const std::size_t separator = name.find('_', 3 + (name[3] == '-' ? 1 : 0));
  check(separator != std::string::npos);
  check(std::strtoll(name.c_str() + 3, nullptr, 10) == frame);
  check(std::strtoll(name.c_str() + separator + 1, nullptr, 10) == port);
  check(udp::isUdpSlot(frame, port) == (name.size() == 6));

  const int blockFrame = take<std::int32_t>(data, size);
  const int blockPort = take<std::int32_t>(data, size);
  stepBlock<udp::Reader>("in_", blockFrame, blockPort);
  stepBlock<udp::Writer>("out_", blockFrame, blockPort);
  return 0;
}
