#ifndef MORLIN_TESTS_EXPR_CONDITIONFIXTURE_H
#define MORLIN_TESTS_EXPR_CONDITIONFIXTURE_H

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "morlin/expr/model/ArithExpression.h"
#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/Type.h"
#include "morlin/model/Variable.h"
#include "tyk/core/variant/Variant.h"

namespace exprtest {

/// The shipped type catalogue and two name tables: globals and interface names. Variables are made
/// by type id and take their value from a text of that type.
class ConditionFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static morlin::model::TypePtr type(const std::string& xmlId);
  /// A read-write variable of the type, named and valued.
  static morlin::model::VariablePtr variable(const std::string& name, const std::string& xmlId,
                                             const std::string& value);
  /// Adds a global (or interface) name.
  morlin::model::VariablePtr global(const std::string& name, const std::string& xmlId,
                                    const std::string& value);
  morlin::model::VariablePtr interface(const std::string& name, const std::string& xmlId,
                                       const std::string& value);

  morlin::expr::model::BooleanExpressionPtr parse(const std::string& text, bool quiet = true) const;
  morlin::expr::model::ArithExpressionPtr parseArith(const std::string& text, bool quiet = true) const;

  morlin::gen::session::InterfaceSessionPtr globals;
  morlin::gen::session::InterfaceSessionPtr interfaces;
};

/// A tree as text: Or(And(a,b),c), variables by name, constants by value ("2.5", "true").
std::string describe(const morlin::expr::model::BooleanExpressionPtr& expression);
std::string describe(const morlin::expr::model::ArithExpressionPtr& expression);

} // namespace exprtest

#endif
