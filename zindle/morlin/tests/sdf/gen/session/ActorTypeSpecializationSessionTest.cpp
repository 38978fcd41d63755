// The specialisations a diagram uses: equivalent ones share an entry, with the functions called.
#include <gtest/gtest.h>

#include "../../UnitTestSupport.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/BasicActorType.h"

namespace {

using morlin::sdf::ActorTypeSpecialization;
using morlin::sdf::gen::session::ActorTypeSpecializationSession;

// Records which unit type specialisations a diagram uses and which code templates are needed of
// each. The test creates specialisations of one unit type from different type registries, reports
// their use to the session and then walks the entries. Equivalent specialisations must merge into
// one entry that gathers their templates.
class ActorTypeSpecializationSessionTest : public modeltest::ValuesCatalogueTest {};

TEST_F(ActorTypeSpecializationSessionTest, EquivalentSpecializationsShareAnEntry) {
  const morlin::sdf::ActorTypePtr unit = morlin::sdf::BasicActorType::create("Test Session");
  // The first and third registries stay empty but are separate objects, so a and b can only match
  // by content. The second knows int16, which sets c apart.
  morlin::model::TypeRegistry first, second, third;
  second.addType(int16->getId(true), "int16", int16);
  const auto a = ActorTypeSpecialization::create(unit, first);
  const auto b = ActorTypeSpecialization::create(unit, third);
  const auto c = ActorTypeSpecialization::create(unit, second);

  const auto session = ActorTypeSpecializationSession::create();
  ASSERT_TRUE(session->configurationSession());
  EXPECT_EQ(session->specializationsBegin(), session->specializationsEnd());
  session->useSpecializationTemplate(a, ActorTypeSpecializationSession::TEMPLATE_STEP);
  session->useSpecializationTemplate(c, ActorTypeSpecializationSession::TEMPLATE_START);
  // Reported last and with another template, so b has to find the entry of a with that of c added
  // in between.
  session->useSpecializationTemplate(b, ActorTypeSpecializationSession::TEMPLATE_STOP);

  // Three uses give two entries: a together with b, and c alone.
  ASSERT_EQ(2, std::distance(session->specializationsBegin(), session->specializationsEnd()));
  auto it = session->specializationsBegin();
  typedef ActorTypeSpecializationSession::ActorTypeSpecializationContainer Container;
  // The shared entry still hands out a, with which it began, and not the later b.
  EXPECT_EQ(a, Container::specializationFromIterator(it));
  // STEP was reported for a and STOP for b, so their union is expected; the START of c must not
  // leak in.
  EXPECT_EQ(ActorTypeSpecializationSession::CodeTemplateSet({ActorTypeSpecializationSession::TEMPLATE_STEP,
                                                             ActorTypeSpecializationSession::TEMPLATE_STOP}),
            Container::codeTemplateSetFromIterator(it));
  ++it;
  EXPECT_EQ(c, Container::specializationFromIterator(it));
  // A null specialisation is refused with an exception instead of getting an entry.
  EXPECT_THROW(session->useSpecializationTemplate(nullptr, ActorTypeSpecializationSession::TEMPLATE_STEP),
               std::invalid_argument);
}

} // namespace
