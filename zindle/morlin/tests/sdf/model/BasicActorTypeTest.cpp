// The unit type: declaration order, unique names across inputs, outputs and state variables, type
// look-up through the unit's own templates, code templates and the static id tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../UnitTestSupport.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "morlin/tests/CaseName.h"

namespace {

using morlin::sdf::ActorType;
using morlin::sdf::ActorTypePtr;
using morlin::sdf::BasicActorType;

// Builds unit types in memory and checks what they keep: connectors and state variables in order
// of declaration, type templates of their own, code templates by role, and identifiers. Names are
// shared between inputs, outputs and state variables, so an add can fail because of a variable of
// another kind. Type look-ups try the unit's own templates first and then the catalogue that the
// base fixture provides. The parameterised part at the end checks the static tests that recognise
// special units by their XML id.
class BasicActorTypeTest : public modeltest::ValuesCatalogueTest {
protected:
  template <class Iterator, class Get>
  static std::vector<std::string> names(Iterator begin, Iterator end, Get get) {
    std::vector<std::string> result;
    for (Iterator it = begin; it != end; ++it) {
      result.push_back(get(it)->getVarName());
    }
    return result;
  }
};

TEST_F(BasicActorTypeTest, KeepsDeclarationOrderAndCountsConnectors) {
  const ActorTypePtr type = BasicActorType::create("Test Unit");
  // None of the name lists in this test is in alphabetical order, so a container that sorted by
  // name would fail the comparisons below.
  for (const char* name : {"zeta", "alpha", "mid"}) {
    ASSERT_TRUE(type->addInConnectorType(int16, name));
  }
  ASSERT_TRUE(type->addOutConnectorType(floatType, "out2"));
  ASSERT_TRUE(type->addOutConnectorType(floatType, "out1"));
  for (const char* name : {"s4", "s3", "s2", "s1"}) {
    ASSERT_TRUE(type->addStateVariableType(string, name));
  }
  EXPECT_EQ(std::vector<std::string>({"zeta", "alpha", "mid"}),
            names(type->inConnectorTypesBegin(), type->inConnectorTypesEnd(),
                  ActorType::ConnectorTypeContainer::connectorTypeFromIterator));
  EXPECT_EQ(std::vector<std::string>({"out2", "out1"}),
            names(type->outConnectorTypesBegin(), type->outConnectorTypesEnd(),
                  ActorType::ConnectorTypeContainer::connectorTypeFromIterator));
  EXPECT_EQ(std::vector<std::string>({"s4", "s3", "s2", "s1"}),
            names(type->stateVariableTypesBegin(), type->stateVariableTypesEnd(),
                  ActorType::StateVariableTypeContainer::stateVariableTypeFromIterator));
  // Connectors are the three inputs and two outputs. The four state variables are counted apart.
  EXPECT_EQ(5u, type->getNumConnectors());
  EXPECT_EQ(4u, type->getNumStateVariableTypes());
  EXPECT_EQ(morlin::sdf::CONNECTOR_IN, type->getInConnectorType("alpha")->getDirection());
  EXPECT_EQ(morlin::sdf::CONNECTOR_OUT, type->getOutConnectorType("out1")->getDirection());
  // Connector and state variable types refer back to their unit type by id, which the add calls
  // fill in.
  EXPECT_EQ(type->getId(), type->getInConnectorType("alpha")->getActorTypeId());
  EXPECT_EQ(type->getId(), type->getStateVariableType("s1")->getActorTypeId());
  // Names are unique across the unit, but look-up stays within one kind: an output is not found
  // among the inputs.
  EXPECT_FALSE(type->getInConnectorType("out1"));
}

TEST_F(BasicActorTypeTest, RefusesANameUsedByAnyVariableOfTheUnit) {
  const ActorTypePtr type = BasicActorType::create("Test Unit");
  type->addInConnectorType(int16, "in");
  type->addOutConnectorType(int16, "out");
  type->addStateVariableType(int16, "state");
  // Each of the three names is tried as each of the three kinds, which makes nine refused adds,
  // six of them across kinds.
  for (const char* name : {"in", "out", "state"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(type->addInConnectorType(floatType, name));
    EXPECT_FALSE(type->addOutConnectorType(floatType, name));
    EXPECT_FALSE(type->addStateVariableType(floatType, name));
  }
  EXPECT_EQ(1u, type->getNumInConnectorTypes());
  EXPECT_EQ(1u, type->getNumOutConnectorTypes());
  EXPECT_EQ(1u, type->getNumStateVariableTypes());
  // The refused adds asked for a float. The first declaration keeps its int16, so a refusal does
  // not overwrite anything.
  EXPECT_EQ(int16, type->getInConnectorType("in")->getType());
}

TEST_F(BasicActorTypeTest, OwnTemplatesHideCatalogueTypes) {
  const ActorTypePtr type = BasicActorType::create("Test Unit");
  // Has the same XML id as a catalogue type but an id of its own, so the two can be told apart by
  // id.
  const morlin::model::TypePtr hiding = morlin::model::TypeTemplate::create("float");
  // Registered with the unit type alone, under both its id and its XML id.
  ASSERT_TRUE(type->addType(hiding->getId(true), hiding->getXmlId(true), hiding));
  EXPECT_EQ(hiding, type->getType(util::XmlString("float")));
  EXPECT_EQ(hiding, type->getType(hiding->getId(true)));
  // Anything the unit does not define itself falls through to the catalogue, by XML id as well as
  // by id.
  EXPECT_EQ(int16, type->getType(util::XmlString("int16")));
  EXPECT_EQ(int16, type->getType(int16->getId(true)));
  EXPECT_FALSE(type->getType(util::XmlString("nosuchtype")));
  // The template must not leak into the global registry, where other units would see it too.
  EXPECT_FALSE(morlin::model::TypeRegistry::singleton().getType(hiding->getId(true)));
}

TEST_F(BasicActorTypeTest, StoresOneCodeTemplatePerRole) {
  const ActorTypePtr type = BasicActorType::create("Test Unit");
  // A role that was never set gives an empty pointer.
  EXPECT_FALSE(type->getCodeTemplate(ActorType::STEP_CODE));
  const morlin::CodeTemplatePtr first = morlin::CodeTemplate::create(nullptr);
  const morlin::CodeTemplatePtr second = morlin::CodeTemplate::create(nullptr);
  // STOP_CODE is set before GLOBAL_CODE and then set again, which tests both replacement and
  // order.
  type->setCodeTemplate(ActorType::STOP_CODE, first);
  type->setCodeTemplate(ActorType::GLOBAL_CODE, first);
  type->setCodeTemplate(ActorType::STOP_CODE, second);
  EXPECT_EQ(second, type->getCodeTemplate(ActorType::STOP_CODE));
  std::vector<ActorType::CodeTemplateRole> roles;
  for (auto it = type->getCodeTemplatesBegin(); it != type->getCodeTemplatesEnd(); ++it) {
    roles.push_back(ActorType::CodeTemplateContainer::codeTemplateRoleFromIterator(it));
  }
  // Iteration follows the order of the roles, not of the calls, and the role that was set twice
  // appears once.
  EXPECT_EQ(std::vector<ActorType::CodeTemplateRole>({ActorType::GLOBAL_CODE, ActorType::STOP_CODE}), roles);
}

TEST_F(BasicActorTypeTest, NewTypeIsEmptyWithFreshIdAndEmptyInfo) {
  const ActorTypePtr first = BasicActorType::create("Test One");
  const ActorTypePtr second = BasicActorType::create("Test Two");
  EXPECT_NE(first->getId(), second->getId());
  EXPECT_EQ(util::XmlString("Test One"), first->getXmlId());
  ASSERT_TRUE(first->info());
  // The info object is created once and then handed out again, so changes made through one pointer
  // are seen through the next.
  EXPECT_EQ(first->info(), first->info());
  EXPECT_TRUE(first->info()->name().isEmpty());
  EXPECT_FALSE(first->info()->getPluginInfo());
  EXPECT_EQ(0u, first->getNumConnectors());
}

TEST_F(BasicActorTypeTest, IdentifierIsTheXmlIdAsUniqueLowerCaseCIdentifier) {
  const boost::shared_ptr<morlin::gen::session::SerializationIdSession> session =
      morlin::gen::session::SerializationIdSession::create();
  const ActorTypePtr first = BasicActorType::create("TYK GmbH Adder");
  // Differs from the first XML id in case only, so both reduce to "tyk_gmbh_adder": lower case,
  // with underscores for the blanks.
  const ActorTypePtr clash = BasicActorType::create("tyk gmbh adder");
  EXPECT_EQ("tyk_gmbh_adder", first->getIdentifier(*session));
  // Asking again within the session returns the identifier already given. It does not count as a
  // clash with itself.
  EXPECT_EQ("tyk_gmbh_adder", first->getIdentifier(*session));
  // The plain form is taken by the first type, so the second must get a different one. The test
  // leaves open which.
  EXPECT_NE("tyk_gmbh_adder", clash->getIdentifier(*session));
  const morlin::sdf::ConnectorTypePtr connector = first->addInConnectorType(int16, "In Put");
  // Connector names are passed through as they are. The blank and the capitals stay, unlike in the
  // identifier of the unit type.
  EXPECT_EQ("In Put", connector->getIdentifier(*session));
}

// One XML id with the expected answer of the four basic tests. The combined tests are worked out
// from these.
struct IdCase {
  const char* xmlId;
  bool input, output, reader, writer;
};

// Runs once for each IdCase in the list at the end.
class ActorTypeIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(ActorTypeIdTest, RecognisesExactIds) {
  const IdCase& c = GetParam();
  const ActorTypePtr type = BasicActorType::create(c.xmlId);
  EXPECT_EQ(c.input, ActorType::isInputInterface(*type));
  EXPECT_EQ(c.output, ActorType::isOutputInterface(*type));
  // The combined tests must equal the "or" of their parts, so the case table needs no columns for
  // them.
  EXPECT_EQ(c.input || c.output, ActorType::isInterface(*type));
  EXPECT_EQ(c.reader, ActorType::isGlobalVariableReader(*type));
  EXPECT_EQ(c.writer, ActorType::isGlobalVariableWriter(*type));
  EXPECT_EQ(c.reader || c.writer, ActorType::isGlobalVariable(*type));
  EXPECT_EQ(c.input || c.output || c.reader || c.writer, ActorType::isInterfaceOrGlobalVariable(*type));
}

// Readers and writers are listed plain and with the suffixes Float, Pose, String and FloatVector.
// The last five ids must match nothing: they change the case, add a trailing blank, cut off a
// letter or are empty, which rules out prefix matching and matching that ignores case.
INSTANTIATE_TEST_SUITE_P(
    Ids, ActorTypeIdTest,
    ::testing::Values(IdCase{"TYK GmbH Input Interface", true, false, false, false},
                      IdCase{"TYK GmbH Output Interface", false, true, false, false},
                      IdCase{"TYK GmbH Global Variable Reader", false, false, true, false},
                      IdCase{"TYK GmbH Global Variable Reader Float", false, false, true, false},
                      IdCase{"TYK GmbH Global Variable Reader Pose", false, false, true, false},
                      IdCase{"TYK GmbH Global Variable Reader String", false, false, true, false},
                      IdCase{"TYK GmbH Global Variable Reader FloatVector", false, false, true, false},
                      IdCase{"TYK GmbH Global Variable Writer", false, false, false, true},
                      IdCase{"TYK GmbH Global Variable Writer Float", false, false, false, true},
                      IdCase{"TYK GmbH Global Variable Writer Pose", false, false, false, true},
                      IdCase{"TYK GmbH Global Variable Writer String", false, false, false, true},
                      IdCase{"TYK GmbH Global Variable Writer FloatVector", false, false, false, true},
                      IdCase{"TYK GmbH Global Variable Reader pose", false, false, false, false},
                      IdCase{"tyk gmbh input interface", false, false, false, false},
                      IdCase{"TYK GmbH Input Interface ", false, false, false, false},
                      IdCase{"TYK GmbH Global Variable Reader Floa", false, false, false, false},
                      IdCase{"", false, false, false, false}),
    [](const ::testing::TestParamInfo<IdCase>& info) { return caseName(info.index, info.param.xmlId); });

} // namespace
