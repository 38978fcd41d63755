/*
 * Checks the message and the kept specialization of the error for a code template without a match,
 * once with a null specialization and twice with units added to the fixture's SDF graph. One
 * serialization session serves all cases, because the ids in the messages are the ones that
 * session hands out.
 */
#include <string>

#include <gtest/gtest.h>

#include "SdfProgramFixture.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/CodeTemplateSpecializationNotFound.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"

namespace {

class CodeTemplateSpecializationNotFoundTest : public sdftest::SdfProgramFixture {};

TEST_F(CodeTemplateSpecializationNotFoundTest, NamesTheSpecialisationByItsIdentifierInTheSession) {
  const auto session = morlin::gen::session::SerializationIdSession::create();
  struct Case {
    const char* unitType;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, "No matching specialization for code template."},
      {"Test Source", "No matching specialization for code template (specialization: test_source)."},
      {"Test Generic", "No matching specialization for code template (specialization: test_generic_int16)."},
  };
  for (const Case& c : cases) {
    // Stays null in the first case, which must leave out the whole parenthesised part of the
    // message and not print an empty id.
    morlin::sdf::ActorTypeSpecializationPtr specialization;
    if (c.unitType) {
      specialization = addUnit(c.unitType, std::string(c.unitType) + " unit")->getActorTypeSpecialization();
    }
    const morlin::CodeTemplateSpecializationNotFound error(specialization, *session);
    EXPECT_EQ(c.message, std::string(error.what()));
    EXPECT_EQ(specialization, error.specialization());
  }
  // The text is fixed when the error is made: the session's id stays the one it gave.
  const auto source =
      graph().getActorByName(util::XmlString("Test Source unit"))->getActorTypeSpecialization();
  EXPECT_EQ("test_source", source->getIdentifier(*session, nullptr));
}

} // namespace
