// What diagrams mean to the project's global variables and device instances: connected reader and
// writer units fix a variable's type, units keep variables and device instances in use.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sdf/model/Connector.h"

namespace {

using morlin::model::GlobalVariable;
using morlin::model::GlobalVariablePtr;
using morlin::model::VariableType;
using morlin::sdf::ActorPtr;
using morlin::sdf::SDFedgeId;

// Asks the project two questions about its diagrams: may a global variable still change its type,
// and is a variable or device instance in use? A reader or writer belongs to the variable whose
// name the unit bears, so the tests place units, connect or remove them through the graph, and ask
// again. An edge at such a unit locks the type, while the unit's mere presence already counts as
// use. Both answers follow the diagram as it stands and revert once the edge, unit or program is
// gone.
const char* const Reader = "TYK GmbH Global Variable Reader";
const char* const Writer = "TYK GmbH Global Variable Writer";

class GlobalVariableConnectionTest : public sdftest::SdfProgramFixture {
protected:
  // The base set-up has to run first, because the variable is created for the project and added to
  // it.
  void SetUp() override {
    sdftest::SdfProgramFixture::SetUp();
    speed = GlobalVariable::create(int16, VariableType::READ_WRITE, "speed", project.get());
    // A fatal failure here keeps the test body from running, so no test works with a variable the
    // project refused.
    ASSERT_TRUE(project->addGlobalVariable(speed));
  }

  GlobalVariablePtr speed;
};

// The writer stays unconnected throughout, so the reader's edge alone changes the answer, and
// removing that edge changes it back.
TEST_F(GlobalVariableConnectionTest, AConnectedReaderFixesTheType) {
  const ActorPtr reader = addUnit(Reader, "speed");
  const ActorPtr writer = addUnit(Writer, "speed");
  const ActorPtr sink = addUnit("Test Sink", "Sink");
  EXPECT_TRUE(speed->canSelectType());

  const SDFedgeId edge = connect(reader, "value", sink, "in");
  EXPECT_FALSE(speed->canSelectType());

  graph().removeEdge(edge);
  EXPECT_TRUE(speed->canSelectType());
}

TEST_F(GlobalVariableConnectionTest, AConnectedWriterFixesTheType) {
  const ActorPtr writer = addUnit(Writer, "speed");
  const ActorPtr source = addUnit("Test Source", "Source");
  connect(source, "out", writer, "new_value");
  EXPECT_FALSE(speed->canSelectType());

  // Removing the unit takes its edge along: the type is free again without a separate removeEdge.
  graph().removeActor(writer);
  EXPECT_TRUE(speed->canSelectType());
}

TEST_F(GlobalVariableConnectionTest, AConnectionInAnyDiagramCounts) {
  const morlin::sdf::ModelPtr second = addProgram("Q");
  const ActorPtr reader = addUnit(defaultVariant(Reader, second.get()), "speed", second.get());
  const ActorPtr sink = addUnit(defaultVariant("Test Sink", second.get()), "Sink", second.get());
  EXPECT_TRUE(speed->canSelectType());
  // The edge goes straight into the second program's graph, leaving the fixture's own program
  // without units.
  second->getSDFGraph()->addEdge(reader, sink, reader->getOutConnector("value"), sink->getInConnector("in"));
  EXPECT_FALSE(speed->canSelectType());

  // The edge still exists when its program leaves the project, so diagrams outside the project no
  // longer count.
  project->removeSDFModel(second);
  EXPECT_TRUE(speed->canSelectType());
}

// Two decoys surround "speed": a connected reader of "limit", and a connected "Test Pass" unit
// that bears the name "speed" but is neither reader nor writer.
TEST_F(GlobalVariableConnectionTest, OnlyReadersAndWritersOfTheVariableCount) {
  const GlobalVariablePtr limit =
      GlobalVariable::create(int16, VariableType::READ_WRITE, "limit", project.get());
  ASSERT_TRUE(project->addGlobalVariable(limit));
  const ActorPtr limitReader = addUnit(Reader, "limit");
  const ActorPtr sink = addUnit("Test Sink", "Sink");
  connect(limitReader, "value", sink, "in");
  // Another unit type bearing the variable's name.
  const ActorPtr pass = addUnit("Test Pass", "speed");
  const ActorPtr source = addUnit("Test Source", "Source");
  connect(source, "out", pass, "in");
  const ActorPtr other = addUnit("Test Sink", "Other");
  connect(pass, "out", other, "in");

  EXPECT_TRUE(speed->canSelectType());
  EXPECT_FALSE(limit->canSelectType());
}

TEST_F(GlobalVariableConnectionTest, UnitsNamedLikeAVariableUseIt) {
  const morlin::sdf::ModelPtr second = addProgram("Q");
  EXPECT_FALSE(project->isGlobalVariableReferenced(speed));

  const ActorPtr reader = addUnit(Reader, "speed");
  EXPECT_TRUE(project->isGlobalVariableReferenced(speed));
  EXPECT_TRUE(project->isGlobalVariableReferenced(speed, program));
  EXPECT_FALSE(project->isGlobalVariableReferenced(speed, second));
  // A null program means "not referenced"; it does not fall back to searching the whole project.
  EXPECT_FALSE(project->isGlobalVariableReferenced(speed, morlin::sdf::ModelPtr()));
  EXPECT_FALSE(project->isGlobalVariableReferenced(GlobalVariablePtr()));

  graph().removeActor(reader);
  EXPECT_FALSE(project->isGlobalVariableReferenced(speed));
}

TEST_F(GlobalVariableConnectionTest, ADeviceInstanceInUseStays) {
  const morlin::sdf::ModelPtr second = addProgram("Q");
  modeltest::RecordingObserver observer;
  // Subscribed to removals alone, so the number of records equals the number of removals
  // announced.
  project->registerObserver(morlin::observer::DEVICE_REMOVED, &observer);
  EXPECT_FALSE(project->isDeviceInstanceReferenced(device));

  const ActorPtr unit = addUnit("Test Source", "Source");
  EXPECT_TRUE(project->isDeviceInstanceReferenced(device));
  EXPECT_TRUE(project->isDeviceInstanceReferenced(device, program));
  EXPECT_FALSE(project->isDeviceInstanceReferenced(device, second));
  EXPECT_FALSE(project->isDeviceInstanceReferenced(device, morlin::sdf::ModelPtr()));

  // Refusal shows in three ways: the call returns false, the count stays at two and no removal is
  // announced.
  EXPECT_FALSE(project->removeDeviceInstance(device));
  // The device and the project's "Variables" device.
  EXPECT_EQ(2u, project->getDeviceInstancesCount());
  EXPECT_TRUE(observer.records().empty());

  // An instance outside the project is used by nobody in it.
  const morlin::device::model::DeviceInstancePtr stranger =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Stranger"), nullptr);
  EXPECT_FALSE(project->isDeviceInstanceReferenced(stranger));

  graph().removeActor(unit);
  EXPECT_FALSE(project->isDeviceInstanceReferenced(device));
  // The same call succeeds once the last unit of the device is gone, and announces the removal
  // once.
  EXPECT_TRUE(project->removeDeviceInstance(device));
  EXPECT_EQ(1u, observer.records().size());
}

} // namespace
