// The diagram graph: adding and removing units and edges with their notifications, the name
// index, connection checks and type negotiation, refused edits that leave the graph unchanged,
// and the delay questions.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/model/ActorNotRegistered.h"
#include "morlin/model/EdgeNotRegistered.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/SDFCannotMergeSubSchedule.h"
#include "morlin/model/SDFConnectorDoesNotExist.h"
#include "morlin/model/SDFConnectorTypesDoNotMatch.h"
#include "morlin/model/SDFEdgeAlreadyRegistered.h"
#include "morlin/model/SDFInConnectorAlreadyConnected.h"
#include "morlin/model/SDFInvalidRate.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::observer::DataRole;
using morlin::sdf::ActorPtr;
using morlin::sdf::ConnectorPtr;
using morlin::sdf::SDFedgeId;
using morlin::sdf::SDFGraph;

// Only util::Exception is turned into text; anything else escapes and fails the test. The
// placeholder makes a comparison with an expected message fail as well when the action throws
// nothing.
std::string caught(const std::function<void()>& action) {
  try {
    action();
  } catch (const util::Exception& e) {
    return e.what();
  }
  return "<nothing thrown>";
}

class SDFGraphTest : public sdftest::SdfProgramFixture {
protected:
  /// The graph's state in a form that tells any change: units, names found, edges with their fields.
  std::string snapshot() const {
    // The asterisk marks a unit that the name index returns for its own name, so "unit A*;" says
    // both that A exists and that it can be found. Connector types are not part of the text; tests
    // that care about them have to ask typeOf as well.
    std::string text;
    for (auto range = boost::vertices(graph().getGraph()); range.first != range.second; ++range.first) {
      const ActorPtr& unit = graph().getActor(*range.first);
      text += "unit " + unit->getName().toStdString() +
              (graph().getActorByName(unit->getName()) == unit ? "*" : "") + ";";
    }
    for (auto range = boost::edges(graph().getGraph()); range.first != range.second; ++range.first) {
      const auto& edge = *range.first;
      text += "edge " + graph().getEdgeId(edge).toString() + " " +
              graph().getEdgeOutConnector(edge)->getActor()->getName().toStdString() + "." +
              graph().getEdgeOutConnector(edge)->getVarName() + ">" +
              graph().getEdgeInConnector(edge)->getActor()->getName().toStdString() + "." +
              graph().getEdgeInConnector(edge)->getVarName() + " " +
              std::to_string(graph().getProduction(edge)) + "/" +
              std::to_string(graph().getConsumption(edge)) + "/" + std::to_string(graph().getDelay(edge)) +
              ";";
    }
    return text;
  }

  // Inputs are searched before outputs, so a name present on both sides yields the input's type.
  // The connector must exist on one side, because the result is dereferenced unchecked.
  static std::string typeOf(const ActorPtr& unit, const std::string& connector) {
    ConnectorPtr c = unit->getInConnector(connector);
    if (!c) {
      c = unit->getOutConnector(connector);
    }
    return c->getType()->getXmlId(false).toStdString();
  }

  // The cast is unchecked: the unit needs an input "a" whose type is a TypeTemplate. The choice
  // reaches the unit's other connectors of the same template too, which is why tests can set "a"
  // here and then read "out" or "b".
  void selectT(const ActorPtr& unit, const char* type) {
    static_cast<morlin::model::TypeTemplate&>(*unit->getInConnector("a")->getType())
        .setCurrentSpecializationId(this->type(type)->getId(true));
  }
};

TEST_F(SDFGraphTest, UnitEntersWithRenameThenAddedOnUnitThenOnGraph) {
  modeltest::RecordingObserver onGraph, onDevice;
  graph().registerObserver(&onGraph);
  device->registerObserver(morlin::observer::GRAPH_ELEMENT_ADDED, &onDevice);
  const ActorPtr a = addUnit("Test Pass", "A");

  // The rename comes first, so index 1 below is the addition. ASSERT stops the test before records
  // are indexed that do not exist.
  ASSERT_EQ((std::vector<DataRole>{morlin::observer::ACTOR_RENAMED, morlin::observer::GRAPH_ELEMENT_ADDED}),
            onGraph.roles());
  EXPECT_EQ(a, onGraph.records()[1].payload.get<ActorPtr>());
  ASSERT_EQ(1u, onDevice.records().size()); // the unit's own announcement, through its device instance
  EXPECT_EQ(a.get(), onDevice.records()[0].source);
  EXPECT_EQ(a, graph().getActorByName(util::XmlString("A")));
  EXPECT_EQ(program.get(), *a->getParentProgramsBegin());
}

TEST_F(SDFGraphTest, RemovingAUnitRemovesItsEdgesFirstThenAnnouncesTheUnit) {
  const ActorPtr a = addUnit("Test Double", "A");
  const ActorPtr b = addUnit("Test Double", "B");
  const SDFedgeId first = connect(a, "x", b, "a");
  const SDFedgeId second = connect(a, "y", b, "b");
  // This edge leaves B while the other two enter it, so the removal has to clear both directions.
  const SDFedgeId third = connect(b, "x", a, "a", 1, 1, 1);
  modeltest::RecordingObserver onGraph, onUnit;
  graph().registerObserver(&onGraph);
  b->registerObserver(morlin::observer::GRAPH_ELEMENT_REMOVED, &onUnit);

  graph().removeActor(b);

  const auto records = onGraph.records();
  // Three edges and one unit give four records: 0 to 2 carry the edges and 3 carries the unit.
  ASSERT_EQ(4u, records.size());
  std::vector<SDFedgeId> removed;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(morlin::observer::GRAPH_ELEMENT_REMOVED, records[i].role);
    // The id is read from the EdgeInfo payload, since by now the graph no longer knows the edge
    // and getEdge would throw.
    removed.push_back(records[i].payload.get<SDFGraph::EdgeInfo>().getEdgeId());
  }
  EXPECT_EQ((std::vector<SDFedgeId>{first, second, third}), removed);
  EXPECT_EQ(b, records[3].payload.get<ActorPtr>());
  ASSERT_EQ(1u, onUnit.records().size());
  EXPECT_EQ(b, onUnit.records()[0].payload.get<ActorPtr>());
  EXPECT_EQ("unit A*;", snapshot());
  // The connector keeps its own list of edges, which the snapshot does not show, so it is checked
  // separately.
  EXPECT_EQ(0u, a->getOutConnector("x")->getNumConnectedEdges());
  EXPECT_FALSE(graph().getActorByName(util::XmlString("B")));
  EXPECT_TRUE(addUnit("Test Pass", "B")); // its name is free again
}

TEST_F(SDFGraphTest, SecondEdgeIntoAnInputIsRefusedWithoutGraphNotification) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Sink", "B");
  const ActorPtr c = addUnit("Test Source", "C");
  const SDFedgeId kept = connect(a, "out", b, "in");
  const std::string before = snapshot();
  // Registered only after the first connection, so any record would stem from the refused attempt
  // alone.
  modeltest::RecordingObserver onGraph;
  graph().registerObserver(&onGraph);

  EXPECT_EQ("In-connector in of actor B has already been connected.",
            caught([&] { connect(c, "out", b, "in"); }));
  EXPECT_TRUE(onGraph.records().empty());
  EXPECT_EQ(before, snapshot());
  // Both connectors keep their own edge lists: the input must still name the first edge, and the
  // refused output must hold none.
  EXPECT_EQ(kept, *b->getInConnector("in")->getConnectedEdgesBegin());
  EXPECT_EQ(0u, c->getOutConnector("out")->getNumConnectedEdges());
}

TEST_F(SDFGraphTest, ConnectorsOfTheWrongSideAreReportedPerSide) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  const std::string id = type("int16")->getId(true).toString();
  const ConnectorPtr out = a->getOutConnector("out");
  // An output is passed where the input belongs. Both connectors are int16 with the same ID, so
  // the refusal comes from the side and not from the type, even though the message speaks of
  // types.
  const ConnectorPtr wrong = b->getOutConnector("out");
  EXPECT_FALSE(graph().isCompatible(a, b, out, wrong));
  EXPECT_EQ("The types of the output and input connector to be connected do not match:\n"
            "Actor \"A\", connector \"out\" has type \"int16\" (ID " +
                id +
                ")\n"
                "Actor \"B\", connector \"out\" has type \"int16\" (ID " +
                id + ")",
            caught([&] { graph().addEdge(a, b, out, wrong); }));
  // A connector of another unit is foreign, even with the right name.
  EXPECT_THROW(graph().addEdge(a, b, out, a->getInConnector("in")), morlin::SDFConnectorTypesDoNotMatch);
  // T is created while the arguments are evaluated, before the edge is refused, so it stays in the
  // graph and appears in the snapshot below.
  EXPECT_THROW(connect(a, "out", addUnit("Test Text", "T"), "in"), morlin::SDFConnectorTypesDoNotMatch);
  EXPECT_EQ("unit A*;unit B*;unit T*;", snapshot());
}

TEST_F(SDFGraphTest, OutputFeedsAnyNumberOfEdgesAndShortFormsUseUnitRates) {
  const ActorPtr a = addUnit("Test Source", "A");
  const ActorPtr b = addUnit("Test Sink", "B");
  const ActorPtr c = addUnit("Test Sink", "C");
  const SDFedgeId first = connect(a, "out", b, "in", 2, 3, 4);
  // The form without numbers gives production 1, consumption 1 and delay 0, whatever rates the
  // other edge on the same output has (here 2, 3 and 4).
  const SDFedgeId second = graph().addEdge(a, c, a->getOutConnector("out"), c->getInConnector("in"));
  EXPECT_NE(first, second);
  const auto edge = graph().getEdge(second);
  EXPECT_EQ(1u, graph().getProduction(edge));
  EXPECT_EQ(1u, graph().getConsumption(edge));
  EXPECT_EQ(0u, graph().getDelay(edge));
  EXPECT_EQ(2u, a->getOutConnector("out")->getNumConnectedEdges());
  // The input passed belongs to C while B is named as its unit, and the second edge already
  // occupies it. The question is answered with false, where addEdge would throw.
  EXPECT_TRUE(graph().isConnectable(a, b, a->getOutConnector("out"), c->getInConnector("in")) == false);
}

TEST_F(SDFGraphTest, ErrorsNameTheirUnitsAndConnectors) {
  const ActorPtr a = addUnit("Test Pass", "A");
  EXPECT_EQ("Cannot merge sub-schedule. Current node has 2 children. Referenced actor is A.",
            caught([&] { throw morlin::SDFCannotMergeSubSchedule(2, a); }));
  // A does have this connector. The message is built from the arguments alone, so the exception
  // can be tested without provoking the real failure.
  EXPECT_EQ("Actor A does not have connector in.",
            caught([&] { throw morlin::SDFConnectorDoesNotExist(a, a->getInConnector("in")); }));
  const morlin::SDFInConnectorAlreadyConnected error(a, a->getInConnector("in"));
  // Throwing or catching by value may copy an exception, so the unit, the connector and the text
  // all have to survive a copy.
  const morlin::SDFInConnectorAlreadyConnected copy(error);
  EXPECT_EQ(a, copy.actor());
  EXPECT_EQ(error.connector(), copy.connector());
  EXPECT_EQ(std::string(error.what()), copy.what());
}

TEST_F(SDFGraphTest, RemovedEdgeIdIsUnknownUntilAddedAgain) {
  const ActorPtr a = addUnit("Test Source", "A");
  const ActorPtr b = addUnit("Test Sink", "B");
  const SDFedgeId id = connect(a, "out", b, "in");
  graph().removeEdge(id);
  EXPECT_THROW(graph().getEdge(id), morlin::EdgeNotRegistered);
  // This form takes the id from the caller. Removal has released it, so it is accepted again and
  // leads to the new edge; an id still in use is refused, as the bad-input cases show.
  graph().addEdge(a, b, a->getOutConnector("out"), b->getInConnector("in"), id);
  EXPECT_EQ(id, graph().getEdgeId(graph().getEdge(id)));
}

TEST_F(SDFGraphTest, BadInputIsRefusedAndLeavesTheGraphUnchanged) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  const SDFedgeId used = connect(a, "out", b, "in");
  const morlin::sdf::ModelPtr other = addProgram("Q");
  // X is registered in program Q only, so the graph under test must treat it as unknown although
  // it belongs to the same project.
  const ActorPtr foreign = addUnit(defaultVariant("Test Pass", other.get()), "X", other.get());
  const std::string before = snapshot();
  // Observing starts after the setup, so the empty record list at the end covers exactly the
  // refused edits.
  modeltest::RecordingObserver onGraph;
  graph().registerObserver(&onGraph);
  tessil::gen::Generator plain;

  struct Case {
    const char* name;
    std::function<void()> action;
    std::string message;
  };
  const std::string notRegistered = "The actor \"X\" has not been registered!";
  const std::string unknownEdge = "The edge you are trying to access has never been registered!";
  // The edges with a bad rate or a used id run from B's output to A's free input, so nothing else
  // about them could cause the refusal. The used id belongs to the edge from A to B, whose rates
  // the two setter cases try to zero.
  const std::vector<Case> cases = {
      {"remove foreign unit", [&] { graph().removeActor(foreign); }, notRegistered},
      {"vertex of foreign unit", [&] { graph().getVertex(foreign); }, notRegistered},
      {"edge from foreign unit",
       [&] { graph().addEdge(foreign, a, foreign->getOutConnector("out"), a->getInConnector("in")); },
       notRegistered},
      {"delay with foreign unit", [&] { graph().determineDelay(a, foreign, {}, {}); }, notRegistered},
      {"unknown edge", [&] { graph().removeEdge(SDFedgeId()); }, unknownEdge},
      {"look up unknown edge", [&] { graph().getEdge(SDFedgeId()); }, unknownEdge},
      {"edge id in use",
       [&] { graph().addEdge(b, a, b->getOutConnector("out"), a->getInConnector("in"), used); },
       "The edge id " + used.toString() + " is already in use in this graph."},
      {"production 0", [&] { connect(b, "out", a, "in", 0, 1); },
       "The production rate of an edge must be at least 1, not 0."},
      {"consumption 0", [&] { connect(b, "out", a, "in", 1, 0); },
       "The consumption rate of an edge must be at least 1, not 0."},
      {"set production 0", [&] { graph().setProduction(graph().getEdge(used), 0); },
       "The production rate of an edge must be at least 1, not 0."},
      {"set consumption 0", [&] { graph().setConsumption(graph().getEdge(used), 0); },
       "The consumption rate of an edge must be at least 1, not 0."},
      {"graph generator", [&] { graph().acceptGenerator(plain); }, "Generator is not an SDFVisitor!"},
      {"unit generator", [&] { a->acceptGenerator(plain); }, "Generator is not an SDFVisitor!"},
      {"program generator", [&] { program->acceptGenerator(plain); }, "Generator is not an SDFVisitor!"},
      {"duplicate name", [&] { addUnit("Test Pass", "A"); }, "The name A has already been used."},
  };
  // The snapshot is compared after each case, so the first name reported is the case that left a
  // trace; later cases then differ too, because they share the same graph.
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, caught(c.action)) << c.name;
    EXPECT_EQ(before, snapshot()) << c.name;
  }
  EXPECT_TRUE(onGraph.records().empty());
  // The other program must also be untouched: it still holds X and nothing else.
  EXPECT_EQ(1u, boost::num_vertices(other->getSDFGraph()->getGraph()));
}

TEST_F(SDFGraphTest, DelayZeroIsAcceptedAndSettersNotifyOnlyForDelay) {
  const ActorPtr a = addUnit("Test Source", "A");
  const ActorPtr b = addUnit("Test Sink", "B");
  const SDFedgeId id = connect(a, "out", b, "in", 1, 1, 0);
  const auto edge = graph().getEdge(id);
  modeltest::RecordingObserver onGraph;
  graph().registerObserver(&onGraph);
  graph().setProduction(edge, 3);
  graph().setConsumption(edge, 2);
  // Changing the rates from 1/1 to 3/2 is silent; the getters at the end prove that the values
  // were stored all the same.
  EXPECT_TRUE(onGraph.records().empty());
  // The delay is already 0, yet both calls notify: the setter does not compare old and new values.
  // Two calls therefore give two records, each of which would reach a listener.
  graph().setDelay(edge, 0);
  graph().setDelay(edge, 0);
  ASSERT_EQ(2u, onGraph.records().size());
  EXPECT_EQ(morlin::observer::DELAY_CHANGED, onGraph.records()[0].role);
  // A delay change carries the bare edge id, unlike a removal, which carries an EdgeInfo.
  EXPECT_EQ(id, onGraph.records()[0].payload.get<SDFedgeId>());
  EXPECT_EQ(3u, graph().getProduction(edge));
  EXPECT_EQ(2u, graph().getConsumption(edge));
}

TEST_F(SDFGraphTest, TypeNegotiationFollowsTheFourCases) {
  // The last list gives each template its candidate types, and the first candidate is the one a
  // new unit starts with: Test Wide starts as string and Test Wide2 as bool, as the last case
  // relies on.
  addUnitType("Test Choose", {{"a:U"}, {"out:U"}, {}, {{"U", {"string", "float"}}}});
  addUnitType("Test Wide", {{"a:V"}, {"out:V"}, {}, {{"V", {"string", "int16", "float"}}}});
  addUnitType("Test Wide2", {{"a:W"}, {"out:W"}, {}, {{"W", {"bool", "int16", "float"}}}});

  // The input may take the output's current type: the input's unit switches.
  const ActorPtr x = addUnit("Test Generic", "X");
  const ActorPtr y = addUnit("Test Generic", "Y");
  selectT(x, "float");
  connect(x, "out", y, "a");
  // Read from "b", which is not wired, to show that the whole unit switched and not just the
  // connected input.
  EXPECT_EQ("float", typeOf(y, "b"));

  // Only the output may choose and may take the input's type: the output's unit switches.
  const ActorPtr g = addUnit("Test Generic", "G");
  selectT(g, "float");
  connect(g, "out", addUnit("Test Sink", "S"), "in");
  // The sink's input offers no choice, so the generic unit gives up the float chosen above and
  // goes back to int16.
  EXPECT_EQ("int16", typeOf(g, "out"));

  // Both may choose and share exactly one candidate: both switch to it.
  const ActorPtr h = addUnit("Test Generic", "H");
  const ActorPtr c = addUnit("Test Choose", "C");
  // H starts as int16 and C as string. Neither can take the other's current type, but float is a
  // candidate of both and the only one, so both move to it.
  connect(h, "out", c, "a");
  EXPECT_EQ("float", typeOf(h, "out"));
  EXPECT_EQ("float", typeOf(c, "a"));

  // Two shared candidates, neither current: joined, no type changes.
  const ActorPtr v = addUnit("Test Wide", "V");
  const ActorPtr w = addUnit("Test Wide2", "W");
  connect(v, "out", w, "a");
  // Test Wide and Test Wide2 share int16 and float, while their current types are string and bool.
  // With two possible answers nothing is chosen, so the edge exists between connectors whose types
  // still differ.
  EXPECT_EQ("string", typeOf(v, "out"));
  EXPECT_EQ("bool", typeOf(w, "a"));
}

TEST_F(SDFGraphTest, EdgeToAGlobalVariableUnitChoosesTheVariablesType) {
  ASSERT_TRUE(project->addGlobalVariable("speed", type("float")));
  const ActorPtr writer = addUnit("TYK GmbH Global Variable Writer", "speed");
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "speed");
  const ActorPtr g = addUnit("Test Generic", "G");
  connect(g, "out", writer, "new_value");
  // The variable was declared float. Wiring the int16 output into the writer changes the variable
  // itself, and the reader follows because it is named after the same variable; G keeps its type.
  EXPECT_EQ("int16", project->globalVariableByName("speed")->getType()->getXmlId(false).toStdString());
  EXPECT_EQ("int16", typeOf(reader, "value"));
  EXPECT_EQ("int16", typeOf(g, "out"));
  // Once the writer is wired, the variable keeps its type: a float output cannot join the reader.
  const ActorPtr f = addUnit("Test Generic", "F");
  selectT(f, "float");
  EXPECT_FALSE(reader->getOutConnector("value")->canSelectType());
  // The reader can no longer choose, so the generic unit on the other end must yield and moves
  // from float to int16.
  connect(reader, "value", f, "a");
  EXPECT_EQ("int16", typeOf(f, "a"));
}

TEST_F(SDFGraphTest, RefusedEdgeChangesNoUnitsType) {
  const ActorPtr x = addUnit("Test Generic", "X");
  const ActorPtr y = addUnit("Test Generic", "Y");
  const ActorPtr z = addUnit("Test Generic", "Z");
  // Y's input is occupied here so that the later attempt fails.
  connect(z, "out", y, "a");
  selectT(x, "float");
  // If types were negotiated before the occupied input is noticed, Y would switch to float and the
  // edge would then be refused. Checking both units shows that the refusal comes first.
  EXPECT_THROW(connect(x, "out", y, "a"), morlin::SDFInConnectorAlreadyConnected);
  EXPECT_EQ("float", typeOf(x, "out"));
  EXPECT_EQ("int16", typeOf(y, "a"));
}

TEST_F(SDFGraphTest, NameIndexHoldsOnlyUnitsWhoseNamesMustBeUnique) {
  const auto fixed = addVariant("Test Pass", "Fixed");
  // With renaming forbidden the requested name is ignored, so every unit of this variant is called
  // "actor", and such names cannot be kept unique.
  fixed->attributes()->setValue(morlin::sdf::ActorVariantAttributes::ALLOWRENAME, "false");
  const ActorPtr first = addUnit(fixed, "anything");
  EXPECT_EQ(util::XmlString("actor"), first->getName());
  EXPECT_FALSE(graph().getActorByName(util::XmlString("actor")));

  // Another unit may take the name, and the unit outside the index never removes its entry.
  const ActorPtr indexed = addUnit("Test Pass", "actor");
  const ActorPtr second = addUnit(fixed, "other");
  // The second unit is also called "actor". Erasing the index entry by name alone would lose the
  // entry of the indexed unit, so the removal must respect who owns it.
  graph().removeActor(second);
  EXPECT_EQ(indexed, graph().getActorByName(util::XmlString("actor")));
  EXPECT_THROW(addUnit("Test Pass", "actor"), morlin::NameIsNotUniqueException);

  // Interface and global-variable units may share names and are never found by name.
  const ActorPtr in1 = addUnit("TYK GmbH Input Interface", "in");
  const ActorPtr in2 = addUnit("TYK GmbH Input Interface", "in");
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "in");
  EXPECT_FALSE(graph().getActorByName(util::XmlString("in")));
  // The answer depends on the unit asking. The interface unit is exempt from uniqueness, so a
  // taken name is fine. The fixed unit is told no, since another unit holds the entry even though
  // its own name is the same. The holder may keep its own name.
  EXPECT_TRUE(graph().isUniqueActorName(util::XmlString("actor"), in1));
  EXPECT_FALSE(graph().isUniqueActorName(util::XmlString("actor"), first));
  EXPECT_TRUE(graph().isUniqueActorName(util::XmlString("actor"), indexed));
  // Three units are already named "in", but none is in the index, so an ordinary unit can still
  // claim the name.
  const ActorPtr plain = addUnit("Test Pass", "in");
  // Removing one namesake and renaming another both touch the name "in"; neither may disturb the
  // entry of the ordinary unit.
  graph().removeActor(in2);
  reader->setName(util::XmlString("elsewhere"));
  EXPECT_EQ(plain, graph().getActorByName(util::XmlString("in")));
}

TEST_F(SDFGraphTest, EmptyNamesStayOutOfTheIndexButAreAnnounced) {
  modeltest::RecordingObserver onGraph;
  graph().registerObserver(morlin::observer::ACTOR_RENAMED, &onGraph);
  const ActorPtr a = addUnit("Test Pass", "");
  // A second empty name does not clash with the first, because empty names are never entered in
  // the index.
  const ActorPtr b = addUnit("Test Pass", "");
  EXPECT_EQ(2u, onGraph.records().size());
  EXPECT_FALSE(graph().getActorByName(util::XmlString("")));
  EXPECT_EQ(a, onGraph.records()[0].payload.get<ActorPtr>());
}

TEST_F(SDFGraphTest, DelayNeededOnlyForDelayFreeCyclesThroughBothUnits) {
  const ActorPtr a = addUnit("Test Double", "A");
  const ActorPtr b = addUnit("Test Double", "B");
  const ActorPtr c = addUnit("Test Double", "C");
  // The loop on A is delay-free throughout the test. It makes A to A need a delay, but it never
  // passes B, so it must not influence the answers for A and B.
  connect(a, "x", a, "a");
  EXPECT_EQ(1u, graph().determineDelay(a, a, {}, {}));
  EXPECT_EQ(0u, graph().determineDelay(a, b, {}, {}));
  connect(a, "y", b, "a");
  const SDFedgeId back = connect(b, "x", a, "b");
  EXPECT_EQ(1u, graph().determineDelay(a, b, {}, {}));
  EXPECT_EQ(0u, graph().determineDelay(a, c, {}, {}));
  // The cycle A>B>A now holds a delay on its way back, so the answer falls from 1 to 0 although
  // A's own loop is still without one.
  graph().setDelay(graph().getEdge(back), 1);
  EXPECT_EQ(0u, graph().determineDelay(a, b, {}, {}));
}

TEST_F(SDFGraphTest, UnneededDelayListsDelaysOnNoCycle) {
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  const ActorPtr c = addUnit("Test Pass", "C");
  const SDFedgeId delayed = connect(a, "out", b, "in", 1, 1, 1);
  connect(b, "out", c, "in");
  std::vector<morlin::sdf::SDFedgeDescriptor> unneeded;
  graph().unneededDelay(unneeded);
  ASSERT_EQ(1u, unneeded.size());
  EXPECT_EQ(delayed, graph().getEdgeId(unneeded[0]));
  // The chain becomes the cycle A>B>C>A, so the delay on A>B is now needed and is no longer
  // listed.
  connect(c, "out", a, "in");
  unneeded.clear();
  graph().unneededDelay(unneeded);
  EXPECT_TRUE(unneeded.empty());
}

} // namespace
