/*
 * Checks variables and the descriptions they are built from: initial values and modifiers read
 * from XML, writes, properties, and what happens to a stored value when the type changes. A
 * VariableType description holds one initial value per specialization, and a Variable starts with
 * the one for its current type. When a template type gets a new choice, the variable observes it,
 * converts its value through text and then notifies its own observers. The order and the number of
 * those notifications are part of what is checked.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GenericVisitor.h"
#include "morlin/model/NoGenericVisitor.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "plugin/gui/PropertyBuffer.h"
#include "tessil/gen/Generator.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

// The helpers build on each other: makeVariable describes a type with a given XML body and then
// creates a variable from that description. The catalogue types come from the base fixture.
class VariableTest : public modeltest::ValuesCatalogueTest {
protected:
  /// A template over int16, float and string, standing for int16.
  TypePtr makeTemplate() const {
    const TypePtr t = TypeTemplate::create("T");
    auto* templ = static_cast<TypeTemplate*>(t.get());
    for (const TypePtr& s : {int16, floatType, string}) {
      templ->addSpecialization(s->getId(true));
    }
    // Comes after the loop because a template refuses a choice that is not yet among its
    // specializations.
    templ->setCurrentSpecializationId(int16->getId(true));
    return t;
  }

  /// A description of `t` read from the given variable element body.
  VariableTypePtr describe(const TypePtr& t, const std::string& body, bool expectOk = true) const {
    const VariableTypePtr description = VariableType::create(t, "speed");
    modeltest::XmlFixture xml("<var:variable>" + body + "</var:variable>");
    // An EXPECT, so a mismatch names the XML body and the test goes on. Callers that test a faulty
    // body pass expectOk as false.
    EXPECT_EQ(expectOk, VariableType::loadDefaultValues(TypeRegistry::singleton(), *description, xml.first()))
        << body;
    // Modifiers are read separately from the values, even if loading the values failed.
    VariableType::loadModifierValues(*description, xml.first());
    return description;
  }

  VariablePtr makeVariable(const TypePtr& t, const std::string& body = "") const {
    // The variable gets a clone of the type. For a template that is a new object, so a test has to
    // change the choice through variable->getType(); changing `t` would not reach the variable.
    // For a primitive the clone is the same object.
    return Variable::create(describe(t, body), t->clone(), VariableType::READ_WRITE);
  }
};

TEST_F(VariableTest, WritesNotifyChangesByStampOnly) {
  const VariablePtr variable = makeVariable(floatType);
  EXPECT_FLOAT_EQ(1.5f, variable->read().toFloat());
  modeltest::RecordingObserver observer;
  variable->registerObserver(&observer);

  // Writes back the very value that was read, so it carries the same stamp and causes
  // VALUE_WRITTEN alone.
  variable->write(variable->read());
  // An equal number in a new Variant counts as a change: VALUE_CHANGED comes first, then
  // VALUE_WRITTEN. With the write before, that makes three records.
  variable->write(Variant(1.5f));
  const Variant stored = variable->read();

  const auto records = observer.records();
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(VALUE_WRITTEN, records[0].role);
  EXPECT_EQ(VALUE_CHANGED, records[1].role);
  EXPECT_EQ(VALUE_WRITTEN, records[2].role);
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(variable.get(), records[i].source);
  }
  EXPECT_EQ(stored, records[1].payload);
  EXPECT_EQ(stored, records[2].payload);
}

TEST_F(VariableTest, PropertiesOfAPlainVariable) {
  const VariablePtr variable = makeVariable(makeTemplate());
  struct Case {
    const char* name;
    std::string text;
  };
  // The texts show the raw forms: access mode READ_WRITE reads as 2, and "type" names the current
  // choice, not the template. "visible" and "colour" both come back empty, so an empty value
  // doesn't tell why there is nothing.
  for (const Case& c : {Case{"access-mode", "2"}, Case{"connected-edges", "-1"}, Case{"type", "int16"},
                        Case{"debug", "true"}, Case{"visible", "<empty>"}, Case{"colour", "<empty>"}}) {
    const Variant value = variable->getProperty(c.name);
    EXPECT_EQ(c.text, value.isEmpty() ? "<empty>" : value.toString()) << c.name;
  }
  EXPECT_TRUE(variable->canSelectType());
  EXPECT_FALSE(makeVariable(floatType)->canSelectType());

  const auto properties = variable->getProperties();
  EXPECT_EQ(2, properties->getProperty("access-mode").toInt());
  EXPECT_TRUE(properties->getProperty("debug").toBool());
  // "type" can be asked for by name but is left out of the collected properties.
  EXPECT_FALSE(properties->containsProperty("type"));
}

TEST_F(VariableTest, SettingPropertiesNotifiesTheirNames) {
  const VariablePtr variable = makeVariable(floatType);
  modeltest::RecordingObserver observer;
  variable->registerObserver(PROPERTY_CHANGED, &observer);
  struct Case {
    const char* name;
    Variant value;
    bool accepted;
  };
  // The cases run in order on one variable. The first sets access-mode to 2, the value it already
  // has, and is still accepted and notified; 7 is outside the accepted modes.
  const std::vector<Case> cases = {
      {"access-mode", Variant(2), true},
      {"access-mode", Variant(1), true},
      {"debug", Variant(false), true},
      {"access-mode", Variant(7), false},
      {"type", Variant(std::string("int16")), false},
      {"connected-edges", Variant(3), false},
      {"visible", Variant(true), false},
      {"colour", Variant(1), false},
  };
  // Collects the accepted names in order, here access-mode twice and then debug. Comparing the
  // whole list also shows that refused settings notify nothing.
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(c.accepted, variable->setPropertyInternal(c.name, c.value)) << c.name;
    if (c.accepted) {
      expected.push_back(c.name);
    }
  }
  std::vector<std::string> notified;
  for (const auto& record : observer.records()) {
    notified.push_back(record.payload.get<std::string>());
  }
  EXPECT_EQ(expected, notified);
  // The last accepted mode was 1, READ_ONLY; the refused 7 must not have replaced it.
  EXPECT_EQ(VariableType::READ_ONLY, variable->accessMode());
  EXPECT_FALSE(variable->getProperty("debug").toBool());
  EXPECT_EQ("float", variable->getProperty("type").toString());
}

TEST_F(VariableTest, SetAccessModeNotifiesOnlyAChange) {
  const VariablePtr variable = makeVariable(floatType);
  modeltest::RecordingObserver observer;
  variable->registerObserver(&observer);
  // The variable is already READ_WRITE, so nothing is sent. This differs from setPropertyInternal,
  // which notifies even when the value stays the same.
  variable->setAccessMode(VariableType::READ_WRITE);
  EXPECT_TRUE(observer.records().empty());
  variable->setAccessMode(VariableType::READ_ONLY);
  ASSERT_EQ(1u, observer.records().size());
  EXPECT_EQ(PROPERTY_CHANGED, observer.records()[0].role);
  EXPECT_EQ("access-mode", observer.records()[0].payload.get<std::string>());
  EXPECT_EQ(VariableType::READ_ONLY, variable->accessMode());
}

TEST_F(VariableTest, ATypeChangeConvertsTheValueThroughText) {
  const VariablePtr variable = makeVariable(makeTemplate());
  // 7 is the catalogue default of int16, used because the description has no value of its own.
  EXPECT_EQ(7, variable->read().toInt());
  modeltest::RecordingObserver observer;
  variable->registerObserver(&observer);
  // The variable's own clone of the template; the one passed to makeVariable is not observed by
  // it.
  auto* own = static_cast<TypeTemplate*>(variable->getType().get());

  // The int16 value 7 becomes the text "7", which float reads as 7.0.
  own->setCurrentSpecializationId(floatType->getId(true));
  EXPECT_EQ(typeid(float), variable->read().type());
  EXPECT_FLOAT_EQ(7.0f, variable->read().toFloat());
  EXPECT_EQ("float", variable->getProperty("type").toString());
  // The value is converted and announced before TYPE_CHANGED, so whoever reacts to the type change
  // already reads a value of the new type.
  EXPECT_EQ((std::vector<DataRole>{VALUE_CHANGED, VALUE_WRITTEN, TYPE_CHANGED}), observer.roles());
  EXPECT_EQ(floatType->getId(true), observer.records().back().payload.get<TypeId>());
  // The variable sends the type change in its own name; the template is not the source its
  // observers see.
  EXPECT_EQ(variable.get(), observer.records().back().source);

  observer.clear();
  // The write stores the string as it is, although the current type is float. The next type change
  // therefore starts from "abc".
  variable->write(Variant(std::string("abc")));
  modeltest::LogCapture log;
  own->setCurrentSpecializationId(int16->getId(true));
  // A text the new type can't read leaves the variable with an empty value and a warning, not with
  // the old value.
  EXPECT_TRUE(variable->read().isEmpty());
  EXPECT_TRUE(log.contains("Unable to convert value \"abc\" to type \"int16\"!"));
}

// A plain type never changes and is shared by every variable of it: the variables leave it
// unobserved. A template (each variable or unit has its own copy) is observed while the variable
// lives.
TEST_F(VariableTest, OnlyATemplateTypeIsObserved) {
  const TypePtr templ = makeTemplate();
  for (const TypePtr& type : {int16, floatType, string, templ}) {
    // Passes the type itself. makeVariable would clone the template, and the observer would then
    // sit on the clone instead of on the object checked here.
    VariablePtr variable = Variable::create(describe(type, ""), type, VariableType::READ_WRITE);
    EXPECT_EQ(type == templ, type->hasObservers(TYPE_CHANGED)) << type->getXmlId(false).toStdString();
    // Drops the variable while the type lives on, so the variable has to take back its
    // registration when it is destroyed.
    variable.reset();
    EXPECT_FALSE(type->hasObservers(TYPE_CHANGED)) << "the variable is gone";
  }
}

TEST_F(VariableTest, OnlyPrimitiveSpecializationsAreConverted) {
  const TypePtr inner = TypeTemplate::create("inner");
  static_cast<TypeTemplate*>(inner.get())->addSpecialization(int16->getId(true));
  // The outer template stores just the id of its choice, so the inner one must be in the registry
  // to be found by that id.
  TypeRegistry::singleton().addType(inner->getId(true), inner->getXmlId(true), inner);
  const TypePtr outer = makeTemplate();
  static_cast<TypeTemplate*>(outer.get())->addSpecialization(inner->getId(true));
  const VariablePtr variable = makeVariable(outer);
  modeltest::RecordingObserver observer;
  variable->registerObserver(&observer);
  modeltest::LogCapture log;

  static_cast<TypeTemplate*>(variable->getType().get())->setCurrentSpecializationId(inner->getId(true));
  EXPECT_EQ((std::vector<std::string>{
                "Automatic value conversion on type change implemented for primitive types only!"}),
            log.texts());
  // The value stays at 7 because no conversion took place, which is why TYPE_CHANGED arrives
  // without the two value notifications.
  EXPECT_EQ(7, variable->read().toInt());
  EXPECT_EQ((std::vector<DataRole>{TYPE_CHANGED}), observer.roles());
}

// As a Generator it can be passed to acceptGenerator, and as a GenericVisitor it receives the
// variable back.
class VariableCollector : public tessil::gen::Generator, public morlin::gen::GenericVisitor {
public:
  void visitVariable(VariablePtr variable) override { visited.push_back(variable); }
  std::vector<VariablePtr> visited;
};

TEST_F(VariableTest, IdentityAndVisitors) {
  const VariablePtr variable = makeVariable(floatType);
  EXPECT_EQ("speed", variable->getVarName());
  EXPECT_EQ("speed", variable->getIdentifier(*morlin::gen::session::SerializationIdSession::create()));
  VariableCollector collector;
  variable->acceptGenerator(collector);
  EXPECT_EQ(std::vector<VariablePtr>{variable}, collector.visited);
  tessil::gen::Generator plain;
  EXPECT_THROW(variable->acceptGenerator(plain), morlin::gen::NoGenericVisitor);
}

// Types without a value in the XML keep their catalogue default: 7 for int16, 1.5 for float and
// "text" for string. A primitive takes a plain value, a template needs to be told which of its
// types a value is for.
TEST_F(VariableTest, InitialValuesFromDescriptions) {
  struct Case {
    const char* name;
    bool onTemplate;
    std::string body;
    bool ok;
    std::vector<std::string> values; // int16, float, string; or the primitive's own
    std::string log;
  };
  // The group "numbers" covers int16 and float, so one value of 9 gives 9, 9, "text". An unknown
  // group is logged and skipped and the rest of the element still counts. A second value for the
  // same type makes loading fail, even if it comes through a group: int16 gets 3 first, then the
  // group tries to give it 4.
  const std::vector<Case> cases = {
      {"primitive, plain value", false, R"(<var:default var:val="2.5"/>)", true, {"2.5"}, ""},
      {"primitive, last plain value wins",
       false,
       R"(<var:default var:val="2.5"/><var:default var:val="4"/>)",
       true,
       {"4"},
       ""},
      {"primitive, no default", false, "", true, {"1.5"}, ""},
      {"template, one specialization",
       true,
       R"(<var:default var:val="3"><var:specialization var:type="float"/></var:default>)",
       true,
       {"7", "3", "text"},
       ""},
      {"template, a group",
       true,
       R"(<var:default var:val="9"><var:specializationGroup var:group="numbers"/></var:default>)",
       true,
       {"9", "9", "text"},
       ""},
      {"template, unknown group",
       true,
       R"(<var:default var:val="9"><var:specializationGroup var:group="ghosts"/><var:specialization var:type="float"/></var:default>)",
       true,
       {"7", "9", "text"},
       "Data type group \"ghosts\" has not been defined in types.xml!"},
      {"template, duplicate",
       true,
       R"(<var:default var:val="3"><var:specialization var:type="float"/><var:specialization var:type="float"/></var:default>)",
       false,
       {},
       "Invalid (duplicate?) specialization for initial value of \"float\"!"},
      {"template, duplicate through a group",
       true,
       R"(<var:default var:val="3"><var:specialization var:type="int16"/></var:default>
          <var:default var:val="4"><var:specializationGroup var:group="numbers"/></var:default>)",
       false,
       {},
       "Invalid (duplicate?) specialization for initial value of \"int16\" in group specification "
       "\"numbers\"!"},
      {"template, not specialization-wise",
       true,
       R"(<var:default var:val="3"/>)",
       false,
       {},
       "Initialization values must be specified specialization-wise for type templates!"},
      {"template, not one of its types",
       true,
       R"(<var:default var:val="3"><var:specialization var:type="bool"/></var:default>)",
       false,
       {},
       "Invalid (duplicate?) specialization for initial value of \"bool\"!"},
      {"template, unknown type",
       true,
       R"(<var:default var:val="3"><var:specialization var:type="quaternion"/></var:default>)",
       false,
       {},
       "Unknown data type \"quaternion\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the message of one case out of the count of the next.
    modeltest::LogCapture log;
    const TypePtr t = c.onTemplate ? makeTemplate() : floatType;
    const VariableTypePtr description = describe(t, c.body, c.ok);
    // After a failed load the values are not compared; for those cases the result and the log are
    // what counts.
    if (c.ok) {
      std::vector<std::string> values;
      for (auto it = description->getInitialValuesBegin(); it != description->getInitialValuesEnd(); ++it) {
        values.push_back(it->second.toString());
      }
      EXPECT_EQ(c.values, values) << c.name;
    }
    if (c.log.empty()) {
      EXPECT_TRUE(log.messages().empty()) << c.name;
    } else {
      // Asserts exactly one message, so a fault that is reported twice fails as well.
      ASSERT_EQ(1u, log.messages().size()) << c.name;
      EXPECT_TRUE(log.contains(c.log)) << c.name;
      // The message must also give the path of the element from the root of the fixture down to
      // var:default, so that the faulty place can be found.
      EXPECT_TRUE(log.contains("in element fx:fixture -> var:variable -> var:default")) << c.name;
    }
  }
}

TEST_F(VariableTest, AccessAndVisibilityModifiers) {
  struct Case {
    std::string body;
    VariableType::AccessMode access;
    bool hidden;
  };
  // The last element of a kind decides, even if its text is unknown: "read-only" followed by "x"
  // ends as READ_WRITE. Texts must match exactly, so "Read-only" and "Hidden" fall back to the
  // defaults, read-write and visible.
  const std::vector<Case> cases = {
      {"", VariableType::READ_WRITE, false},
      {"<var:access>read-only</var:access>", VariableType::READ_ONLY, false},
      {"<var:access>read-write</var:access>", VariableType::READ_WRITE, false},
      {"<var:access/>", VariableType::READ_WRITE, false},
      {"<var:access>Read-only</var:access>", VariableType::READ_WRITE, false},
      {"<var:access>read-only</var:access><var:access>x</var:access>", VariableType::READ_WRITE, false},
      {"<var:visibility>hidden</var:visibility>", VariableType::READ_WRITE, true},
      {"<var:visibility>hidden</var:visibility><var:visibility>shown</var:visibility>",
       VariableType::READ_WRITE, false},
      {"<var:visibility>Hidden</var:visibility><var:access>read-only</var:access>", VariableType::READ_ONLY,
       false},
  };
  for (const Case& c : cases) {
    const VariableTypePtr description = describe(floatType, c.body);
    EXPECT_EQ(c.access, description->getAccessMode()) << c.body;
    EXPECT_EQ(c.hidden, description->isHidden()) << c.body;
  }
}

TEST_F(VariableTest, DescriptionCopiesChooseOnTheirOwn) {
  const TypePtr t = makeTemplate();
  const VariableTypePtr original =
      describe(t, R"(<var:default var:val="3"><var:specialization var:type="float"/></var:default>
                     <var:access>read-only</var:access><var:visibility>hidden</var:visibility>)");
  // copy takes a new name, while clone keeps the old one. Both bring along the modifiers and the
  // initial values, but a template type is cloned, so each description can make its own choice.
  const VariableTypePtr copy = original->copy("torque");
  EXPECT_EQ("torque", copy->getVarName());
  EXPECT_EQ("speed", original->getVarName());
  EXPECT_EQ("speed", original->clone()->getVarName());
  EXPECT_NE(original->getType(), copy->getType());
  EXPECT_EQ(VariableType::READ_ONLY, copy->getAccessMode());
  EXPECT_TRUE(copy->isHidden());
  EXPECT_NE(original->info(), copy->info());
  EXPECT_FLOAT_EQ(3.0f, copy->getInitialValue(floatType->getId(true)).toFloat());
  // Without an id the value for the current choice is returned. The copy still stands for int16,
  // which has no value in the XML and so gives the default 7.
  EXPECT_EQ(7, copy->getInitialValue().toInt());
  static_cast<TypeTemplate*>(copy->getType().get())->setCurrentSpecializationId(floatType->getId(true));
  EXPECT_FLOAT_EQ(3.0f, copy->getInitialValue().toFloat());
  // The copy now stands for float and gives 3, while the original has kept int16 and its 7.
  EXPECT_EQ(7, original->getInitialValue().toInt());
  EXPECT_EQ(floatType, describe(floatType, "")->clone()->getType()) << "primitives are shared";

  modeltest::LogCapture log;
  const TypePtr unchosen = TypeTemplate::create("U");
  // A template without a choice has no type to store the value under. The call logs one message
  // and adds nothing, so asking by the template's id gives an empty value.
  copy->addInitialValue(unchosen, "1");
  EXPECT_EQ(1u, log.messages().size());
  EXPECT_TRUE(copy->getInitialValue(unchosen->getId(true)).isEmpty());
}

} // namespace
