// The diagram session whose units run no plug-ins.
#include <gtest/gtest.h>

#include "DiagramRunFixture.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/session/DebuggingSession.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::sim::session::DebuggingSession;
using tyk::core::variant::Variant;

// Runs a chain of three units in a session built by hand, two of them of types for which no
// plug-in can be had, so creation alone already shows that none is looked for. The counters of the
// third unit show that no behaviour ran, and a value planted on an output shows that a step still
// moves data along the connections.
class DebuggingSessionTest : public simtest::DiagramRunFixture {};

TEST_F(DebuggingSessionTest, RunsADiagramWithoutLoadingAnyPlugin) {
  const ActorPtr a = unitOf("Test No Plugin", "A");
  const ActorPtr b = unitOf("Test Missing Library", "B");
  const ActorPtr c = unitOf("Test Counting", "C");
  connect(a, "out", b, "in");
  connect(b, "out", c, "in");
  projectSession = morlin::sim::session::ExecutionSession::create(project);
  session = DebuggingSession::create(program, projectSession.get());
  startPass();
  step();
  step();
  EXPECT_EQ(0, counted(c, "starts")) << "no plug-in behaviour runs";
  EXPECT_EQ(0, counted(c, "steps"));
  EXPECT_EQ(b->getOutConnector("out")->read(), sessionOf(b).readOutput("out"))
      << "outputs keep their model values";

  // No unit computes an output here, so C can only receive a new value if the test writes one to
  // B's output.
  const Variant written = Variant::fromInt(6);
  session->write(b->getOutConnector("out"), written);
  step();
  EXPECT_EQ(written, sessionOf(c).readInput("in")) << "values still travel through the buffers";
}

} // namespace
