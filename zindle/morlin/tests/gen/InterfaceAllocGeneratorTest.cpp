// Collecting the interface units of diagrams, charts and projects.
#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "tessil/Exception.h"
#include "SdfProgramFixture.h"
#include "morlin/gen/InterfaceAllocGenerator.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sfc/model/Model.h"

namespace sdftest {
namespace {

using morlin::gen::InterfaceAllocGenerator;
using morlin::gen::session::InterfaceSessionContainer;

/// The diagram with output interface units ("in" of bool) and input interface units.
class InterfaceAllocGeneratorTest : public SdfProgramFixture {
protected:
  // Only the output interface type is added here, after the base fixture's own set-up; the tests
  // use the input interface type without adding it.
  void SetUp() override {
    SdfProgramFixture::SetUp();
    UnitSpec output;
    output.inputs = {"in:bool"};
    addUnitType("TYK GmbH Output Interface", output);
  }
};

TEST_F(InterfaceAllocGeneratorTest, CollectsEachKindIntoItsContainer) {
  const morlin::sdf::ActorPtr done = addUnit("TYK GmbH Output Interface", "done");
  const morlin::sdf::ActorPtr start = addUnit("TYK GmbH Input Interface", "start");
  addUnit("Test Pass", "pass");
  InterfaceSessionContainer inputs, outputs;
  // No session is needed when a single diagram is visited. The generator gets the addresses of the
  // two containers, which are declared before it and so outlive it.
  InterfaceAllocGenerator generator(morlin::gen::session::CodegenSessionPtr(), &inputs, &outputs);
  generator.visitModel(program);
  // The assertion ends the test if the diagram has no entry, before the lines below dereference
  // it.
  ASSERT_EQ(1u, outputs.count(program.get()));
  EXPECT_EQ(1u, outputs[program.get()]->interfaces().size());
  // An interface is filed under its unit's name, and the value is the connector on the diagram's
  // side: the input "in" for an output interface, the output "out" for an input interface. "pass"
  // is neither kind, so both counts stay at 1.
  EXPECT_EQ(done->getInConnector("in"), outputs[program.get()]->interfaces().at("done"));
  EXPECT_EQ(1u, inputs[program.get()]->interfaces().size());
  EXPECT_EQ(start->getOutConnector("out"), inputs[program.get()]->interfaces().at("start"));
}

TEST_F(InterfaceAllocGeneratorTest, ANullContainerSwitchesItsKindOff) {
  addUnit("TYK GmbH Output Interface", "done");
  addUnit("TYK GmbH Input Interface", "start");
  InterfaceSessionContainer outputs;
  InterfaceAllocGenerator generator(morlin::gen::session::CodegenSessionPtr(), nullptr, &outputs);
  generator.visitModel(program);
  EXPECT_EQ(1u, outputs[program.get()]->interfaces().count("done"));
  // With no container for inputs, "start" must be dropped and not end up among the outputs.
  EXPECT_EQ(0u, outputs[program.get()]->interfaces().count("start"));
}

TEST_F(InterfaceAllocGeneratorTest, ChartsAreWalkedAndAChartWithoutStepIsReported) {
  // The chart is created without any step, so the walk finds no initial one. It must log that and
  // go on without throwing, leaving no entry for the chart.
  const morlin::sfc::ModelPtr chart = morlin::sfc::Model::create(project.get());
  InterfaceSessionContainer outputs;
  InterfaceAllocGenerator generator(morlin::gen::session::CodegenSessionPtr(), nullptr, &outputs);
  modeltest::LogCapture log;
  generator.visitModel(chart);
  EXPECT_TRUE(log.contains("Unable to determine initial SFC state!"));
  EXPECT_TRUE(outputs.empty());
}

TEST_F(InterfaceAllocGeneratorTest, AProjectIsCollectedForItsReferencedProgramsOnly) {
  addUnit("TYK GmbH Output Interface", "done");
  const morlin::sdf::ModelPtr other = addProgram("Q");
  addUnit(defaultVariant("TYK GmbH Output Interface", other.get()), "elsewhere", other.get());
  const morlin::gen::session::CodegenSessionPtr session = morlin::gen::session::CodegenSession::create("c_");
  // The set of referenced programs is filled by hand with the first diagram alone; "Q" has an
  // output interface too, but is left out of the set.
  session->referencedPrograms().insert(program.get());
  InterfaceAllocGenerator generator(session, nullptr, &session->outputInterfaceContainer());
  project->acceptGenerator(generator);
  EXPECT_EQ(1u, session->outputInterfaces(program.get())->interfaces().count("done"));
  // Asking for the unreferenced diagram still has to give an object that can be dereferenced, with
  // no interfaces in it.
  EXPECT_TRUE(session->outputInterfaces(other.get())->interfaces().empty());
}

TEST_F(InterfaceAllocGeneratorTest, AUnitOutsideADiagramIsRefused) {
  const morlin::sdf::ActorPtr done = addUnit("TYK GmbH Output Interface", "done");
  InterfaceSessionContainer outputs;
  InterfaceAllocGenerator generator(morlin::gen::session::CodegenSessionPtr(), nullptr, &outputs);
  // The unit does lie in a diagram, but visitActor is called directly, without the visitModel that
  // would tell the generator which diagram's entry to fill.
  EXPECT_THROW(generator.visitActor(done), util::Exception);
}

} // namespace
} // namespace sdftest
