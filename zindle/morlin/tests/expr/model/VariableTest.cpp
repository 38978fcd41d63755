// The constants of literals and the errors of the condition language.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "morlin/expr/CouldNotResolveVariableException.h"
#include "morlin/expr/TypeMismatchException.h"
#include "morlin/expr/model/Variable.h"
#include "morlin/model/VariableType.h"

namespace exprtest {
namespace {

class VariableTest : public ConditionFixture {};

TEST_F(VariableTest, AConstantCarriesItsDescriptionsValueReadOnly) {
  const morlin::model::VariableTypePtr description = morlin::model::VariableType::create(type("float"), "");
  // The constant is later built from the description alone, so the value it reports has to be
  // attached here, before create() is called.
  description->addInitialValue(type("float"), util::XmlString("2.5"));
  const morlin::model::VariablePtr constant = morlin::expr::model::Variable::create(description);
  // 2.5 has an exact binary form, so comparing floats with EXPECT_EQ needs no tolerance.
  EXPECT_EQ(2.5f, constant->read().get<float>());
  EXPECT_EQ(morlin::model::VariableType::READ_ONLY, constant->accessMode());
  EXPECT_FALSE(constant->canSelectType());
  EXPECT_EQ(type("float"), constant->getType());
}

TEST(ExprExceptionTest, Messages) {
  EXPECT_STREQ("Type mismatch.", morlin::expr::TypeMismatchException().what());
  EXPECT_STREQ(
      "The variable \"speed\", which was used as part of a transition condition, could not be resolved.",
      morlin::expr::CouldNotResolveVariableException("speed").what());
  // Binding the temporary to a const reference keeps it alive to the end of the test. Calling
  // what() through the base shows that the message does not depend on knowing the derived type.
  const morlin::expr::Exception& base = morlin::expr::TypeMismatchException();
  EXPECT_STREQ("Type mismatch.", base.what());
}

} // namespace
} // namespace exprtest
