// The inline passes: every template of the unit types a referenced diagram uses enters the inline
// session once, and its flags follow from the "inline-allowed" attributes of the type's templates.
#include <map>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/InlineEvaluationGenerator.h"
#include "morlin/sdf/gen/session/InlineSession.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/tests/CaseName.h"
#include "tessil/Exception.h"

namespace {

using morlin::sdf::ActorType;
using morlin::sdf::gen::session::InlineSession;

// In and Enc are bits: a template can carry both, and the test takes them apart again with a mask.
const InlineSession::InlineFlags None = InlineSession::INLINE_NONE;
const InlineSession::InlineFlags In = InlineSession::INLINE_INLINE;
const InlineSession::InlineFlags Enc = InlineSession::INLINE_ENCAPSULATE;

/// A role's template: absent, allowed to be inlined, or not.
enum Template { Absent, Allowed, Refused };

// Four templates go in and four flag values are expected, both in the order local, start, step,
// stop. The array of roles in the test relies on the same order.
struct FlagCase {
  const char* label;
  Template local, start, step, stop;
  InlineSession::InlineFlags localFlags, startFlags, stepFlags, stopFlags;
};

/// Failures name the case, not its bytes.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.label; }

// A start, step or stop template gets In when it is allowed and Enc when it is refused. The local
// template depends on the others: if allowed, it gets In when some function is inlined and Enc
// when some function is refused, so the second case gives both. A refused local template gets Enc
// whatever the functions are.
const FlagCase flagCases[] = {
    {"local and every function allowed", Allowed, Allowed, Allowed, Allowed, In, In, In, In},
    {"local allowed, some functions", Allowed, Allowed, Refused, Absent, In | Enc, In, Enc, None},
    {"local allowed, no function", Allowed, Refused, Refused, Refused, Enc, Enc, Enc, Enc},
    {"local refused, functions allowed", Refused, Allowed, Allowed, Allowed, Enc, In, In, In},
    {"local refused, functions mixed", Refused, Refused, Allowed, Absent, Enc, Enc, In, None},
    {"only a step template allowed", Absent, Absent, Allowed, Absent, None, None, In, None},
    {"only a step template without the attribute", Absent, Absent, Refused, Absent, None, None, Enc, None},
};

class InlineEvaluationGeneratorTest : public codegentest::CodegenFixture {
protected:
  ActorType& unitType(const std::string& xmlId) {
    return *morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId(xmlId));
  }
};

class FlagTable : public InlineEvaluationGeneratorTest, public ::testing::WithParamInterface<FlagCase> {};

// Builds a unit type with just the templates of the case, places one unit of it and runs the
// passes, then compares the session's answer for each role with the table.
TEST_P(FlagTable, FlagsOfEachRole) {
  const FlagCase& c = GetParam();
  addUnitType("Multi", {{"u:float"}, {"y:float"}, {}, {}});
  const std::pair<ActorType::CodeTemplateRole, Template> roles[] = {{ActorType::ROLE_LOCAL, c.local},
                                                                    {ActorType::ROLE_START, c.start},
                                                                    {ActorType::ROLE_STEP, c.step},
                                                                    {ActorType::ROLE_STOP, c.stop}};
  for (const auto& role : roles) {
    // An absent role gets no template at all, which is different from a template without
    // permission.
    if (role.second != Absent) {
      setTemplate("Multi", role.first, "/* code */\n", role.second == Allowed);
    }
  }
  addUnit("Multi", "M");
  const auto session = runPasses();
  const auto inlineSession = session->inlineSession();
  const morlin::sdf::ActorTypePtr type =
      morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Multi"));
  const InlineSession::InlineFlags expected[] = {c.localFlags, c.startFlags, c.stepFlags, c.stopFlags};
  for (int i = 0; i < 4; ++i) {
    const auto codeTemplate = type->getCodeTemplate(roles[i].first);
    // Without a template there is nothing to look up, so the None that the table gives for an
    // absent role only fills the column.
    if (!codeTemplate) {
      continue;
    }
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i], inlineSession->getCodeTemplateFlags(codeTemplate, type));
    // The type is only a hint. With null the session has to find the template by itself and must
    // come to the same flags.
    EXPECT_EQ(expected[i], inlineSession->getCodeTemplateFlags(codeTemplate, nullptr));
    EXPECT_EQ((expected[i] & In) != 0, inlineSession->isCodeTemplateInlined(codeTemplate, type));
    EXPECT_EQ((expected[i] & Enc) != 0, inlineSession->isCodeTemplateEncapsulated(codeTemplate, type));
  }
}

INSTANTIATE_TEST_SUITE_P(InlineEvaluationGenerator, FlagTable, ::testing::ValuesIn(flagCases),
                         [](const ::testing::TestParamInfo<FlagCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // label with its blanks and commas cannot be used as it stands.
                           return caseName(info.index, info.param.label);
                         });

// The second diagram uses the same type through a variant of its own and is generated in the same
// run. The container is keyed by type, so both units must lead to one entry with one template.
TEST_F(InlineEvaluationGeneratorTest, TypeUsedInTwoDiagramsIsEnteredOnce) {
  addUnit("Adder", "A");
  const auto second = addProgram("Q");
  addUnit(defaultVariant("Adder", second.get()), "B", second.get());
  alsoGenerate.push_back(second);
  const auto session = runPasses();
  const auto& container = session->inlineSession()->inlineContainer();
  const morlin::sdf::ActorTypePtr adder =
      morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Adder"));
  // Asserted, because at() in the next line would throw if the type were missing.
  ASSERT_EQ(1u, container.count(adder));
  EXPECT_EQ(1u, container.at(adder).size());
  EXPECT_EQ(1u, container.size());
}

// The global template is marked as allowed and still gets None, while the step template of the
// same type gets In. The lookup does not throw, so the session does know the global template.
TEST_F(InlineEvaluationGeneratorTest, GlobalTemplateGetsNoFlags) {
  setTemplate("Adder", ActorType::ROLE_GLOBAL, "int shared;\n", true);
  addUnit("Adder", "A");
  const auto session = runPasses();
  const morlin::sdf::ActorTypePtr adder =
      morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Adder"));
  EXPECT_EQ(None, session->inlineSession()->getCodeTemplateFlags(
                      adder->getCodeTemplate(ActorType::ROLE_GLOBAL), adder));
  EXPECT_EQ(In, session->inlineSession()->getCodeTemplateFlags(adder->getCodeTemplate(ActorType::ROLE_STEP),
                                                               adder));
}

// Adder and Gain are placed and so known to the session; Accu is only in the registry. The three
// lookups use a known type that does not hold the template, an unknown type, and no type with a
// template that no known type holds.
TEST_F(InlineEvaluationGeneratorTest, LookupErrorsAndUnknownRole) {
  addUnit("Adder", "A");
  addUnit("Gain", "G");
  const auto session = runPasses();
  const auto inlineSession = session->inlineSession();
  const morlin::sdf::ActorTypePtr adder =
      morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Adder"));
  const morlin::sdf::ActorTypePtr gain = morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Gain"));
  const morlin::sdf::ActorTypePtr accu = morlin::sdf::ActorTypeRegistry::singleton()->getType(typeId("Accu"));
  const auto gainStep = gain->getCodeTemplate(ActorType::ROLE_STEP);
  const auto expectError = [&](const morlin::CodeTemplatePtr& codeTemplate,
                               const morlin::sdf::ActorTypePtr& type, const char* text) {
    try {
      inlineSession->getCodeTemplateFlags(codeTemplate, type);
      ADD_FAILURE() << "no error, expected " << text;
    } catch (const util::Exception& e) {
      EXPECT_STREQ(text, e.what());
    }
  };
  expectError(gainStep, adder, "Inline session: Wrong actor type hint!");
  // A type the session does not know, although another type holds the template.
  expectError(gainStep, accu, "Inline session: Unknown code template!");
  expectError(accu->getCodeTemplate(ActorType::ROLE_STEP), nullptr, "Inline session: Unknown code template!");

  // The session takes any role number when a template is added. The check happens in the
  // evaluation, so a new one is run over the same session to reach the error.
  inlineSession->addCodeTemplate(gainStep, 7, gain);
  morlin::gen::InlineEvaluationGenerator evaluation(session);
  try {
    project->acceptGenerator(evaluation);
    FAIL() << "role 7 accepted";
  } catch (const util::Exception& e) {
    EXPECT_STREQ("Inline evaluation generator: Unknown code template role!", e.what());
  }
}

TEST_F(InlineEvaluationGeneratorTest, NeedsAToolChain) {
  addUnit("Adder", "A");
  const auto session = runPasses();
  const auto plain = morlin::gen::session::CodegenSession::create("app_");
  // The filled container is copied into a session that was given no tool chain. With an empty
  // container there would be no template to evaluate, and the test could not show that the tool
  // chain is what is missing.
  plain->inlineSession()->inlineContainer() = session->inlineSession()->inlineContainer();
  morlin::gen::InlineEvaluationGenerator evaluation(plain);
  EXPECT_THROW(project->acceptGenerator(evaluation), util::Exception);
}

} // namespace
