// Reading diagrams from their project-file form: the errors that end a load (and leave nothing
// behind), the warnings that let it go on, and the value and property encodings.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "../UnitTestSupport.h"
#include "SdfXmlFixture.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tessil/Exception.h"
#include "morlin/tests/CaseName.h"

using morlin::gen::session::SerializationIdSession;
using morlin::sdf::ActorPtr;
using morlin::sdf::ModelPtr;

namespace {

// Builds small project-file documents from text, loads them and checks the outcome: an exception
// with its message, a warning in the log, or the units, edges and values read. The element helpers
// nest, unit and edge texts going into a program element, which readDocument loads together with
// the specialisations that units refer to by id. Parameterised tests run tables of failures,
// property texts and state values through the same path. A load that fails part-way must also undo
// the programs it had already read.
const std::string PassSpec = "<md:utspec md:id=\"pass\"/>";
// Sets the template "T" to float. Tests rely on this being different from the int16 a Test Generic
// unit has without a specialisation.
const std::string GenericSpec =
    "<md:utspec md:id=\"gen\"><md:spec md:type=\"T\" md:curr=\"float\"/></md:utspec>";
/// Specialisations the unit type cannot take: a type it does not know, and one its template refuses.
const std::string BadSpecs =
    "<md:utspec md:id=\"bad\"><md:spec md:type=\"T\" md:curr=\"double\"/></md:utspec>"
    "<md:utspec md:id=\"str\"><md:spec md:type=\"T\" md:curr=\"string\"/></md:utspec>";

// The type text serves as variant name too, so a type and its variant cannot be mismatched through
// this helper. Content is inserted as it is, without escaping, and therefore has to be valid XML.
std::string unitElement(const std::string& id, const std::string& type, const std::string& name,
                        const std::string& utspec, const std::string& content = "",
                        const std::string& device = "Blocks") {
  return "<md:unit md:id=\"" + id + "\" md:type=\"" + type + "\" md:name=\"" + name +
         "\" md:deviceInstanceName=\"" + device + "\" md:variantName=\"" + type + "\" md:utspec=\"" + utspec +
         "\">" + content + "</md:unit>";
}

// The rates are one block of attributes, so that a case can leave one out or give a number beyond
// the limit. The unit arguments are ids, not unit names.
std::string edgeElement(const std::string& id, const std::string& from, const std::string& out,
                        const std::string& to, const std::string& in,
                        const std::string& rates = "md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"") {
  return "<md:edge md:id=\"" + id + "\" " + rates + "><md:from md:unit=\"" + from + "\" md:con=\"" + out +
         "\"/><md:to md:unit=\"" + to + "\" md:con=\"" + in + "\"/></md:edge>";
}

// Writes both the units and the edges element even when they are empty, because a program lacking
// either does not load. Cases that need one missing or doubled spell out the program themselves.
std::string sdfElement(const std::string& units, const std::string& edges,
                       const std::string& id = "sdfmodel_r") {
  return "<md:sdf md:name=\"R\" md:id=\"" + id + "\" md:protected=\"0\"><md:units>" + units +
         "</md:units><md:edges>" + edges + "</md:edges></md:sdf>";
}

/// Two units A (Test Pass) and B (Test Pass), ready for an edge.
const std::string TwoPasses =
    unitElement("a", "Test Pass", "A", "pass") + unitElement("b", "Test Pass", "B", "pass");

class ModelXmlFormTest : public sdftest::SdfXmlFixture {
protected:
  // Units in the documents refer to variants by these type names, so the variants have to exist
  // before anything is loaded.
  void SetUp() override {
    SdfXmlFixture::SetUp();
    for (const char* type : {"Test Pass", "Test Source", "Test Generic", "Test Sink"}) {
      dynamicVariant(type);
    }
  }

  // The default specialisations include the two bad ones. They do no harm while no unit refers to
  // them: it is applying one to a unit that fails.
  std::vector<ModelPtr> readDocument(const std::string& sdfs,
                                     const std::string& utspecs = PassSpec + GenericSpec + BadSpecs,
                                     sdftest::SessionPtr session = {}) {
    return readSections(utspecs, sdfs, *project, session);
  }

  /// Reads a one-program document and answers its program.
  ModelPtr readOne(const std::string& units, const std::string& edges = "") {
    const std::vector<ModelPtr> programs = readDocument(sdfElement(units, edges));
    EXPECT_EQ(1u, programs.size());
    // An empty result has already been reported by the expectation above. Returning null lets the
    // caller stop at its own assertion, where front() on an empty vector would be undefined
    // behaviour.
    return programs.empty() ? ModelPtr() : programs.front();
  }
};

// One document that must not load. The sdfs text is read after a good program in the same section.
struct FailureCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  std::string sdfs;
  std::string message;
  /// False: the message starts with the text (the rest names process-local ids).
  bool exact = true;
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// test base class; TestWithParam would bring in that base a second time.
class ModelXmlFormFailureTest : public ModelXmlFormTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ModelXmlFormFailureTest, EndsTheLoadWithItsMessageAndLeavesNothingBehind) {
  // A good program first: a failure later in the section takes it out too.
  const std::string good = "<md:sdf md:name=\"Good\" md:id=\"good\"><md:units>" +
                           unitElement("g", "Test Pass", "G", "pass") + "</md:units><md:edges/></md:sdf>";
  // Measured before the load, since the fixture has already registered variants. The test needs
  // the numbers to return to this state, not to zero.
  const std::size_t variantsBefore = project->actorVariantRegistry()->size();
  const int useBefore = device->getActorVariantGlobalUseCount("Test Pass");
  modeltest::LogCapture log;
  try {
    readDocument(good + GetParam().sdfs);
    // FAIL returns from the test instead of throwing, so the handler below does not catch it.
    FAIL() << "read without error";
  } catch (const util::Exception& e) {
    if (GetParam().exact) {
      EXPECT_EQ(GetParam().message, e.what());
    } else {
      EXPECT_EQ(GetParam().message, std::string(e.what()).substr(0, GetParam().message.size()));
    }
  }
  EXPECT_EQ(variantsBefore, project->actorVariantRegistry()->size());
  // Unit G of the good program uses "Test Pass", so a program left behind would show up as a
  // higher use count.
  EXPECT_EQ(useBefore, device->getActorVariantGlobalUseCount("Test Pass"));
  // The one remaining program is the fixture's own; neither "Good" nor the failing one may be
  // listed.
  EXPECT_EQ(1, std::distance(project->getSDFModelsBegin(), project->getSDFModelsEnd()));
}

// Some cases turn on details. "NoSuchOutput" refers to unit "A" and is answered about "a", since
// ids are normalised before lookup. Unit "g" does exist, but in the good program, and edges may
// only join units of their own program. The bad rates and delays include 3000000000 and
// 4294967295, which do not fit a signed 32-bit number and must still be reported unchanged.
// "TemplateRefusesType" compares just the beginning of the message.
INSTANTIATE_TEST_SUITE_P(
    Failures, ModelXmlFormFailureTest,
    ::testing::Values(
        FailureCase{"UnknownUnitType", sdfElement(unitElement("x", "Nope", "X", "pass"), ""),
                    "Actor type \"Nope\" could not be found!"},
        FailureCase{"UnresolvedVariant",
                    sdfElement(unitElement("a", "Test Pass", "A", "pass") +
                                   unitElement("u", "Test Pass", "U", "pass", "", "Elsewhere"),
                               ""),
                    "Could not add unit with name U (unable to resolve variant ID)"},
        FailureCase{"UnresolvedSpecialisation", sdfElement(unitElement("a", "Test Pass", "A", "S"), ""),
                    "Could not resolve specialization ID S"},
        FailureCase{
            "NoSuchOutput", sdfElement(TwoPasses, edgeElement("E", "A", "zz", "b", "in")),
            "Unable to determine edge origin for edge \"E\": actor \"a\" has no output connector named "
            "\"zz\"!"},
        FailureCase{
            "NoSuchInput", sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "zz")),
            "Unable to determine edge destination for \"E\": actor \"b\" has no input connector named "
            "\"zz\"!"},
        FailureCase{
            "FromNamesNoUnit", sdfElement(TwoPasses, edgeElement("E", "ghost", "out", "b", "in")),
            "Unable to determine edge origin for edge \"E\": actor \"ghost\" is not a unit of this program!"},
        FailureCase{
            "ToNamesAUnitOfAnotherProgram", sdfElement(TwoPasses, edgeElement("E", "a", "out", "g", "in")),
            "Unable to determine edge destination for \"E\": actor \"g\" is not a unit of this program!"},
        FailureCase{"UnitsMissing", "<md:sdf md:name=\"R\" md:id=\"r\"><md:edges/></md:sdf>",
                    "Error fetching child element 'md:units'."},
        FailureCase{"EdgesMissing", "<md:sdf md:name=\"R\" md:id=\"r\"><md:units/></md:sdf>",
                    "Error fetching child element 'md:edges'."},
        FailureCase{"SecondUnitsList",
                    "<md:sdf md:name=\"R\" md:id=\"r\"><md:units/><md:units/><md:edges/></md:sdf>",
                    "Error fetching child element 'md:units'."},
        FailureCase{
            "ProductionMissing",
            sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "in", "md:cons=\"1\" md:delay=\"0\"")),
            "Error fetching attribute 'md:prod'."},
        FailureCase{
            "DelayAboveTheLimit",
            sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "in",
                                              "md:prod=\"1\" md:cons=\"1\" md:delay=\"3000000000\"")),
            "Edge \"E\" from \"A.out\" to \"B.in\": md:delay 3000000000 is above the limit of 65536!"},
        FailureCase{"ProductionAboveTheLimit",
                    sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "in",
                                                      "md:prod=\"65537\" md:cons=\"1\" md:delay=\"0\"")),
                    "Edge \"E\" from \"A.out\" to \"B.in\": md:prod 65537 is above the limit of 65536!"},
        FailureCase{"ConsumptionAboveTheLimit",
                    sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "in",
                                                      "md:prod=\"1\" md:cons=\"4294967295\" md:delay=\"0\"")),
                    "Edge \"E\" from \"A.out\" to \"B.in\": md:cons 4294967295 is above the limit of 65536!"},
        FailureCase{"ToMissing",
                    sdfElement(TwoPasses,
                               "<md:edge md:id=\"E\" md:prod=\"1\" md:cons=\"1\" md:delay=\"0\"><md:from "
                               "md:unit=\"a\" md:con=\"out\"/></md:edge>"),
                    "Error fetching child element 'md:to'."},
        FailureCase{"UnknownCurrentType", sdfElement(unitElement("g2", "Test Generic", "G2", "bad"), ""),
                    "Unknown data type \"double\" for type template \"T\"!"},
        FailureCase{"TemplateRefusesType", sdfElement(unitElement("g2", "Test Generic", "G2", "str"), ""),
                    "Unsupported specialization ", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(ModelXmlFormTest, RegistersProgramUnitsAndEdgesUnderTheIdsOfTheFile) {
  // The test creates the session itself so that it can look up afterwards what the load registered
  // there.
  const sdftest::SessionPtr session = SerializationIdSession::create();
  const std::vector<ModelPtr> programs = readDocument(
      sdfElement(TwoPasses, edgeElement("E_1", "a", "out", "b", "in"), "My_Program"), PassSpec, session);
  ASSERT_EQ(1u, programs.size());
  // Charts name the program by the id the file gave it (normalised), not by its name.
  EXPECT_EQ(programs[0].get(), session->getSDFModel(util::XmlString("my_program")));
  // The id comes from the file. Without that registration the name "R" would lead to an identifier
  // made from the name instead.
  EXPECT_EQ("my_program", programs[0]->getIdentifier(*session));
  const ActorPtr a = programs[0]->getSDFGraph()->getActorByName(util::XmlString("A"));
  EXPECT_EQ(a.get(), session->getActor(util::XmlString("a")));
  // The file says "E_1"; edge ids are normalised to lower case like those of programs and units.
  EXPECT_TRUE(session->getEdge(util::XmlString("e_1")));
  // Units A and B share a single variant, which counts both of them.
  EXPECT_EQ(2, a->getVariant()->numberOfInstances());
}

// Each of the three lists names a variable the type does not have. The load goes on, with one
// warning for each.
TEST_F(ModelXmlFormTest, UnknownVariableNamesAreWarnedAboutAndTheOthersApplied) {
  modeltest::LogCapture log;
  const ModelPtr read = readOne(unitElement(
      "g", "Test Generic", "G", "gen",
      "<md:stateVarExprs><md:varExpr md:varname=\"gone\"/></md:stateVarExprs>"
      "<md:inVarExprs><md:varExpr md:varname=\"a\" md:value=\"1.5\"/><md:varExpr md:varname=\"old\" "
      "md:value=\"3\"/></md:inVarExprs><md:outVarExprs><md:varExpr md:varname=\"was\"/></md:outVarExprs>"));
  ASSERT_TRUE(read);
  std::vector<std::string> warnings;
  for (const std::string& line : unittest::problems(log)) {
    // Keeps just the warnings about undefined names, so that other messages of the load cannot
    // disturb the comparison.
    if (line.find(" not defined for actor ") != std::string::npos) {
      warnings.push_back(line);
    }
  }
  // The order is part of the expectation: inputs, outputs, then state variables, although the
  // document lists the state variables first.
  EXPECT_EQ(
      (std::vector<std::string>{
          "Input connector \"old\" not defined for actor \"G\" (actor type \"Test Generic\"). The "
          "connector's value and properties will probably not be initialized as expected. Maybe the "
          "interface of the actor type has recently changed?",
          "Output connector \"was\" not defined for actor \"G\" (actor type \"Test Generic\"). The "
          "connector's properties will probably not be initialized as expected. Maybe the interface of the "
          "actor type has recently changed?",
          "State variable \"gone\" not defined for actor \"G\" (actor type \"Test Generic\"). The variable's "
          "value and properties will probably not be initialized as expected. Maybe the interface of the "
          "actor type has recently changed?"}),
      warnings);
  const ActorPtr g = read->getSDFGraph()->getActorByName(util::XmlString("G"));
  EXPECT_EQ("float", g->getInConnector("a")->getType()->getXmlId(false).toStdString());
  // "a" stands in the same list as the unknown "old" and still gets its value, so one bad entry
  // does not discard the list.
  EXPECT_EQ("1.5", g->getInConnector("a")->read().toString());
}

// The first program has no md:protected attribute and reads as 0; the second shows that a given
// number, here 2, is taken over.
TEST_F(ModelXmlFormTest, AMissingProtectionReadsAsZeroWithoutAWarning) {
  modeltest::LogCapture log;
  const std::vector<ModelPtr> programs =
      readDocument("<md:sdf md:name=\"R\" md:id=\"r\"><md:units/><md:edges/></md:sdf>"
                   "<md:sdf md:name=\"S\" md:id=\"s\" md:protected=\"2\"><md:units/><md:edges/></md:sdf>");
  ASSERT_EQ(2u, programs.size());
  EXPECT_EQ(0, programs[0]->protection());
  EXPECT_EQ(2, programs[1]->protection());
  // The editor writes no attribute for an unprotected program.
  EXPECT_TRUE(unittest::problems(log).empty());
  // Loading an empty program gives it no schedule, just as emptying one in the editor leaves none.
  EXPECT_FALSE(programs[0]->getSchedule());
}

// One text for a property and the truth value it must be read as.
struct PropertyCase {
  const char* text;
  bool value;
};

class ModelXmlFormPropertyTest : public ModelXmlFormTest,
                                 public ::testing::WithParamInterface<PropertyCase> {};

// Everything except "0" and "false" counts as true, which includes the empty text and, because the
// comparison minds upper and lower case, "FALSE".
TEST_P(ModelXmlFormPropertyTest, APropertyIsFalseOnlyForFalseAndZero) {
  const std::string text = GetParam().text;
  // The same text goes into three places: both properties of the input, and "debug" of the output.
  // The output gets no "visible" entry.
  const ModelPtr read = readOne(unitElement(
      "a", "Test Pass", "A", "pass",
      "<md:inVarExprs><md:varExpr md:varname=\"in\" md:value=\"4\"><md:varProperty md:name=\"visible\" "
      "md:value=\"" +
          text + "\"/><md:varProperty md:name=\"debug\" md:value=\"" + text +
          "\"/></md:varExpr></md:inVarExprs><md:outVarExprs><md:varExpr md:varname=\"out\"><md:varProperty "
          "md:name=\"debug\" md:value=\"" +
          text + "\"/></md:varExpr></md:outVarExprs>"));
  ASSERT_TRUE(read);
  const ActorPtr a = read->getSDFGraph()->getActorByName(util::XmlString("A"));
  EXPECT_EQ(GetParam().value, a->getInConnector("in")->getInfo()->display());
  EXPECT_EQ(GetParam().value, a->getInConnector("in")->getProperty("debug").toBool());
  EXPECT_EQ(GetParam().value, a->getOutConnector("out")->getProperty("debug").toBool());
  // Nothing in the file sets "visible" for the output, so it stays displayed whatever the text is.
  // A false text meant for the input must not spill over.
  EXPECT_TRUE(a->getOutConnector("out")->getInfo()->display());
}

INSTANTIATE_TEST_SUITE_P(Texts, ModelXmlFormPropertyTest,
                         ::testing::Values(PropertyCase{"0", false}, PropertyCase{"false", false},
                                           PropertyCase{"true", true}, PropertyCase{"1", true},
                                           PropertyCase{"yes", true}, PropertyCase{"", true},
                                           PropertyCase{"FALSE", true}),
                         [](const ::testing::TestParamInfo<PropertyCase>& info) {
                           // The index goes in along with the text, because an empty text could
                           // not name a case by itself.
                           return caseName(info.index, info.param.text);
                         });

// One md:stateVarExprs list and the values that the state variables "s" and "count" must have
// after loading it.
struct StateValueCase {
  const char* name;
  /// The md:stateVarExprs content of a Test Generic unit specialised to float.
  const char* list;
  /// The values read, as text; null: the unit keeps the value it was created with.
  const char* s;
  const char* count;
};

class ModelXmlFormStateValueTest : public ModelXmlFormTest,
                                   public ::testing::WithParamInterface<StateValueCase> {};

// Covers values that can be read as well as those that cannot: an entry without a value, or with
// text that does not suit the type, leaves the variable as the unit was created.
TEST_P(ModelXmlFormStateValueTest, StateValuesAreBuiltWithTheUnitsTypesWhenTheFileHoldsThem) {
  const StateValueCase& c = GetParam();
  const ModelPtr read = readOne(unitElement("g", "Test Generic", "G", "gen",
                                            std::string("<md:stateVarExprs>") + c.list + "</md:stateVarExprs>"));
  ASSERT_TRUE(read);
  const ActorPtr g = read->getSDFGraph()->getActorByName(util::XmlString("G"));
  ASSERT_TRUE(g);
  // A unit built outside the document supplies the initial values, so a null in the table needs no
  // number that would have to follow the unit type.
  const ActorPtr own = unit("Test Generic", "Own");
  const auto expected = [&](const char* text, const char* name) {
    return text ? std::string(text) : own->getStateVariable(name)->read().toString();
  };
  EXPECT_EQ(expected(c.s, "s"), g->getStateVariable("s")->read().toString());
  EXPECT_EQ(expected(c.count, "count"), g->getStateVariable("count")->read().toString());
  // The text "7" would look the same for a wider integer, so the stored type is checked as well.
  // For a null entry there is no value from the file whose type could be wrong.
  if (c.count) {
    EXPECT_EQ(typeid(std::int16_t), g->getStateVariable("count")->read().type());
  }
}

// In the last case "count" is given 1 and then 2 and ends at 2. The second entry for "s" has no
// value, yet it still replaces the first, so "s" keeps its initial value and does not become 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelXmlFormStateValueTest,
    ::testing::Values(
        StateValueCase{"Values", "<md:varExpr md:varname=\"s\" md:value=\"2.5\"/>"
                                 "<md:varExpr md:varname=\"count\" md:value=\"7\"/>",
                       "2.5", "7"},
        // Files written before state values were kept.
        StateValueCase{"NoValues",
                       "<md:varExpr md:varname=\"s\"><md:varProperty md:name=\"debug\" md:value=\"false\"/>"
                       "</md:varExpr><md:varExpr md:varname=\"count\"/>",
                       nullptr, nullptr},
        StateValueCase{"TextThatIsNoValueOfTheType", "<md:varExpr md:varname=\"count\" md:value=\"seven\"/>",
                       nullptr, nullptr},
        StateValueCase{"LastItemOfANameWins",
                       "<md:varExpr md:varname=\"count\" md:value=\"1\"/>"
                       "<md:varExpr md:varname=\"count\" md:value=\"2\"/>"
                       "<md:varExpr md:varname=\"s\" md:value=\"1\"/><md:varExpr md:varname=\"s\"/>",
                       nullptr, "2"}),
    [](const ::testing::TestParamInfo<StateValueCase>& info) { return std::string(info.param.name); });

// G and H differ only in their specialisation id. An empty id is no error, unlike an id that
// cannot be resolved: G is created, but stays at int16 and ignores the 9 that H takes over as a
// float.
TEST_F(ModelXmlFormTest, AnEmptyUtspecCreatesTheUnitWithoutApplyingItsLists) {
  const std::string values = "<md:inVarExprs><md:varExpr md:varname=\"a\" md:value=\"9\"/></md:inVarExprs>";
  const ModelPtr read = readOne(unitElement("g", "Test Generic", "G", "", values) +
                                unitElement("h", "Test Generic", "H", "gen", values));
  ASSERT_TRUE(read);
  const ActorPtr g = read->getSDFGraph()->getActorByName(util::XmlString("G"));
  ASSERT_TRUE(g);
  EXPECT_EQ("int16", g->getInConnector("a")->getType()->getXmlId(false).toStdString());
  EXPECT_NE("9", g->getInConnector("a")->read().toString());
  // The same lists with a specialisation are applied.
  const ActorPtr h = read->getSDFGraph()->getActorByName(util::XmlString("H"));
  EXPECT_EQ("float", h->getInConnector("a")->getType()->getXmlId(false).toStdString());
  EXPECT_EQ("9", h->getInConnector("a")->read().toString());
}

// Without whitespace there are no text nodes between the elements, so a loop that counted on one
// after each element would miss the last. The expectations therefore aim at last children:
// variable "b", property "visible", unit Q (last but for G) and edge "e1".
TEST_F(ModelXmlFormTest, ADocumentWithoutWhitespaceReadsTheLastChildOfEveryList) {
  const ModelPtr read = readOne(
      unitElement("s", "Test Source", "S", "pass") + unitElement("p", "Test Pass", "P", "pass") +
          unitElement("q", "Test Pass", "Q", "pass") +
          unitElement(
              "g", "Test Generic", "G", "gen",
              "<md:inVarExprs><md:varExpr md:varname=\"a\" md:value=\"1\"/><md:varExpr md:varname=\"b\" "
              "md:value=\"2.5\"><md:varProperty md:name=\"debug\" md:value=\"true\"/><md:varProperty "
              "md:name=\"debug\" md:value=\"false\"/><md:varProperty md:name=\"visible\" "
              "md:value=\"false\"/></md:varExpr></md:inVarExprs>"),
      edgeElement("e0", "s", "out", "p", "in") + edgeElement("e1", "p", "out", "q", "in"));
  ASSERT_TRUE(read);
  const ActorPtr g = read->getSDFGraph()->getActorByName(util::XmlString("G"));
  ASSERT_TRUE(g);
  EXPECT_EQ("2.5", g->getInConnector("b")->read().toString());
  // The first entry of a property name wins; the last property is read.
  EXPECT_TRUE(g->getInConnector("b")->getProperty("debug").toBool());
  EXPECT_FALSE(g->getInConnector("b")->getInfo()->display());
  // Q is connected solely by "e1", the last edge of the list, so this number would be zero if the
  // edge were skipped.
  EXPECT_EQ(1u, read->getSDFGraph()
                    ->getActorByName(util::XmlString("Q"))
                    ->getInConnector("in")
                    ->getNumConnectedEdges());
  // Counts the edges in the graph itself, confirming that the first edge was read as well as the
  // last.
  EXPECT_EQ(2u, boost::num_edges(read->getSDFGraph()->getGraph()));
}

// A production of 0 is not above the limit, so it gets past that check and is turned down when the
// edge is added to the graph. The log names the edge, and the exception still ends the load.
TEST_F(ModelXmlFormTest, AnEdgeTheGraphRefusesIsLoggedAndEndsTheLoad) {
  modeltest::LogCapture log;
  EXPECT_THROW(readDocument(sdfElement(TwoPasses, edgeElement("E", "a", "out", "b", "in",
                                                              "md:prod=\"0\" md:cons=\"1\" md:delay=\"0\""))),
               util::Exception);
  EXPECT_TRUE(log.contains("Error adding edge \"E\"!"));
}

// The limit is inclusive: 65536 loads for both rates and for the delay, while the failure table
// shows 65537 being refused.
TEST_F(ModelXmlFormTest, RatesAndDelaysAtTheLimitLoad) {
  const ModelPtr read =
      readOne(TwoPasses, edgeElement("E", "a", "out", "b", "in",
                                     "md:prod=\"65536\" md:cons=\"65536\" md:delay=\"65536\""));
  ASSERT_TRUE(read);
  EXPECT_EQ(1u, boost::num_edges(read->getSDFGraph()->getGraph()));
}

// The log message names the specialisation, the unit and its type together, which tells the reader
// of the log which unit in the file to look at. Logging does not replace the exception: the load
// still ends.
TEST_F(ModelXmlFormTest, AFailedSpecialisationIsLoggedWithUnitAndType) {
  modeltest::LogCapture log;
  EXPECT_THROW(readDocument(sdfElement(unitElement("g", "Test Generic", "G", "str"), "")), util::Exception);
  EXPECT_TRUE(log.contains(
      "Error applying actor type specialization \"str\" to actor \"G\" of type \"Test Generic\"!"));
}

} // namespace
