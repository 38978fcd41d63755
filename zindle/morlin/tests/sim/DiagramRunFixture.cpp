/*
 * Drives a simulation run of the diagram a test has built. begin() makes the two sessions; each
 * pass then creates a generator on the diagram's session and lets the program accept it. The
 * functions that read and write values go through that same session, so they too need begin()
 * first.
 */
#include "DiagramRunFixture.h"

#include <gtest/gtest.h>

#include "morlin/sdf/sim/SimulationCleanupGenerator.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"

namespace simtest {

// Goes in the reverse order of begin(): the diagram's session was created with a pointer to the
// root session, so it is released first, and the base fixture goes last.
void DiagramRunFixture::TearDown() {
  session.reset();
  projectSession.reset();
  UnitSessionFixture::TearDown();
}

void DiagramRunFixture::begin() {
  projectSession = morlin::sim::session::ExecutionSession::create(project);
  session = morlin::sdf::sim::session::SimulationSession::create(program, projectSession.get());
}

void DiagramRunFixture::startPass() {
  morlin::sdf::sim::SimulationStartGenerator pass(session);
  program->acceptGenerator(pass);
}

void DiagramRunFixture::step(const util::XTime& slice, bool readDevices, bool writeDevices) {
  morlin::sdf::sim::SimulationStepGenerator pass(session, slice);
  program->acceptStepGenerator(pass, readDevices, writeDevices);
}

// Uses the defaults of step(): a zero slice, with devices both read and written.
void DiagramRunFixture::steps(int count) {
  for (int i = 0; i < count; ++i) {
    step();
  }
}

void DiagramRunFixture::stopPass() {
  morlin::sdf::sim::SimulationStopGenerator pass(session);
  program->acceptGenerator(pass);
}

void DiagramRunFixture::cleanupPass() {
  morlin::sdf::sim::SimulationCleanupGenerator pass(session);
  program->acceptGenerator(pass);
}

morlin::sdf::sim::session::ActorExecutionSession&
DiagramRunFixture::sessionOf(const morlin::sdf::ActorPtr& unit) const {
  const auto found = session->getActorExecutionSession(unit);
  EXPECT_TRUE(found) << unit->getName().toStdString() << " has no session";
  if (!found) {
    // The failed expectation alone would let execution continue, and there is no session to return
    // a reference to, so the exception ends the calling test.
    throw std::logic_error("no unit session");
  }
  return *found;
}

int DiagramRunFixture::counted(const morlin::sdf::ActorPtr& unit, const char* name) const {
  return sessionOf(unit).readStateVariable(name).toInt();
}

int DiagramRunFixture::output(const morlin::sdf::ActorPtr& unit, const char* name) const {
  return sessionOf(unit).readOutput(name).toInt();
}

void DiagramRunFixture::writeInput(const morlin::sdf::ActorPtr& unit, int value, const char* name) {
  session->write(unit->getInConnector(name), tyk::core::variant::Variant::fromInt(value));
}

} // namespace simtest
