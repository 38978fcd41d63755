// The typed data-exchange reader and writer: the device variable named by their unit variant,
// values passed on unchanged, a reader output only for a new change stamp.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BlockHarness.h"
#include "HostStub.h"
#include "blk_dataexchange_io_sim/Reader.h"
#include "blk_dataexchange_io_sim/Writer.h"
#include "tyk/core/Vector.h"

namespace {

namespace io = kavrik::units::dataexchange::io;
using devicetest::HostStub;
using tyk::core::variant::Variant;

// The host gets its variant name and device before the block is constructed, so a constructor that
// asks for them already finds them. The cast is unchecked: it relies on the harness handing out a
// NamedValueCallback as its host.
template <class Block>
blocktest::BlockHarness block(const char* variant, plugin::simulation::DeviceCallback* device) {
  return blocktest::BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
    auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
    host->variantName = variant;
    host->deviceCallback = device;
    return new Block(delegate);
  });
}

// What written() returns when a step wrote the output "value" and nothing else.
const std::vector<std::string> value = {"value"};

TEST(TypedReaderTest, PassesOnANewStampOnlyAndTheFirstValueAfterAStart) {
  HostStub device;
  const Variant first(1.25f);
  device.set(HostStub::Input, "speed", first);
  blocktest::BlockHarness reader = block<io::Reader>("speed", &device);
  EXPECT_EQ(reader.unit()->behavior(), plugin::simulation::STEP_EVERY_CYCLE);
  reader.start();
  reader.step();
  EXPECT_EQ(reader.written(), value);
  EXPECT_EQ(reader.output("value").id(), first.id()) << "the value itself, unchanged";
  // No set() lies between the two steps, so the reader meets the same id again and stays silent.
  reader.step();
  EXPECT_TRUE(reader.written().empty()) << "the same value object again";
  // A Variant built separately has its own id although it also holds 1.25. A reader that compared
  // contents would miss it.
  const Variant equal(1.25f);
  device.set(HostStub::Input, "speed", equal);
  reader.step();
  EXPECT_EQ(reader.written(), value) << "equal content, new stamp";
  EXPECT_EQ(reader.output("value").id(), equal.id());
  // Another run passes the value it finds on again.
  reader.stop();
  // The device value is untouched since the last step, so an output after this start shows that
  // the remembered stamp does not outlive a run.
  reader.start();
  reader.step();
  EXPECT_EQ(reader.written(), value);
}

TEST(TypedReaderTest, AChannelWithoutAValueGivesNoOutput) {
  HostStub device;
  blocktest::BlockHarness reader = block<io::Reader>("nothing", &device);
  reader.start();
  for (int i = 0; i < 3; ++i) {
    reader.step();
    EXPECT_TRUE(reader.written().empty());
  }
}

TEST(TypedWriterTest, WritesTheInputUnchangedToItsVariantsOutput) {
  HostStub device;
  blocktest::BlockHarness writer = block<io::Writer>("speedw", &device);
  EXPECT_EQ(writer.unit()->behavior(), plugin::simulation::STEP_ON_CHANGE);
  writer.start();
  // A vector rather than a number: matching ids show that the writer hands the value on without
  // converting or rebuilding it.
  const Variant vector(tyk::core::Vector<float>(3u));
  writer.set("value", vector);
  writer.step();
  EXPECT_EQ(device.names(HostStub::Output), std::vector<std::string>({"speedw"}));
  EXPECT_EQ(device.get(HostStub::Output, "speedw").id(), vector.id());
  EXPECT_EQ(device.writes(HostStub::Output, "speedw"), 1);
}

TEST(TypedBlocksTest, WithoutADeviceNothingHappens) {
  blocktest::BlockHarness reader = block<io::Reader>("speed", nullptr);
  blocktest::BlockHarness writer = block<io::Writer>("speedw", nullptr);
  reader.start();
  writer.start();
  writer.set("value", Variant(2));
  reader.step();
  writer.step();
  EXPECT_TRUE(reader.written().empty());
  // Without a device the writer does not even fetch its input.
  EXPECT_TRUE(writer.host().namesOf("readInput").empty());
}

} // namespace
