// Connectors and state variables: attaching and detaching edge ids with their announcements, the
// connector's own properties and display information.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "plugin/gui/PropertyBuffer.h"

namespace {

using morlin::observer::DataRole;
using morlin::sdf::ConnectorPtr;
using morlin::sdf::SDFedgeId;
using tyk::core::variant::Variant;

// Attaches edge ids to the connectors of a single unit and records what each connector announces.
// SetUp registers one observer on the input and one on the output after the unit has been built,
// so the tests see only what they cause themselves. Edge ids are used without real edges, because
// connect and disconnect work on the id alone. The property tests also compare the connector with
// its type and with the same connector of another unit.
class ConnectorTest : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override {
    SdfProgramFixture::SetUp();
    unit = addUnit("Test Pass", "A");
    input = unit->getInConnector("in");
    output = unit->getOutConnector("out");
    input->registerObserver(&onInput);
    output->registerObserver(&onOutput);
  }

  morlin::sdf::ActorPtr unit;
  ConnectorPtr input, output;
  modeltest::RecordingObserver onInput, onOutput;
};

TEST_F(ConnectorTest, InputTakesOneEdgeAndOutputAny) {
  // Each default-constructed id is a new, distinct one, as the count of 2 on the output shows.
  const SDFedgeId first, second;
  EXPECT_TRUE(input->connect(first));
  // The general change comes first and the specific one second, and the second carries the edge
  // id.
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::VALUE_CHANGED, morlin::observer::EDGE_ATTACHED}),
            onInput.roles());
  EXPECT_EQ(first, onInput.records()[1].payload.get<SDFedgeId>());
  onInput.clear();
  // The input is already taken, so the second id is refused without any announcement and the first
  // stays attached.
  EXPECT_FALSE(input->connect(second));
  EXPECT_TRUE(onInput.records().empty());
  EXPECT_EQ(1u, input->getNumConnectedEdges());

  EXPECT_TRUE(output->connect(first));
  EXPECT_TRUE(output->connect(second));
  // Attaching the same id again succeeds and is announced, but it is stored once. Three calls with
  // two announcements each make 6 records for 2 edges.
  EXPECT_TRUE(output->connect(first));
  EXPECT_EQ(2u, output->getNumConnectedEdges());
  EXPECT_EQ(6u, onOutput.records().size());
  EXPECT_EQ(first, *output->getConnectedEdgesBegin());
  EXPECT_EQ(2u, output->getProperty("connected-edges").toUInt());
}

TEST_F(ConnectorTest, DisconnectAnnouncesEvenAnUnattachedId) {
  const SDFedgeId attached, stranger;
  output->connect(attached);
  onOutput.clear();
  // The stranger was never attached. Both announcements go out all the same, while the count stays
  // at 1.
  output->disconnect(stranger);
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::VALUE_CHANGED, morlin::observer::EDGE_DETACHED}),
            onOutput.roles());
  EXPECT_EQ(1u, output->getNumConnectedEdges());
  output->disconnect(attached);
  EXPECT_EQ(0u, output->getNumConnectedEdges());
}

TEST_F(ConnectorTest, VisibilityIsTheConnectorsOwn) {
  const ConnectorPtr other = addUnit("Test Pass", "B")->getInConnector("in");
  const bool shown = input->getProperty("visible").toBool();
  // Text that is no truth value is refused, and observers hear nothing.
  EXPECT_FALSE(input->setProperty("visible", Variant(std::string("maybe"))));
  EXPECT_TRUE(onInput.records().empty());

  // Setting the current value still reports the property, but no display change, since nothing on
  // show differs.
  EXPECT_TRUE(input->setProperty("visible", Variant(shown)));
  ASSERT_EQ((std::vector<DataRole>{morlin::observer::PROPERTY_CHANGED}), onInput.roles());
  EXPECT_EQ(shown, onInput.records()[0].payload.toBool());

  onInput.clear();
  EXPECT_TRUE(input->setProperty("visible", Variant(!shown)));
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::CONNECTOR_DISPLAY_CHANGED,
                                   morlin::observer::PROPERTY_CHANGED}),
            onInput.roles());
  // The change goes into the connector's own display information. The type and the other unit's
  // connector keep the old value.
  EXPECT_EQ(!shown, input->getInfo()->display());
  EXPECT_EQ(shown, unit->getActorType()->getInConnectorType("in")->info()->display());
  EXPECT_EQ(shown, other->getInfo()->display()) << "another unit's connector keeps the type's";
  modeltest::RecordingObserver late;
  input->registerObserver(&late);
  EXPECT_TRUE(input->setProperty("visible", Variant(shown)));
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::CONNECTOR_DISPLAY_CHANGED,
                                   morlin::observer::PROPERTY_CHANGED}),
            late.roles())
      << "an observer registered after the change hears the next one";
  // The observer is a local of this test, so it is taken off before it goes out of scope.
  input->deregisterObserver(&late);
  // Switches the value once more so that the internal setter below has a real change to make.
  EXPECT_TRUE(input->setProperty("visible", Variant(!shown)));

  onInput.clear();
  // The internal setter changes the display in the same way but leaves out the PROPERTY_CHANGED
  // notice.
  EXPECT_TRUE(input->setPropertyInternal("visible", Variant(shown)));
  EXPECT_EQ((std::vector<DataRole>{morlin::observer::CONNECTOR_DISPLAY_CHANGED}), onInput.roles());
}

TEST_F(ConnectorTest, PropertiesAndTypeChoice) {
  const auto properties = output->getProperties();
  std::vector<std::string> names;
  for (auto it = properties->begin(); it != properties->end(); ++it) {
    names.push_back(it->first);
  }
  EXPECT_EQ((std::vector<std::string>{"access-mode", "connected-edges", "debug", "visible"}), names);
  EXPECT_EQ(0u, output->getProperty("connected-edges").toUInt());
  // A state variable takes no edges and answers -1, which keeps it apart from a connector with 0
  // edges.
  EXPECT_EQ(-1,
            addUnit("Test Generic", "G")->getStateVariable("count")->getProperty("connected-edges").toInt());
  // The edge count can be read as a property but not written.
  EXPECT_FALSE(output->setProperty("connected-edges", Variant(3u)));
  EXPECT_TRUE(output->getProperty("nosuch").isEmpty());
  EXPECT_FALSE(input->canSelectType());
  EXPECT_EQ(morlin::sdf::CONNECTOR_IN, input->getDirection());
  EXPECT_EQ(morlin::sdf::CONNECTOR_OUT, output->getDirection());
}

} // namespace
