#ifndef MORLIN_TESTS_SIM_UNITSESSIONFIXTURE_H
#define MORLIN_TESTS_SIM_UNITSESSIONFIXTURE_H

#include <memory>
#include <string>

#include "../sdf/SdfProgramFixture.h"
#include "../sdf/UnitTestSupport.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"

namespace simtest {

/// The diagram fixture plus unit descriptions written to a temporary folder and loaded into the
/// unit registry, each description in a ".unit" folder of its own:
///
///   "Test Counting" and "Test Every Cycle": in "in", out "out" (int16), state "starts", "steps",
///   "stops", "cleanups" (int16); "Test Throwing" and "Test Late Every Tenth" (every tenth of its
///   steps takes 30 ms on the step clock) and "Test Editing" (steps every cycle and removes the unit
///   "Victim" from its diagram) and "Test Bound" (counts and copies like "Test Counting" through
///   bound variables): the same; all six served by the test plug-in library; "Test
///   Refused": served by no unit of that library; "Test No Plugin": declares no run-time library; "Test
///   Missing Library": declares one that does not exist.
class UnitSessionFixture : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a description of the given unit types into `<folder>.unit`, with the test plug-in
  /// library copied beside it when asked, and loads it.
  void describe(const std::string& folder, const std::string& unitTypes, bool withLibrary);
  /// A unit of a registered unit type, added to the diagram.
  morlin::sdf::ActorPtr unitOf(const std::string& typeXmlId, const std::string& name);

  /// One unit type element: inputs and outputs of int16, state variables of int16, and the
  /// run-time library it declares (none when empty).
  static std::string unitType(const std::string& id, const std::string& library,
                              const std::string& inputs = "in", const std::string& outputs = "out");

  /// The port mapping of the stand-in diagram session.
  const morlin::sdf::gen::session::PortMappingSession& mapping() const {
    return *diagramSession->getPortMappingSession();
  }

  std::unique_ptr<unittest::TempFolder> folder;
  /// A session without diagram, into which tests enter buffers by hand.
  morlin::sdf::sim::session::ExecutionSessionPtr diagramSession;
};

} // namespace simtest

#endif
