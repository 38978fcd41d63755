// Specialisations of a unit type per instance registry: identifiers, order, type look-up and
// dispatch; descriptors read from specialisation elements and applied to variables.
#include <string>

#include <gtest/gtest.h>

#include "../UnitTestSupport.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/InvalidTypeSpecializationException.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/gen/NoSDFVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "tessil/gen/Generator.h"

namespace {

using morlin::model::TypePtr;
using morlin::model::TypeTemplate;
using morlin::sdf::ActorTypePtr;
using morlin::sdf::ActorTypeSpecialization;
using morlin::sdf::ActorTypeSpecializationDescriptor;
using morlin::sdf::ActorTypeSpecializationPtr;
using morlin::sdf::BasicActorType;

/// A unit type "Test Spec" with the templates T and U (each int16 or float, default int16),
/// registered, and instance registries holding their own clones.
class ActorTypeSpecializationTest : public modeltest::ValuesCatalogueTest {
protected:
  // The unit is built anew for each test because the tests work with its templates. A failed
  // ASSERT in SetUp makes googletest skip the test body, so no test runs with a unit that the
  // registry refused.
  void SetUp() override {
    modeltest::ValuesCatalogueTest::SetUp();
    morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
    unit = makeUnit("Test Spec");
    ASSERT_TRUE(morlin::sdf::ActorTypeRegistry::singleton()->addType(unit->getId(), unit->getXmlId(), unit));
  }
  // The registry is shared by the whole process, so "Test Spec" has to be removed before the next
  // SetUp adds it again.
  void TearDown() override { morlin::sdf::ActorTypeRegistry::singleton()->clearTypes(); }

  // Builds a unit without registering it, so a test can have a second one for comparison. Both
  // templates start with int16 as default and as current choice.
  ActorTypePtr makeUnit(const char* xmlId) {
    const ActorTypePtr type = BasicActorType::create(xmlId);
    for (const char* name : {"T", "U"}) {
      const TypePtr created = TypeTemplate::create(name);
      // create() returns the general type pointer, while the functions that change a template
      // belong to TypeTemplate.
      auto& t = static_cast<TypeTemplate&>(*created);
      // The allowed types go in first, since the default and the current choice have to be among
      // them.
      t.addSpecialization(int16->getId(true));
      t.addSpecialization(floatType->getId(true));
      t.setDefaultSpecializationId(int16->getId(true));
      t.setCurrentSpecializationId(int16->getId(true));
      type->addType(created->getId(true), name, created);
    }
    return type;
  }

  /// An instance registry with clones of the unit's templates, T and U set as given.
  static void fill(morlin::model::TypeRegistry& registry, const ActorTypePtr& type, const TypePtr& t,
                   const TypePtr& u) {
    // Each registry gets clones, so choosing float for T in one instance leaves the unit's own
    // template and the other instances at their values.
    for (const auto& pair : {std::make_pair("T", t), std::make_pair("U", u)}) {
      const TypePtr clone = type->getType(util::XmlString(pair.first))->clone();
      static_cast<TypeTemplate&>(*clone).setCurrentSpecializationId(pair.second->getId(true));
      registry.addType(clone->getId(true), clone->getXmlId(true), clone);
    }
  }

  ActorTypePtr unit;
  // Each registry plays the part of one instance of the unit. A specialisation refers to the
  // registry it was created with and does not copy it, so the registry has to outlive the
  // specialisation.
  morlin::model::TypeRegistry first, second, third;
  // Holds the identifiers handed out and the specialisation that belongs to each, which is how
  // alike specialisations can be traced to one entry.
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> session =
      morlin::gen::session::SerializationIdSession::create();
};

// Instances a and b make the same choices in separate registries and must come out as one, while c
// differs in T alone.
TEST_F(ActorTypeSpecializationTest, AlikeChoicesShareOneIdentifierAndOthersDiffer) {
  fill(first, unit, int16, floatType);
  fill(second, unit, int16, floatType);
  fill(third, unit, floatType, floatType);
  const ActorTypeSpecializationPtr a = ActorTypeSpecialization::create(unit, first);
  const ActorTypeSpecializationPtr b = ActorTypeSpecialization::create(unit, second);
  const ActorTypeSpecializationPtr c = ActorTypeSpecialization::create(unit, third);

  // The identifier is the unit ID in lower case with its blank turned into an underscore, followed
  // by the current choices of T and U. "Test Spec" with int16 and float gives
  // "test_spec_int16_float".
  EXPECT_EQ("test_spec_int16_float", a->getIdentifier(*session, nullptr));
  EXPECT_EQ("test_spec_int16_float", b->getIdentifier(*session, nullptr));
  EXPECT_EQ("test_spec_float_float", c->getIdentifier(*session, nullptr));
  // The entry belongs to a, which asked first. The later request by b gets the same text but does
  // not replace it.
  EXPECT_EQ(a.get(), session->getActorTypeSpecialization("test_spec_int16_float"));
  // With neither one less than the other, an ordered set or map treats a and b as the same key.
  EXPECT_FALSE(*a < *b);
  EXPECT_FALSE(*b < *a);
  // Exactly one of the two comparisons must be true. The test does not fix which, so the order
  // among different choices may change.
  EXPECT_NE(*a < *c, *c < *a);
  EXPECT_THROW(a->getIdentifier(*session), util::Exception);
}

// The two specialisations differ in their units and in their choices, so the result shows which of
// these is compared first.
TEST_F(ActorTypeSpecializationTest, OrdersByUnitTypeFirst) {
  const ActorTypePtr later = makeUnit("Test Spec Later");
  fill(first, unit, floatType, floatType);
  second.addType(int16->getId(true), "int16", int16);
  const ActorTypeSpecializationPtr earlier = ActorTypeSpecialization::create(unit, first);
  const ActorTypeSpecializationPtr other = ActorTypeSpecialization::create(later, second);
  EXPECT_TRUE(*earlier < *other);
  EXPECT_FALSE(*other < *earlier);
  // The function object compares what the pointers refer to and not the addresses, so containers
  // of pointers follow the same order.
  EXPECT_TRUE(morlin::sdf::ltActorTypeSpecialization()(earlier, other));
}

// Look-up starts in the registry of the instance and falls back to the unit when nothing is found
// there.
TEST_F(ActorTypeSpecializationTest, LooksUpInstanceTypesBeforeTheUnitType) {
  fill(first, unit, floatType, int16);
  const ActorTypeSpecializationPtr s = ActorTypeSpecialization::create(unit, first);
  const TypePtr own = s->getType(util::XmlString("T"));
  ASSERT_TRUE(own);
  // T exists in both places under the same name. The clone has to win, because it alone carries
  // the choice of this instance, float.
  EXPECT_NE(unit->getType(util::XmlString("T")), own);
  EXPECT_EQ(floatType->getId(true), own->getCurrentSpecializationId());
  EXPECT_EQ(own, s->getType(own->getId(true)));
  // fill() put just T and U into the instance registry, so int16 is found through the fallback.
  EXPECT_EQ(int16, s->getType(util::XmlString("int16")));
  // An unknown name gives a null pointer and no exception.
  EXPECT_FALSE(s->getType(util::XmlString("nosuchtype")));
  EXPECT_EQ(&first, &s->getTypeRegistry());
  EXPECT_EQ(unit, s->getActorType());
  // A specialisation is a view for look-ups: it refuses new types, which have to be added to the
  // instance registry itself.
  EXPECT_THROW(s->addType(int16->getId(true), "x", int16), util::Exception);
  EXPECT_THROW(ActorTypeSpecialization::create(ActorTypePtr(), first), std::invalid_argument);
}

// Combines both bases because acceptGenerator() is handed a generator and has to find the
// SDFVisitor in it. The empty functions are there to complete the interface.
struct Visitor : tessil::gen::Generator, morlin::sdf::gen::SDFVisitor {
  void visitActor(boost::shared_ptr<morlin::sdf::Actor>) override {}
  void visitActorTypeSpecialization(ActorTypeSpecializationPtr s) override { visited = s; }
  void visitModel(boost::shared_ptr<morlin::sdf::Model>) override {}
  void visitSDFGraph(boost::shared_ptr<morlin::sdf::SDFGraph>) override {}
  void visitSDFScheduleNode(boost::shared_ptr<morlin::sdf::SDFScheduleNode>) override {}
  ActorTypeSpecializationPtr visited;
};

// The registry "first" is still empty here, which does not matter because dispatch does not look
// at the types.
TEST_F(ActorTypeSpecializationTest, DispatchesToSdfVisitorsOnly) {
  const ActorTypeSpecializationPtr s = ActorTypeSpecialization::create(unit, first);
  Visitor visitor;
  s->acceptGenerator(visitor);
  EXPECT_EQ(s, visitor.visited);
  tessil::gen::Generator plain;
  // A generator that is not an SDF visitor as well is refused with an exception and not skipped
  // silently.
  EXPECT_THROW(s->acceptGenerator(plain), morlin::sdf::gen::NoSDFVisitor);
}

// The input has four children: a choice for T, a foreign element, a choice for U and a second
// choice for T. Two entries remain, because the foreign element is ignored and T keeps "float"
// instead of taking "int16".
TEST_F(ActorTypeSpecializationTest, DescriptorKeepsTheFirstChoicePerTemplate) {
  modeltest::XmlFixture xml("<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"T\" md:curr=\"float\"/>"
                            "<md:other/><md:spec md:type=\"U\" md:curr=\"int\"/>"
                            "<md:spec md:type=\"T\" md:curr=\"int16\"/></md:utspec>");
  const auto descriptor = ActorTypeSpecializationDescriptor::create(xml.first());
  const auto& container = descriptor->specializationContainer();
  ASSERT_EQ(2u, container.size());
  auto it = container.begin();
  EXPECT_EQ(util::XmlString("T"), morlin::sdf::ActorTypeSpecializationContainer::typeIdFromIterator(it));
  EXPECT_EQ(util::XmlString("float"),
            morlin::sdf::ActorTypeSpecializationContainer::currSpecFromIterator(it));
  ++it;
  // The text is kept as written. Reading "int" as "int16" happens when the descriptor is applied,
  // so entries have to be compared in their original spelling.
  EXPECT_EQ(util::XmlString("int"), morlin::sdf::ActorTypeSpecializationContainer::currSpecFromIterator(it));
  EXPECT_THROW(ActorTypeSpecializationDescriptor::create(nullptr), std::invalid_argument);
}

TEST_F(ActorTypeSpecializationTest, DescriptorAppliesToTheVariablesOfItsTemplates) {
  modeltest::XmlFixture xml("<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"T\" md:curr=\"float\"/>"
                            "<md:spec md:type=\"U\" md:curr=\"int\"/></md:utspec>");
  const auto descriptor = ActorTypeSpecializationDescriptor::create(xml.first());
  // The variable refers to the type object passed in, so a choice applied through the variable can
  // be read back from t and u below.
  auto variableOf = [&](const char* name, const TypePtr& type) {
    return morlin::model::Variable::create(morlin::model::VariableType::create(type, name), type,
                                           morlin::model::VariableType::READ_WRITE);
  };
  const TypePtr t = unit->getType(util::XmlString("T"))->clone();
  const TypePtr u = unit->getType(util::XmlString("U"))->clone();
  // U is moved away from its default first. Otherwise the expected int16 would also be there if
  // the descriptor had done nothing.
  static_cast<TypeTemplate&>(*u).setCurrentSpecializationId(floatType->getId(true));
  const auto tVariable = variableOf("t", t);
  const auto uVariable = variableOf("u", u);
  const auto plain = variableOf("plain", boolean);

  descriptor->applyActorTypeSpecializations(unit->getId(), tVariable.get());
  descriptor->applyActorTypeSpecializations(unit->getId(), uVariable.get());
  // A variable whose type is no template has no choice to set and has to pass through unchanged.
  descriptor->applyActorTypeSpecializations(unit->getId(), plain.get());

  EXPECT_EQ(floatType->getId(true), t->getCurrentSpecializationId());
  EXPECT_EQ(int16->getId(true), u->getCurrentSpecializationId()); // "int" is read as "int16"
  EXPECT_EQ(boolean, plain->getType());
}

// The two failures are treated differently. A name that no type has is logged and ignored, while a
// known type that the template does not allow raises an exception.
TEST_F(ActorTypeSpecializationTest, DescriptorReportsUnknownAndRejectsDisallowedChoices) {
  modeltest::XmlFixture unknown(
      "<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"T\" md:curr=\"nosuchtype\"/></md:utspec>");
  modeltest::XmlFixture disallowed(
      "<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"T\" md:curr=\"bool\"/></md:utspec>");
  const TypePtr t = unit->getType(util::XmlString("T"))->clone();
  const auto variable = morlin::model::Variable::create(morlin::model::VariableType::create(t, "t"), t,
                                                        morlin::model::VariableType::READ_WRITE);
  modeltest::LogCapture log;
  ActorTypeSpecializationDescriptor::create(unknown.first())
      ->applyActorTypeSpecializations(unit->getId(), variable.get());
  // The template stays at int16, its choice from before the call.
  EXPECT_EQ(int16->getId(true), t->getCurrentSpecializationId());
  EXPECT_EQ(
      std::vector<std::string>({"Unknown data type \"nosuchtype\" chosen for type template \"T\" of variable "
                                "\"t\"; the choice is not applied."}),
      unittest::problems(log));
  // "bool" does exist in the catalogue, but T allows just int16 and float.
  EXPECT_THROW(ActorTypeSpecializationDescriptor::create(disallowed.first())
                   ->applyActorTypeSpecializations(unit->getId(), variable.get()),
               morlin::InvalidTypeSpecializationException);
}

} // namespace
