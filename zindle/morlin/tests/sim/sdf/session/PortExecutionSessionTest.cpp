// Connection buffers and the diagram session's set of them.
#include <gtest/gtest.h>

#include "../../../model/ModelTestSupport.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sim/session/DebuggingSession.h"
#include "morlin/sdf/sim/session/PortExecutionSession.h"

namespace {

using morlin::sdf::Port;
using morlin::sdf::SDFedgeId;
using morlin::sdf::sim::session::DebuggingSession;
using morlin::sdf::sim::session::PortExecutionSession;
using tyk::core::variant::Variant;

// Exercises the buffer behind an output port on its own, without running a diagram. A buffer is
// created full of one value and stays full as long as each pop is followed by a push, and next to
// its values it counts delay tokens for each connection. The last test goes through a diagram
// session, which keeps one buffer per port and also finds it by connection.
class PortExecutionSessionTest : public modeltest::ValuesCatalogueTest {};

TEST_F(PortExecutionSessionTest, ABufferIsFullOfOneValueAndCountsEachConnectionsDelayTokens) {
  const auto port = Port::create(int16, 3);
  const Variant initial = Variant::fromInt(4);
  const auto buffer = PortExecutionSession::create(port, initial);
  EXPECT_EQ(3u, buffer->getSize());
  EXPECT_TRUE(buffer->isFull());
  EXPECT_EQ(initial, buffer->top());

  const SDFedgeId first, second, unknown;
  buffer->addConnection(first, 2);
  buffer->addConnection(second, 1);
  buffer->addConnection(first, 5);
  EXPECT_EQ(2u, buffer->getNumConnections());
  EXPECT_EQ(2u, buffer->getDelayCnt(first)) << "a connection entered again keeps its count";
  EXPECT_EQ(0u, buffer->getDelayCnt(unknown));
  // Uses up both tokens of the first connection. Another decrement, like one for a connection that
  // was never entered, must throw instead of wrapping the unsigned count round to a huge number.
  buffer->decDelayCnt(first);
  buffer->decDelayCnt(first);
  EXPECT_EQ(0u, buffer->getDelayCnt(first));
  EXPECT_EQ(1u, buffer->getDelayCnt(second)) << "each connection consumes its own tokens";
  EXPECT_THROW(buffer->decDelayCnt(first), std::logic_error);
  EXPECT_THROW(buffer->decDelayCnt(unknown), std::logic_error);
  buffer->restoreDelayCnts();
  EXPECT_EQ(2u, buffer->getDelayCnt(first));
  EXPECT_EQ(1u, buffer->getDelayCnt(second));
  buffer->removeConnection(second);
  EXPECT_EQ(1u, buffer->getNumConnections());
  EXPECT_EQ(0u, buffer->getDelayCnt(second));
  // Leaves the first connection with 1 of its 2 tokens, so that it goes in a half-used state. The
  // second must still have exactly one token to consume, and get just that one back on restore.
  buffer->decDelayCnt(first);
  buffer->addConnection(second, 1);
  buffer->removeConnection(first);
  EXPECT_EQ(1u, buffer->getDelayCnt(second)) << "a removed connection takes only its own tokens along";
  buffer->decDelayCnt(second);
  EXPECT_EQ(0u, buffer->getDelayCnt(second));
  buffer->restoreDelayCnts();
  EXPECT_EQ(1u, buffer->getDelayCnt(second));

  // The engine pops one and pushes one: the buffer stays full and top is the newest push.
  const Variant next = Variant::fromInt(5);
  // Three rounds for three slots, so each initial 4 has been replaced by a 5.
  for (int i = 0; i < 3; ++i) {
    buffer->pop();
    buffer->push(next);
  }
  EXPECT_EQ(next, buffer->top());
  const Variant empty;
  buffer->reset(empty);
  EXPECT_TRUE(buffer->isFull());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(empty, buffer->pop()) << "every slot holds the reset value";
  }
}

TEST_F(PortExecutionSessionTest, TheNewestValueAtHandIsTheTopWhileTheBufferIsFull) {
  // With one slot the oldest and the newest value share a place, with three they do not, so both
  // sizes are tried.
  for (const std::uint32_t size : {1u, 3u}) {
    const auto buffer = PortExecutionSession::create(Port::create(int16, size), Variant::fromInt(1));
    // A failed ASSERT_TRUE returns from the lambda, which keeps the next line from dereferencing a
    // null newest().
    const auto expectTop = [&](const char* when) {
      ASSERT_TRUE(buffer->newest()) << when << ", size " << size;
      EXPECT_EQ(buffer->top(), *buffer->newest()) << when << ", size " << size;
    };
    expectTop("made");
    // Four values are more than either size has slots, so the replacing goes round the whole
    // buffer at least once.
    for (int i = 0; i < 4; ++i) {
      const Variant next = Variant::fromInt(i);
      buffer->replace(next);
      expectTop("replaced");
      EXPECT_EQ(next, *buffer->newest());
      EXPECT_TRUE(buffer->isFull());
    }
    // A single pop leaves a gap, and from then on newest() gives null until a push fills the
    // buffer again.
    buffer->pop();
    EXPECT_FALSE(buffer->newest()) << "not full, size " << size;
    buffer->push(Variant::fromInt(9));
    expectTop("pushed again");
    buffer->clear();
    EXPECT_FALSE(buffer->newest()) << "cleared, size " << size;
    buffer->reset(Variant::fromInt(7));
    expectTop("reset");
  }
}

TEST_F(PortExecutionSessionTest, APortHasOneBufferWhoseFirstMakerDecidesItsContents) {
  // The set of buffers needs neither a diagram nor a project session, so both are null here.
  const auto session = DebuggingSession::create(morlin::sdf::ModelPtr(), nullptr);
  const auto port = Port::create(int16, 1);
  const SDFedgeId a, b;
  EXPECT_FALSE(session->getPortExecutionSession(port));
  const auto first = session->addPortExecutionSession(port, a, 1, Variant::fromInt(1));
  // The port already has its buffer, so the value 2 is ignored and top stays 1, but connection b
  // is still entered with its own delay of 0.
  const auto again = session->addPortExecutionSession(port, b, 0, Variant::fromInt(2));
  EXPECT_EQ(first, again);
  EXPECT_EQ(1u, again->getDelayCnt(a));
  EXPECT_EQ(0u, again->getDelayCnt(b));
  EXPECT_EQ(1, again->top().toInt());
  EXPECT_EQ(first, session->getPortExecutionSession(port));
  EXPECT_EQ(first.get(), session->getPortExecutionSession(a));
  EXPECT_EQ(first.get(), session->getPortExecutionSession(b));
  session->removePortExecutionSession(port);
  EXPECT_FALSE(session->getPortExecutionSession(port));
  EXPECT_FALSE(session->getPortExecutionSession(a)) << "its connections lose it too";
  EXPECT_TRUE(session->getPortMappingSession());
}

} // namespace
