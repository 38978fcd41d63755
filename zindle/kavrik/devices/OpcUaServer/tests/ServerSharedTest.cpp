// The values and messages the OPC UA server device shares with its server thread.
#include <thread>

#include <gtest/gtest.h>

#include "OpcUaServerFixture.h"
#include "ServerShared.h"

namespace opcuadevice {
namespace {

// detach() differs from clearValues(): after clearing, the write to out2 is still accepted, while
// after detaching setValue() returns false and stores nothing, so the last read gives 0 and not 3.
TEST(ServerSharedTest, ValuesReadZeroUntilWrittenAndAfterDetaching) {
  ServerShared shared;
  EXPECT_EQ(shared.value("in1"), 0);
  EXPECT_TRUE(shared.setValue("in1", -5));
  EXPECT_EQ(shared.value("in1"), -5);
  shared.clearValues();
  EXPECT_EQ(shared.value("in1"), 0);
  EXPECT_TRUE(shared.setValue("out2", 8));
  shared.detach();
  EXPECT_EQ(shared.value("out2"), 0);
  EXPECT_FALSE(shared.setValue("in1", 3));
  EXPECT_EQ(shared.value("in1"), 0);
}

tyk::core::Message line(const std::string& text) { return tyk::core::Message::verbatim(text); }

TEST(ServerSharedTest, TheMessageListKeepsTheNewestLinesUpToItsCap) {
  ServerShared shared;
  EXPECT_EQ(shared.appendMessage(line("first")), 1u);
  // With "first" 1501 lines go in. The cap of 1000 drops the oldest 501, "first" and "0" to "499",
  // so "500" is at the front.
  for (int i = 0; i < 1500; ++i) {
    shared.appendMessage(line(std::to_string(i)));
  }
  EXPECT_EQ(shared.messageCount(), ServerShared::MessageCap);
  const std::vector<tyk::core::Message> lines = shared.takeMessages();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines.front().english(), "500");
  EXPECT_EQ(lines.back().english(), "1499");
  EXPECT_TRUE(shared.takeMessages().empty());
  // Taking the lines emptied the list, so the returned count starts again at 1.
  EXPECT_EQ(shared.appendMessage(line("again")), 1u);
}

TEST(ServerSharedTest, ThreadsWriteValuesAndLinesAtOnce) {
  ServerShared shared;
  std::thread server([&] {
    for (int i = 0; i < 2000; ++i) {
      shared.setValue("in1", i);
      shared.appendMessage(line("line"));
    }
  });
  int taken = 0;
  for (int i = 0; i < 2000; ++i) {
    shared.setValue("out1", shared.value("in1"));
    taken += shared.takeMessages().size();
  }
  server.join();
  taken += shared.takeMessages().size();
  // This thread writes only out1, so in1 holds the server thread's last value.
  EXPECT_EQ(shared.value("in1"), 1999);
  EXPECT_LE(taken, 2000);
  // Should all 2000 lines arrive between two fetches, the newest 1000 are still there to take.
  EXPECT_GE(taken, 1000);
}

} // namespace
} // namespace opcuadevice
