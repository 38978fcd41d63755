// Connection buffers and the diagram session's set of them.
#include <gtest/gtest.h>

#include "../../../model/ModelTestSupport.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sdf/sim/session/PortExecutionSession.h"

namespace {

using morlin::sdf::Port;
using morlin::sdf::sim::session::ExecutionSession;
using morlin::sdf::sim::session::PortExecutionSession;
using tyk::core::variant::Variant;

class PortExecutionSessionTest : public modeltest::ValuesCatalogueTest {};

TEST_F(PortExecutionSessionTest, ABufferIsFullOfOneValueAndCountsItsDelayTokens) {
  const auto port = Port::create(int16, 3);
  const Variant initial = Variant::fromInt(4);
  const auto buffer = PortExecutionSession::create(port, 2, initial);
  EXPECT_EQ(3u, buffer->getSize());
  EXPECT_TRUE(buffer->isFull());
  EXPECT_EQ(initial, buffer->top());
  EXPECT_EQ(2u, buffer->getDelayCnt());
  buffer->decDelayCnt();
  buffer->decDelayCnt();
  EXPECT_EQ(0u, buffer->getDelayCnt());
  EXPECT_THROW(buffer->decDelayCnt(), std::logic_error);

  // The engine pops one and pushes one: the buffer stays full and top is the newest push.
  const Variant next = Variant::fromInt(5);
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

TEST_F(PortExecutionSessionTest, APortHasOneBufferWhoseFirstMakerDecides) {
  ExecutionSession session;
  const auto port = Port::create(int16, 1);
  EXPECT_FALSE(session.getPortExecutionSession(port));
  const auto first = session.addPortExecutionSession(port, 1, Variant::fromInt(1));
  const auto again = session.addPortExecutionSession(port, 0, Variant::fromInt(2));
  EXPECT_EQ(first, again);
  EXPECT_EQ(1u, again->getDelayCnt());
  EXPECT_EQ(1, again->top().toInt());
  EXPECT_EQ(first, session.getPortExecutionSession(port));
  session.removePortExecutionSession(port);
  EXPECT_FALSE(session.getPortExecutionSession(port));
  EXPECT_TRUE(session.getPortMappingSession());
}

} // namespace
