// Unit instances: connectors and state variables in definition order, own template copies,
// choosing types while unwired, names and the name index, global-variable units, applying stored
// specialisation choices, and the plug-in callback while no program runs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/InvalidTypeSpecializationException.h"
#include "morlin/model/NameIsNotUniqueException.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"

namespace {

using morlin::model::TypeTemplate;
using morlin::sdf::Actor;
using morlin::sdf::ActorPtr;
using tyk::core::variant::Variant;

// Shared helpers for the unit tests: type names as text, access to a variable's template, and
// specialisation choices built from XML.
class ActorTest : public sdftest::SdfProgramFixture {
protected:
  static std::string typeOf(const morlin::model::VariablePtr& variable) {
    return variable->getType()->getXmlId(false).toStdString();
  }
  // The cast is unchecked, so pass only variables whose type is a template, such as "a", "b",
  // "out" or "s" of "Test Generic", and not "count", which is plainly int16.
  TypeTemplate& templateOf(const morlin::model::VariablePtr& variable) {
    return static_cast<TypeTemplate&>(*variable->getType());
  }
  // Builds a stored choice of one type for one template, as it would be read from XML.
  morlin::sdf::ActorTypeSpecializationDescriptorPtr choose(const std::string& templateName,
                                                           const std::string& type) {
    // The document is kept in a member so that it outlives this call. A further call replaces it,
    // so finish with one descriptor before choosing the next.
    xml.reset(new modeltest::XmlFixture("<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"" + templateName +
                                        "\" md:curr=\"" + type + "\"/></md:utspec>"));
    return morlin::sdf::ActorTypeSpecializationDescriptor::create(xml->first());
  }

  std::unique_ptr<modeltest::XmlFixture> xml;
};

TEST_F(ActorTest, ConnectorsAndStateVariablesFollowTheDefinitionOrder) {
  // Inputs added in an order that puts each one at another place of the name order.
  addUnitType("Test Order", {{"m:int16", "z:int16", "a:int16", "k:int16", "d:int16", "x:int16"},
                             {"y:int16", "b:int16"},
                             {"q:int16", "c:int16"},
                             {}});
  const ActorPtr unit = addUnit("Test Order", "U");
  std::vector<std::string> inputs, sortedInputs, outputs, states;
  for (auto it = unit->getInConnectorsBegin(); it != unit->getInConnectorsEnd(); ++it) {
    inputs.push_back(Actor::ConnectorContainer::nameFromIterator(it));
  }
  for (auto it = unit->getInConnectorsSortedBegin(); it != unit->getInConnectorsSortedEnd(); ++it) {
    // The sorted iterators run over the same connectors by name; the plain ones keep the
    // definition order.
    sortedInputs.push_back(Actor::ConnectorContainer::connectorFromIterator(it)->getVarName());
  }
  for (auto it = unit->getOutConnectorsBegin(); it != unit->getOutConnectorsEnd(); ++it) {
    outputs.push_back(Actor::ConnectorContainer::nameFromIterator(it));
  }
  for (auto it = unit->getStateVariablesBegin(); it != unit->getStateVariablesEnd(); ++it) {
    states.push_back(Actor::StateVariableContainer::stateVariableFromIterator(it)->getVarName());
  }
  EXPECT_EQ((std::vector<std::string>{"m", "z", "a", "k", "d", "x"}), inputs);
  EXPECT_EQ((std::vector<std::string>{"a", "d", "k", "m", "x", "z"}), sortedInputs);
  for (const std::string& name : inputs) {
    ASSERT_TRUE(unit->getInConnector(name)) << name;
    EXPECT_EQ(name, unit->getInConnector(name)->getVarName());
    EXPECT_TRUE(unit->hasInConnector(unit->getInConnector(name)));
    EXPECT_FALSE(unit->hasOutConnector(unit->getInConnector(name)));
  }
  // Misses at different places of the name order a, d, k, m, x, z: before the first, between two
  // neighbours, and after the last. "A" shows that case counts.
  for (const char* missing : {"", "b", "n", "zz", "A"}) {
    EXPECT_FALSE(unit->getInConnector(missing)) << missing;
  }
  EXPECT_EQ((std::vector<std::string>{"y", "b"}), outputs);
  EXPECT_EQ((std::vector<std::string>{"q", "c"}), states);
  EXPECT_EQ(morlin::model::VariableType::READ_WRITE, unit->getInConnector("a")->accessMode());
  // Seen from outside, an output can only be read, while inputs and state variables can also be
  // written.
  EXPECT_EQ(morlin::model::VariableType::READ_ONLY, unit->getOutConnector("b")->accessMode());
  EXPECT_EQ(morlin::model::VariableType::READ_WRITE, unit->getStateVariable("c")->accessMode());
  EXPECT_EQ(unit, unit->getInConnector("a")->getActor());
  EXPECT_EQ(unit, unit->getStateVariable("c")->getActor());
  // "y" exists, but as an output; the input look-up does not cross over.
  EXPECT_FALSE(unit->getInConnector("y"));
  EXPECT_EQ(6u, unit->getNumInConnectors());
}

// The template T behind "a", "b", "out" and "s" is copied once per unit. A choice made through one
// variable shows in the others, and units do not influence one another.
TEST_F(ActorTest, TemplateVariablesOfOneUnitShareOneCopy) {
  const ActorPtr first = addUnit("Test Generic", "A");
  const ActorPtr second = addUnit("Test Generic", "B");
  // Chosen through "a" alone; the loop then reads the choice back from the other three.
  templateOf(first->getInConnector("a")).setCurrentSpecializationId(type("float")->getId(true));
  for (const morlin::model::VariablePtr& variable :
       {morlin::model::VariablePtr(first->getInConnector("b")),
        morlin::model::VariablePtr(first->getOutConnector("out")),
        morlin::model::VariablePtr(first->getStateVariable("s"))}) {
    EXPECT_EQ("float", typeOf(variable)) << variable->getVarName();
  }
  // "count" has a fixed type and does not follow the template.
  EXPECT_EQ("int16", typeOf(first->getStateVariable("count")));
  EXPECT_EQ("int16", typeOf(second->getInConnector("a")));
  // Compares the type objects, not their names: each unit has a template copy of its own.
  EXPECT_NE(first->getInConnector("a")->getType(), second->getInConnector("a")->getType());
  EXPECT_FALSE(first->getStateVariable("count")->canSelectType());
}

// The variables of a unit share one template, so a wire at any of its connectors fixes the type
// for all of them.
TEST_F(ActorTest, TemplateCanBeChosenOnlyWhileNoConnectorUsingItIsWired) {
  const ActorPtr unit = addUnit("Test Generic", "G");
  const ActorPtr source = addUnit("Test Source", "S");
  EXPECT_TRUE(unit->getInConnector("b")->canSelectType());
  // Just "a" gets wired, yet the three unwired variables are locked too.
  const auto edge = connect(source, "out", unit, "a");
  for (const morlin::model::VariablePtr& variable :
       {morlin::model::VariablePtr(unit->getInConnector("a")),
        morlin::model::VariablePtr(unit->getInConnector("b")),
        morlin::model::VariablePtr(unit->getOutConnector("out")),
        morlin::model::VariablePtr(unit->getStateVariable("s"))}) {
    EXPECT_FALSE(variable->canSelectType()) << variable->getVarName();
  }
  // Removing the last edge unlocks the template, for the state variable as well.
  graph().removeEdge(edge);
  EXPECT_TRUE(unit->getInConnector("b")->canSelectType());
  EXPECT_TRUE(unit->getStateVariable("s")->canSelectType());
}

TEST_F(ActorTest, NamesIdentifiersAndRenaming) {
  const auto session = morlin::gen::session::SerializationIdSession::create();
  // An empty name still needs a usable identifier, so a fixed word takes its place.
  EXPECT_EQ("actor_unnamed", addUnit("Test Pass", "")->getIdentifier(*session));
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  // The identifier is derived from the name in lower case.
  EXPECT_EQ("actor_a", a->getIdentifier(*session));
  // Membership is not a matter of the very same object: b's input counts as a's because both units
  // have such an input.
  EXPECT_TRUE(a->hasInConnector(b->getInConnector("in")));
  EXPECT_FALSE(a->hasOutConnector(b->getInConnector("in")));

  modeltest::RecordingObserver observer;
  graph().registerObserver(morlin::observer::ACTOR_RENAMED, &observer);
  // Setting the name a unit already has is no change and must not notify.
  a->setName(util::XmlString("A"));
  EXPECT_TRUE(observer.records().empty());
  // B is taken. The failed renaming must leave both the unit's name and the graph's name index as
  // they were.
  EXPECT_THROW(a->setName(util::XmlString("B")), morlin::NameIsNotUniqueException);
  EXPECT_EQ(util::XmlString("A"), a->getName());
  EXPECT_EQ(a, graph().getActorByName(util::XmlString("A")));
  a->setName(util::XmlString("C"));
  // One record in total: neither the repeated name nor the refused one was reported.
  EXPECT_EQ(1u, observer.records().size());
  // The name index moves along with the unit, so the old name finds nothing.
  EXPECT_FALSE(graph().getActorByName(util::XmlString("A")));
  EXPECT_EQ(a, graph().getActorByName(util::XmlString("C")));
}

TEST_F(ActorTest, VariantThatForbidsRenamingNamesItsUnits) {
  const auto fixed = addVariant("Test Pass", "Motor");
  // With renaming forbidden the name passed in is ignored. No name is set in the attributes yet,
  // so the unit falls back to "actor".
  fixed->attributes()->setValue(morlin::sdf::ActorVariantAttributes::ALLOWRENAME, "false");
  EXPECT_EQ(util::XmlString("actor"), addUnit(fixed, "given")->getName());
  fixed->attributes()->setValue(morlin::sdf::ActorVariantAttributes::ACTORNAME, "Left motor");
  // The attribute is read when the unit is made, so this one is named after it.
  const ActorPtr unit = addUnit(fixed, "given");
  EXPECT_EQ(util::XmlString("Left motor"), unit->getName());
  EXPECT_EQ(std::string("Motor"), unit->getVariantName());

  fixed->attributes()->setValue(morlin::sdf::ActorVariantAttributes::ACTORNAME, "Right motor");
  // Changing the attribute alone is not enough for the check; the notification from the device
  // instance makes existing units take the new name.
  device->notify(morlin::observer::VARIANT_RENAMED, device.get(), Variant(fixed->id()));
  EXPECT_EQ(util::XmlString("Right motor"), unit->getName());
}

// A global-variable unit finds its variable by its own name, then shares type and value with it.
TEST_F(ActorTest, GlobalVariableUnitsFollowTheirVariable) {
  // The variable must exist before the units that bear its name are made here.
  ASSERT_TRUE(project->addGlobalVariable("speed", type("float")));
  const morlin::model::GlobalVariablePtr speed = project->globalVariableByName("speed");
  const ActorPtr writer = addUnit("TYK GmbH Global Variable Writer", "speed");
  const ActorPtr reader = addUnit("TYK GmbH Global Variable Reader", "speed");
  const ActorPtr unrelated = addUnit("TYK GmbH Global Variable Reader", "other");
  EXPECT_EQ("float", typeOf(writer->getInConnector("new_value")));
  EXPECT_EQ("float", typeOf(reader->getOutConnector("value")));
  // No variable is called "other", so this reader has the int16 default, and its type cannot be
  // chosen by hand either.
  EXPECT_EQ("int16", typeOf(unrelated->getOutConnector("value")));
  EXPECT_FALSE(unrelated->getOutConnector("value")->canSelectType());

  const Variant value(2.5f);
  // One write to the variable shows at the connectors of both the writer and the reader.
  speed->write(value);
  EXPECT_EQ(value, writer->getInConnector("new_value")->read());
  EXPECT_EQ(value, reader->getOutConnector("value")->read());

  // The type changes after the units were made; their connectors must follow the variable instead
  // of keeping float.
  static_cast<TypeTemplate&>(*speed->getType()).setCurrentSpecializationId(type("string")->getId(true));
  EXPECT_EQ("string", typeOf(writer->getInConnector("new_value")));
  EXPECT_EQ("string", typeOf(reader->getOutConnector("value")));
}

TEST_F(ActorTest, StoredChoicesApplyToOneUnitOnly) {
  const ActorPtr unit = addUnit("Test Generic", "A");
  const ActorPtr other = addUnit("Test Generic", "B");
  // Both units start at float, not the default int16, so a return to int16 proves that the stored
  // choice was applied, and float in B proves it stayed with A.
  templateOf(unit->getInConnector("a")).setCurrentSpecializationId(type("float")->getId(true));
  templateOf(other->getInConnector("a")).setCurrentSpecializationId(type("float")->getId(true));
  const morlin::model::TypePtr countType = unit->getStateVariable("count")->getType();

  // The stored name "int" is accepted and ends up as int16.
  const auto deprecatedInt = choose("T", "int");
  for (const morlin::model::VariablePtr& variable :
       {morlin::model::VariablePtr(unit->getInConnector("a")),
        morlin::model::VariablePtr(unit->getOutConnector("out")),
        morlin::model::VariablePtr(unit->getStateVariable("s")),
        morlin::model::VariablePtr(unit->getStateVariable("count"))}) {
    // The descriptor is applied variable by variable. For "count", which does not use T, the call
    // must change nothing.
    deprecatedInt->applyActorTypeSpecializations(*unit, variable.get());
  }
  EXPECT_EQ("int16", typeOf(unit->getInConnector("b")));
  EXPECT_EQ("int16", typeOf(unit->getStateVariable("s")));
  // Compared by pointer, so even an equal replacement type would fail.
  EXPECT_EQ(countType, unit->getStateVariable("count")->getType());
  EXPECT_EQ("float", typeOf(other->getInConnector("a")));

  // T does not allow string: the call throws, and the type chosen before remains.
  EXPECT_THROW(choose("T", "string")->applyActorTypeSpecializations(*unit, unit->getInConnector("a").get()),
               morlin::InvalidTypeSpecializationException);
  EXPECT_EQ("int16", typeOf(unit->getInConnector("a")));
}

// The type choice has to come before the preset values: "2.5" can arrive as 2.5 in "a" only once
// its type is float.
TEST_F(ActorTest, VariantSpecialisesThenPresetsNewUnits) {
  modeltest::LogCapture log;
  // The arguments are the values for inputs, the values for state variables and the type choice.
  // "zz" and "nope" name nothing in "Test Generic".
  const auto variant =
      addVariant("Test Generic", "Float block", {{"a", util::XmlString("2.5")}, {"zz", util::XmlString("1")}},
                 {{"count", util::XmlString("4")}, {"nope", util::XmlString("x")}}, choose("T", "float"));
  const ActorPtr unit = addUnit(variant, "F");
  EXPECT_EQ("float", typeOf(unit->getInConnector("a")));
  EXPECT_FLOAT_EQ(2.5f, unit->getInConnector("a")->read().toFloat());
  // A bad name costs one warning; the valid presets beside it still take effect.
  EXPECT_EQ(4, unit->getStateVariable("count")->read().toInt());
  EXPECT_TRUE(
      log.contains("Attempted to initialize non-existing input connector \"zz\" with value \"1\" when "
                   "instantiating actor variant type \"Float block\"!"));
  EXPECT_TRUE(
      log.contains("Attempted to initialize non-existing state variable \"nope\" with value \"x\" when "
                   "instantiating actor variant type \"Float block\"!"));
}

TEST_F(ActorTest, VariantWithADisallowedChoiceMakesNoUnit) {
  const auto variant = addVariant("Test Generic", "Bad", {}, {}, choose("T", "string"));
  // The choice fails while the unit is being made, so the exception reaches the caller of
  // addVertex().
  EXPECT_THROW(graph().addVertex(variant->actorTypeId(), util::XmlString("X"), device.get(), variant->id()),
               morlin::InvalidTypeSpecializationException);
  // Neither the graph nor the variant's instance count may keep a trace of the failed unit.
  EXPECT_TRUE(graph().isEmpty());
  EXPECT_EQ(0, variant->numberOfInstances());
  // The half-made unit left nothing behind below the device instance.
  modeltest::RecordingObserver observer;
  device->registerObserver(&observer);
  device->notify(morlin::observer::VARIANT_RENAMED, device.get(), Variant(variant->id()));
  // The one record is the notification sent just above.
  EXPECT_EQ(1u, observer.records().size());
}

// A unit adds its connectors and state variables as children when the first observer that reaches
// children registers (most units of a headless run have none): observers of the unit and of its
// device instance hear them whether they came before or after the unit was made.
TEST_F(ActorTest, ObserversOfTheUnitAndItsInstanceReachItsVariables) {
  modeltest::RecordingObserver delegates;
  // Registered before any unit exists, but for a role that does not make units add their
  // variables.
  device->registerObserver(morlin::observer::GUI_DELEGATE_CHANGED, &delegates);
  const ActorPtr unheard = addUnit("Test Generic", "U");
  EXPECT_FALSE(unheard->getInConnector("a")->hasObservers(morlin::observer::GUI_DELEGATE_CHANGED))
      << "a registration for GUI delegates alone adds no child";
  modeltest::RecordingObserver early;
  // This role does reach children, so registering it on the instance makes the existing unit add
  // its variables.
  device->registerObserver(morlin::observer::VALUE_CHANGED, &early);
  // The role asked for here is the earlier GUI one, not the one just registered.
  EXPECT_TRUE(unheard->getInConnector("a")->hasObservers(morlin::observer::GUI_DELEGATE_CHANGED))
      << "once added, a child has every registration of its unit";
  const ActorPtr first = addUnit("Test Generic", "A");
  const ActorPtr second = addUnit("Test Generic", "B");
  modeltest::RecordingObserver onUnit;
  modeltest::RecordingObserver late;
  modeltest::RecordingObserver local;
  // Both registrations sit on the second unit: the local one stops at the unit, the other extends
  // to its variables.
  second->registerLocalObserver(morlin::observer::VALUE_CHANGED, &local);
  second->registerObserver(morlin::observer::VALUE_CHANGED, &onUnit);
  // Without a role the observer hears every role, so its records need filtering below.
  device->registerObserver(&late);

  // Writes three different values, for example 3, 4 and 5, so each of the variables changes. The
  // order input, output, state variable is the order expected in the records.
  const auto write = [](const ActorPtr& unit, int16_t value) {
    unit->getInConnector("a")->write(Variant(value));
    unit->getOutConnector("out")->write(Variant(int16_t(value + 1)));
    unit->getStateVariable("count")->write(Variant(int16_t(value + 2)));
  };
  // Keeps the sources of value changes alone, because an observer of all roles also records other
  // events of the same write.
  const auto sources = [](const modeltest::RecordingObserver& observer) {
    std::vector<const morlin::observer::Observable*> result;
    for (const auto& record : observer.records()) {
      if (record.role == morlin::observer::VALUE_CHANGED) {
        result.push_back(record.source);
      }
    }
    return result;
  };
  write(first, 3);
  write(second, 3);
  const std::vector<const morlin::observer::Observable*> expected = {
      first->getInConnector("a").get(),  first->getOutConnector("out").get(),  first->getStateVariable("count").get(),
      second->getInConnector("a").get(), second->getOutConnector("out").get(), second->getStateVariable("count").get()};
  EXPECT_EQ(expected, sources(early)) << "registered on the instance before the units were made";
  EXPECT_EQ(expected, sources(late)) << "registered on the instance after, for all roles";
  // The last three entries belong to the second unit, the one this observer is registered on.
  EXPECT_EQ(std::vector<const morlin::observer::Observable*>(expected.begin() + 3, expected.end()), sources(onUnit));
  EXPECT_TRUE(sources(local).empty()) << "a local registration reaches no child";

  // Deregistering on the unit or the instance must also reach the variables that were added as
  // children.
  second->deregisterObserver(morlin::observer::VALUE_CHANGED, &onUnit);
  device->deregisterObserver(morlin::observer::VALUE_CHANGED, &early);
  onUnit.clear();
  early.clear();
  write(second, 10);
  EXPECT_TRUE(sources(onUnit).empty());
  EXPECT_TRUE(sources(early).empty());
  // This observer was not cleared: six changes from the first two writes plus three from the last.
  EXPECT_EQ(9u, sources(late).size());
  // The observers are locals of this test, while the device instance belongs to the fixture, so
  // they are taken off before they go out of scope.
  device->deregisterObserver(&late);
  second->deregisterLocalObserver(morlin::observer::VALUE_CHANGED, &local);
  device->deregisterObserver(morlin::observer::GUI_DELEGATE_CHANGED, &delegates);
}

// Adds a ready unit "A" and a log capture for tests that talk to the unit through the plug-in
// interface.
class ActorCallbackTest : public ActorTest {
protected:
  // The base comes first, since the unit needs the program it sets up. The log is emptied last, so
  // messages from making the unit do not count in the tests.
  void SetUp() override {
    ActorTest::SetUp();
    unit = addUnit("Test Generic", "A");
    log.clear();
  }

  ActorPtr unit;
  modeltest::LogCapture log;
};

// Each access with an unknown name must answer with an empty value or false, and log exactly one
// warning.
TEST_F(ActorCallbackTest, MissingNamesAreLoggedAndAnsweredEmpty) {
  struct Case {
    std::function<bool()> call; // true when the answer is the empty one
    std::string warning;
  };
  // Calls go through the interface a plug-in sees, not through the methods of the unit's own
  // class.
  plugin::simulation::UnitCallback& callback = *unit;
  const Variant value(1);
  const std::string cfg = " (actors do not have configuration variables)!";
  const std::vector<Case> cases = {
      {[&] { return callback.readInput("x").isEmpty(); },
       "Attempt to read from nonexistent input connector \"x\" of actor \"A\"!"},
      {[&] {
         // A write has no answer to check, so the case returns true and the logged text is the
         // whole test.
         callback.writeInput("x", value);
         return true;
       },
       "Attempt to write to nonexistent input connector \"x\" of actor \"A\"!"},
      {[&] { return callback.getInputProperty("x", "visible").isEmpty(); },
       "Attempt to read property \"visible\" of nonexistent input connector \"x\" of actor \"A\"!"},
      {[&] { return !callback.setInputProperty("x", "visible", Variant(true)); },
       "Attempt to write property \"visible\" of nonexistent input connector \"x\" of actor \"A\"!"},
      {[&] { return callback.readOutput("out").isEmpty(); },
       "Cannot read output connectors when in modeling mode."},
      {[&] {
         // "out" does exist, yet access is refused: output values are not available through the
         // callback in modeling mode.
         callback.writeOutput("out", value);
         return true;
       },
       "Cannot write output connectors when in modeling mode."},
      {[&] { return callback.getOutputProperty("x", "debug").isEmpty(); },
       "Attempt to read property \"debug\" of nonexistent output connector \"x\" of actor \"A\"!"},
      {[&] { return !callback.setOutputProperty("x", "debug", value); },
       "Attempt to write property \"debug\" of nonexistent output connector \"x\" of actor \"A\"!"},
      {[&] { return callback.readStateVariable("x").isEmpty(); },
       "Attempt to read from nonexistent state variable \"x\" of actor \"A\"!"},
      {[&] {
         callback.writeStateVariable("x", value);
         return true;
       },
       "Attempt to write to nonexistent state variable \"x\" of actor \"A\"!"},
      {[&] { return callback.getStateVariableProperty("x", "debug").isEmpty(); },
       "Attempt to read property \"debug\" of nonexistent state variable \"x\" of actor \"A\"!"},
      {[&] { return !callback.setStateVariableProperty("x", "debug", value); },
       "Attempt to write property \"debug\" of nonexistent state variable \"x\" of actor \"A\"!"},
      {[&] { return callback.readConfigVariable("c").isEmpty(); },
       "Attempt to read from nonexistent configuration variable \"c\" of actor \"A\"" + cfg},
      {[&] {
         // Configuration variables are missing for units altogether, hence the extra words at the
         // end of these warnings.
         callback.writeConfigVariable("c", value);
         return true;
       },
       "Attempt to write to nonexistent configuration variable \"c\" of actor \"A\"" + cfg},
      {[&] { return callback.getConfigVariableProperty("c", "p").isEmpty(); },
       "Attempt to read property \"p\" of nonexistent configuration variable \"c\" of actor \"A\"" + cfg},
      {[&] { return !callback.setConfigVariableProperty("c", "p", value); },
       "Attempt to write property \"p\" of nonexistent configuration variable \"c\" of actor \"A\"" + cfg},
  };
  for (const Case& c : cases) {
    // Emptied per case, so the comparison below also catches a second message or one left from the
    // case before.
    log.clear();
    EXPECT_TRUE(c.call()) << c.warning;
    EXPECT_EQ(std::vector<std::string>{c.warning}, log.texts());
  }
}

TEST_F(ActorCallbackTest, ExistingVariablesAreReadAndWrittenThroughTheUnit) {
  plugin::simulation::UnitCallback& callback = *unit;
  modeltest::RecordingObserver observer;
  unit->getInConnector("a")->registerObserver(&observer);
  const Variant stored = unit->getInConnector("a")->read();
  // Writing back the value just read is no change, so observers hear of the write but not of a new
  // value.
  callback.writeInput("a", stored);
  EXPECT_EQ((std::vector<morlin::observer::DataRole>{morlin::observer::VALUE_WRITTEN}), observer.roles());
  observer.clear();
  // The same number, now wrapped as int, counts as a different value. The change is reported
  // before the write.
  callback.writeInput("a", Variant(stored.toInt()));
  EXPECT_EQ((std::vector<morlin::observer::DataRole>{morlin::observer::VALUE_CHANGED,
                                                     morlin::observer::VALUE_WRITTEN}),
            observer.roles());

  callback.writeStateVariable("count", Variant(9));
  EXPECT_EQ(9, callback.readStateVariable("count").toInt());
  EXPECT_TRUE(callback.setInputProperty("a", "visible", Variant(false)));
  EXPECT_FALSE(callback.getInputProperty("a", "visible").toBool());
  // No edge is attached to "out", so the property is 0 and not empty.
  EXPECT_EQ(0u, callback.getOutputProperty("out", "connected-edges").toUInt());
  EXPECT_TRUE(callback.setStateVariableProperty("s", "debug", Variant(true)));
  EXPECT_TRUE(callback.getStateVariableProperty("s", "debug").toBool());
  // Accesses to existing names must leave no warning behind.
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(ActorCallbackTest, QueriesOfTheHost) {
  plugin::simulation::UnitCallback& callback = *unit;
  EXPECT_EQ(device.get(), callback.getDeviceCallback());
  EXPECT_EQ(std::string("Test Generic"), callback.getVariantName());
  EXPECT_EQ(std::string(""), callback.basePath());
  // A unit starts out as not visible, and the callback then follows the state set on the unit.
  EXPECT_FALSE(callback.isGuiVisible());
  unit->setGuiVisible(true);
  EXPECT_TRUE(callback.isGuiVisible());
  modeltest::RecordingObserver observer;
  // Registered after setGuiVisible(), so the records hold nothing but what the calls below cause.
  unit->registerObserver(&observer);
  // For a unit in modeling mode these calls have no visible effect: they notify no one and log
  // nothing.
  callback.registerInputBufferSize("a", 4);
  callback.deregisterOutputBufferSize("out", 4);
  callback.beginTransaction("edit");
  callback.endTransaction();
  callback.setValueChangedAsync();
  EXPECT_TRUE(observer.records().empty());
  EXPECT_TRUE(log.texts().empty());
}

} // namespace
