// The diagram writer: md:utspecs and md:sdfs as the project file holds them, checked against the
// project schema by two validators, and read back into a second project.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "SdfXmlFixture.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tessil/Exception.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "tessil/xercesc/XmlSerializer.h"

using namespace XERCES_CPP_NAMESPACE;
using morlin::gen::session::SerializationIdSession;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;
using tyk::core::variant::Variant;

namespace {

// Tests here build units through the fixture, call write(), and compare an outline of one section
// instead of raw XML, so indentation and namespace declarations on the root cannot affect a
// result. Both helpers named outline are overloads: the text version parses a document and picks
// the section, and the element version turns that subtree into a string.
class XMLGeneratorTest : public sdftest::SdfXmlFixture {
protected:
  /// The element of the section (md:utspecs or md:sdfs) as text: each element as its name, its
  /// attributes in the order the XML layer keeps them (by name) in parentheses and its child
  /// elements in brackets.
  static std::string outline(const std::string& text, const char* section) {
    util::XmlSerializer serializer;
    DOMDocument* document = serializer.loadFromMem(text.data(), static_cast<int>(text.size()), true, "p.xml");
    std::string result;
    // Only direct children of the root are compared, by their prefixed tag name. A section that is
    // absent leaves the result empty, which differs from an empty section, outlined as its bare
    // name.
    for (DOMElement* child = document->getDocumentElement()->getFirstElementChild(); child;
         child = child->getNextElementSibling()) {
      if (util::XmlString(section) == child->getTagName()) {
        result = outline(child);
      }
    }
    // Releasing the document frees every node the loop walked, so it has to come after the outline
    // has been copied into a std::string.
    document->release();
    return result;
  }

  // Recurses depth first and appends each element in document order. An element md:a with
  // attribute md:id=1 and an empty child md:b becomes "md:a(md:id=1)[md:b]". Character data is not
  // part of the result, so a test on text content would need another helper.
  static std::string outline(DOMElement* element) {
    std::string text = util::XmlString(element->getTagName()).toStdString();
    DOMNamedNodeMap* const attributes = element->getAttributes();
    if (attributes->getLength() > 0) {
      text += "(";
      for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        DOMNode* const attribute = attributes->item(i);
        text += (i ? " " : "") + util::XmlString(attribute->getNodeName()).toStdString() + "=" +
                util::XmlString(attribute->getNodeValue()).toStdString();
      }
      text += ")";
    }
    // Brackets appear only around at least one child element, so an element with none ends after
    // its name or attributes. Whitespace between tags is skipped because only element nodes are
    // visited.
    if (DOMElement* child = element->getFirstElementChild()) {
      text += "[";
      for (; child; child = child->getNextElementSibling()) {
        text += outline(child) + (child->getNextElementSibling() ? " " : "");
      }
      text += "]";
    }
    return text;
  }

  /// Chooses `typeXmlId` for the unit's template T.
  void specialise(const ActorPtr& unit, const char* typeXmlId) {
    // The present type of input "a" stands for T here, so the unit must have such an input. The
    // ASSERT below returns from this helper only; a calling test carries on after a failure and
    // has to cope with an unspecialised unit.
    const morlin::model::TypePtr type = unit->getInConnector("a")->getType();
    ASSERT_TRUE(graph().setType(unit, type, unit->getType(util::XmlString(typeXmlId))->getId(false)));
  }
};

// Covers one unit of each shape: only an output, an input with an output, and state variables
// beside two inputs. Each changed setting differs from what the untouched variables show, so a
// property written to the wrong variable alters the outline.
TEST_F(XMLGeneratorTest, WritesUnitsVariableListsAndEdgesAsTheFileFormatSays) {
  const ActorPtr source = unit("Test Source", "Source");
  const ActorPtr pass = unit("Test Pass", "Pass");
  const ActorPtr generic = unit("Test Generic", "Gen");
  // The three numbers are production, consumption and delay, and come back below as md:prod=2,
  // md:cons=3 and md:delay=1. All three differ, so exchanging any two would show.
  connect(source, "out", pass, "in", 2, 3, 1);
  pass->getInConnector("in")->write(Variant(static_cast<std::int16_t>(12)));
  pass->getOutConnector("out")->setProperty("visible", Variant(false));
  generic->getStateVariable("count")->setProperty("debug", Variant(false));
  program->setProtection(2);

  const std::string text = write();
  // In the order of the unit types' ids, that is of their registration.
  EXPECT_EQ("md:utspecs[md:utspec(md:id=test_source) md:utspec(md:id=test_pass) "
            "md:utspec(md:id=test_generic_int16)[md:spec(md:curr=int16 md:type=T)]]",
            outline(text, "md:utspecs"));
  // Inputs carry md:value even when nothing was written to them, as "a" and "b" of Gen show with
  // an empty one, while outputs and the unwritten state variables have no such attribute. State
  // variables list only the debug property. The value 12 is kept although the input is connected.
  EXPECT_EQ(
      "md:sdfs[md:sdf(md:id=sdfmodel_p md:name=P md:protected=2)["
      "md:units["
      "md:unit(md:deviceInstanceName=Blocks md:id=actor_source md:name=Source md:type=Test Source "
      "md:utspec=test_source md:variantName=Test Source)["
      "md:outVarExprs[md:varExpr(md:varname=out)[md:varProperty(md:name=visible md:value=true) "
      "md:varProperty(md:name=debug md:value=true)]]] "
      "md:unit(md:deviceInstanceName=Blocks md:id=actor_pass md:name=Pass md:type=Test Pass "
      "md:utspec=test_pass md:variantName=Test Pass)["
      "md:inVarExprs[md:varExpr(md:value=12 md:varname=in)[md:varProperty(md:name=visible md:value=true) "
      "md:varProperty(md:name=debug md:value=true)]] "
      "md:outVarExprs[md:varExpr(md:varname=out)[md:varProperty(md:name=visible md:value=false) "
      "md:varProperty(md:name=debug md:value=true)]]] "
      "md:unit(md:deviceInstanceName=Blocks md:id=actor_gen md:name=Gen md:type=Test Generic "
      "md:utspec=test_generic_int16 md:variantName=Test Generic)["
      "md:stateVarExprs[md:varExpr(md:varname=s)[md:varProperty(md:name=debug md:value=true)] "
      "md:varExpr(md:varname=count)[md:varProperty(md:name=debug md:value=false)]] "
      "md:inVarExprs[md:varExpr(md:value= md:varname=a)[md:varProperty(md:name=visible md:value=true) "
      "md:varProperty(md:name=debug md:value=true)] "
      "md:varExpr(md:value= md:varname=b)[md:varProperty(md:name=visible md:value=true) "
      "md:varProperty(md:name=debug md:value=true)]] "
      "md:outVarExprs[md:varExpr(md:varname=out)[md:varProperty(md:name=visible md:value=true) "
      "md:varProperty(md:name=debug md:value=true)]]]] "
      "md:edges[md:edge(md:cons=3 md:delay=1 md:id=edge_1 md:prod=2)["
      "md:from(md:con=out md:unit=actor_source) md:to(md:con=in md:unit=actor_pass)]]]]",
      outline(text, "md:sdfs"));
}

// An unprotected program has no md:protected attribute, and md:units and md:edges are present even
// with nothing in them.
TEST_F(XMLGeneratorTest, AProjectWithoutUnitsWritesEmptySectionsAndAnEmptyProgram) {
  const std::string text = write();
  EXPECT_EQ("md:utspecs", outline(text, "md:utspecs"));
  EXPECT_EQ("md:sdfs[md:sdf(md:id=sdfmodel_p md:name=P)[md:units md:edges]]", outline(text, "md:sdfs"));
}

// Int16 is used by A, B and D in two programs and still gives one entry, while C adds a second
// entry for float. Test Pass is used last but written first, so the order is not that of first
// use. Types without a unit do not appear.
TEST_F(XMLGeneratorTest, SpecialisationsInUseAreWrittenOncePerDistinctSpecialisation) {
  const ModelPtr other = addProgram("Q");
  unit("Test Generic", "A");
  unit("Test Generic", "B");
  specialise(unit("Test Generic", "C"), "float");
  unit("Test Generic", "D", other.get());
  unit("Test Pass", "E", other.get());
  const std::string text = write();
  EXPECT_EQ("md:utspecs["
            "md:utspec(md:id=test_pass) "
            "md:utspec(md:id=test_generic_int16)[md:spec(md:curr=int16 md:type=T)] "
            "md:utspec(md:id=test_generic_float)[md:spec(md:curr=float md:type=T)]]",
            outline(text, "md:utspecs"));
}

// The programs are added in the reverse of the expected order, and a unit named X exists in all
// three, so neither the sorting nor the numbering of ids can succeed by accident.
TEST_F(XMLGeneratorTest, ProgramsAreWrittenInNameOrderAndUnitIdsAreUniqueAcrossThem) {
  const ModelPtr zeta = addProgram("zeta");
  const ModelPtr alpha = addProgram("alpha");
  const ActorPtr inP = unit("Test Pass", "X");
  const ActorPtr sourceP = unit("Test Source", "S");
  connect(sourceP, "out", inP, "in");
  const ActorPtr inZeta = unit("Test Pass", "X", zeta.get());
  const ActorPtr sourceZeta = unit("Test Source", "S", zeta.get());
  connect(sourceZeta, "out", inZeta, "in");
  unit("Test Pass", "X", alpha.get());

  // Keeping the session lets the test ask afterwards which id each unit received in this very
  // document.
  const sdftest::SessionPtr session = SerializationIdSession::create();
  const std::string text = write(nullptr, session);
  const std::string sdfs = outline(text, "md:sdfs");
  // The closing parenthesis ties the match to a program: md:name is its last attribute as long as
  // no protection is set, whereas a unit's name is followed by md:type.
  const std::size_t p = sdfs.find("md:name=P)");
  const std::size_t a = sdfs.find("md:name=alpha)");
  const std::size_t z = sdfs.find("md:name=zeta)");
  // Checking the last position is enough. If "P" or "alpha" were missing, its npos would be the
  // largest value and one of the two comparisons below would fail.
  ASSERT_NE(std::string::npos, z);
  EXPECT_LT(p, a);
  EXPECT_LT(a, z);
  // Byte-wise name order puts "P" before "alpha"; the first unit of a name keeps the plain id, the
  // others get a number; each edge names the units of its own program.
  EXPECT_EQ("actor_x", session->getActorId(inP.get()));
  EXPECT_NE("actor_x", session->getActorId(inZeta.get()));
  EXPECT_EQ(0u, session->getActorId(inZeta.get()).find("actor_x"));
  // Rebuilds the outline of an edge's two ends from the session's ids, with md:con before md:unit
  // because attributes are listed by name.
  const auto edge = [&](const ActorPtr& from, const ActorPtr& to) {
    return "md:from(md:con=out md:unit=" + session->getActorId(from.get()) +
           ") md:to(md:con=in md:unit=" + session->getActorId(to.get()) + ")";
  };
  EXPECT_LT(p, sdfs.find(edge(sourceP, inP)));
  EXPECT_GT(a, sdfs.find(edge(sourceP, inP)));
  EXPECT_LT(z, sdfs.find(edge(sourceZeta, inZeta)));
}

// Compares whole documents, ids included, so the ids must follow from the content alone: each
// write uses a fresh session. The diagrams mix a specialisation, a value, changed properties, a
// delay and protection.
TEST_F(XMLGeneratorTest, WritingReadingAndWritingAgainGivesTheSameText) {
  const ModelPtr other = addProgram("Second");
  const ActorPtr source = unit("Test Source", "Source");
  const ActorPtr generic = unit("Test Generic", "Gen");
  specialise(generic, "float");
  // The instance is made by the type the input has now, so the specialisation to float has to come
  // first for "2.25" to be read as a float.
  generic->getInConnector("a")->write(
      generic->getInConnector("a")->getType()->createInstance(util::XmlString("2.25")));
  generic->getStateVariable("count")->setProperty("debug", Variant(false));
  const ActorPtr pass = unit("Test Pass", "Pass", other.get());
  const ActorPtr sink = unit("Test Sink", "Sink", other.get());
  connect(pass, "out", sink, "in", 1, 1, 3);
  // Feed is created after the unit it supplies, so unit order and data flow differ in this
  // program.
  connect(unit("Test Source", "Feed", other.get()), "out", pass, "in");
  sink->getInConnector("in")->setProperty("visible", Variant(false));
  other->setProtection(1);

  const std::string first = write();
  // Units are found again by device and variant name, so the second project needs its own "Blocks"
  // with the same variants before anything is read.
  const morlin::model::ProjectPtr twin = twinProject();
  const std::vector<ModelPtr> programs = read(first, *twin);
  ASSERT_EQ(2u, programs.size());
  EXPECT_EQ(first, write(twin.get()));

  // Spot checks of what was read: names, protection, the specialisation before the value.
  const ModelPtr second = programs[1];
  EXPECT_EQ("Second", second->getName().toStdString());
  EXPECT_EQ(1, second->protection());
  const ActorPtr readGeneric = programs[0]->getSDFGraph()->getActorByName(util::XmlString("Gen"));
  ASSERT_TRUE(readGeneric);
  EXPECT_EQ("float", readGeneric->getInConnector("a")->getType()->getXmlId(false).toStdString());
  EXPECT_EQ("2.25", readGeneric->getInConnector("a")->read().toString());
  // A schedule shows that the edges were rebuilt too and that their rates balance.
  EXPECT_TRUE(second->getSchedule());
}

// An edge whose production differs from its consumption: a reader that swapped the two, or lost
// the delay, would give another repetition vector; with 1 and 1 nothing would show it.
TEST_F(XMLGeneratorTest, AMultirateEdgeKeepsItsRatesItsDelayAndItsScheduleThroughSaveAndReopen) {
  const ActorPtr source = unit("Test Source", "Source");
  const ActorPtr pass = unit("Test Pass", "Pass");
  const ActorPtr sink = unit("Test Sink", "Sink");
  connect(source, "out", pass, "in", 2, 3, 4);
  connect(pass, "out", sink, "in");
  ASSERT_TRUE(program->getSchedule());
  // Taken as text before saving, to be compared with the schedule of the reopened program. With 2
  // and 3 exchanged, Source would fire twice and Pass three times.
  const std::string schedule = sdftest::describe(program->getSchedule());
  // 3 firings of Source make 6 tokens, which 2 firings of Pass take, 3 each.
  EXPECT_NE(std::string::npos, schedule.find("Source\u00d73")) << schedule;
  EXPECT_NE(std::string::npos, schedule.find("Pass\u00d72")) << schedule;

  const std::string first = write();
  const morlin::model::ProjectPtr twin = twinProject();
  const std::vector<ModelPtr> programs = read(first, *twin);
  ASSERT_EQ(1u, programs.size());
  const morlin::sdf::SDFGraph& readGraph = *programs[0]->getSDFGraph();
  const ActorPtr readSource = readGraph.getActorByName(util::XmlString("Source"));
  ASSERT_TRUE(readSource);
  // Without this flag a lost edge would go unnoticed, because the checks in the loop would simply
  // not run.
  bool found = false;
  for (auto range = boost::edges(readGraph.getGraph()); range.first != range.second; ++range.first) {
    // Edges are told apart by the unit that owns their output end, which skips the one from Pass
    // to Sink.
    if (readGraph.getEdgeOutConnector(*range.first)->getActor() != readSource) {
      continue;
    }
    found = true;
    EXPECT_EQ(2u, readGraph.getProduction(*range.first));
    EXPECT_EQ(3u, readGraph.getConsumption(*range.first));
    EXPECT_EQ(4u, readGraph.getDelay(*range.first));
  }
  EXPECT_TRUE(found) << "the edge from Source was not read";
  EXPECT_EQ(2u, boost::num_edges(readGraph.getGraph()));
  EXPECT_EQ(schedule, sdftest::describe(programs[0]->getSchedule()));
  EXPECT_EQ(first, write(twin.get()));
}

// Unlike the untouched state variables of the first test, these hold values and must therefore
// gain an md:value. One follows T and the other keeps its own type.
TEST_F(XMLGeneratorTest, StateValuesAreWrittenAsTextAndReadBackWithTheUnitsTypes) {
  const ActorPtr generic = unit("Test Generic", "Gen");
  specialise(generic, "float");
  generic->getStateVariable("s")->write(
      generic->getStateVariable("s")->getType()->createInstance(util::XmlString("2.5")));
  generic->getStateVariable("count")->write(Variant(static_cast<std::int16_t>(3)));

  const std::string first = write();
  const std::string sdfs = outline(first, "md:sdfs");
  // Outlined attributes are sorted by name, so md:value stands before md:varname; the search also
  // pins "s" as the first state variable.
  EXPECT_NE(std::string::npos, sdfs.find("md:stateVarExprs[md:varExpr(md:value=2.5 md:varname=s)"));
  EXPECT_NE(std::string::npos, sdfs.find("md:varExpr(md:value=3 md:varname=count)"));

  const morlin::model::ProjectPtr twin = twinProject();
  const std::vector<ModelPtr> programs = read(first, *twin);
  ASSERT_EQ(1u, programs.size());
  const ActorPtr readGeneric = programs[0]->getSDFGraph()->getActorByName(util::XmlString("Gen"));
  ASSERT_TRUE(readGeneric);
  // The specialisation comes first, so that "s" is read as a float, not as the default int16.
  EXPECT_FLOAT_EQ(2.5f, readGeneric->getStateVariable("s")->read().toFloat());
  EXPECT_EQ("2.5", readGeneric->getStateVariable("s")->read().toString());
  EXPECT_EQ(3, readGeneric->getStateVariable("count")->read().toInt());
  // Writing the twin again shows that the values keep their text form, 2.5 and 3, after passing
  // through typed storage.
  EXPECT_EQ(first, write(twin.get()));
}

} // namespace
