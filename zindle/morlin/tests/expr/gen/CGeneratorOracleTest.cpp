// The printed C text means what the evaluator computes: random conditions over float globals are
// printed, compiled by the system's C compiler with the same values and run; each result must be
// the evaluator's.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "morlin/expr/gen/CGenerator.h"
#include "morlin/expr/model/AddExpression.h"
#include "morlin/expr/model/AndExpression.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/DivExpression.h"
#include "morlin/expr/model/EqualExpression.h"
#include "morlin/expr/model/GreaterEqualExpression.h"
#include "morlin/expr/model/GreaterExpression.h"
#include "morlin/expr/model/InequalExpression.h"
#include "morlin/expr/model/LessEqualExpression.h"
#include "morlin/expr/model/LessExpression.h"
#include "morlin/expr/model/MultExpression.h"
#include "morlin/expr/model/NotExpression.h"
#include "morlin/expr/model/OrExpression.h"
#include "morlin/expr/model/SubExpression.h"
#include "morlin/expr/model/UnaryMinusExpression.h"
#include "morlin/expr/model/Variable.h"
#include "morlin/expr/sim/Simulator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/model/Project.h"
#include "morlin/sim/session/SimulationSession.h"

namespace exprtest {
namespace {

using namespace morlin::expr::model;

// Four globals take part in each case. Their names v0 to v3 must agree with the c_global_v names
// that the test declares in the C program.
const int variableCount = 4;
const int caseCount = 400;

/// Random trees over the globals v0..v3 and small integer constants. A divisor is always a leaf
/// that is not zero, so neither side meets an infinity or NaN; "%" has no float meaning in C and
/// is left out.
class TreeMaker {
public:
  // Both arguments are kept as references and must outlive the maker. The engine is shared with
  // the test, which draws the variables' values from it too, so a change in the number of draws
  // changes the cases that follow.
  TreeMaker(std::mt19937& random, const std::vector<morlin::model::VariablePtr>& variables)
      : _random(random), _variables(variables) {}

  BooleanExpressionPtr condition(int depth) {
    // At depth 0 pick(1) can only return 0, so a comparison ends the recursion. Above that there
    // are five choices, and the three operators go down one level each.
    switch (pick(depth > 0 ? 5 : 1)) {
    case 0:
      return comparison(depth);
    case 1:
      // C++ does not fix which argument is evaluated first, so the same seed may give mirrored
      // trees with another compiler. Printer and evaluator still get the same tree.
      return AndExpression::create(condition(depth - 1), condition(depth - 1));
    case 2:
      return OrExpression::create(condition(depth - 1), condition(depth - 1));
    case 3:
      return NotExpression::create(condition(depth - 1));
    default:
      // A float stands here as a condition of its own. In C any value other than zero counts as
      // true.
      return BooleanVariableExpression::create(variable());
    }
  }

private:
  BooleanExpressionPtr comparison(int depth) {
    // Separate declarators are evaluated in order, so the left operand is drawn first. The depth
    // is passed on undiminished: a comparison at depth 3 can hold arithmetic three operators deep.
    const ArithExpressionPtr left = value(depth), right = value(depth);
    switch (pick(6)) {
    case 0:
      return LessExpression::create(left, right);
    case 1:
      return LessEqualExpression::create(left, right);
    case 2:
      return GreaterExpression::create(left, right);
    case 3:
      return GreaterEqualExpression::create(left, right);
    case 4:
      return EqualExpression::create(left, right);
    default:
      return InequalExpression::create(left, right);
    }
  }

  ArithExpressionPtr value(int depth) {
    // At depth 0 only the two leaves remain, a variable or a constant from 0 to 5, which ends the
    // recursion.
    switch (pick(depth > 0 ? 7 : 2)) {
    case 0:
      return ArithVariableExpression::create(variable());
    case 1:
      return ArithVariableExpression::create(constant(pick(6)));
    case 2:
      return AddExpression::create(value(depth - 1), value(depth - 1));
    case 3:
      return SubExpression::create(value(depth - 1), value(depth - 1));
    case 4:
      return MultExpression::create(value(depth - 1), value(depth - 1));
    case 5:
      // The divisor is a variable, whose values the test keeps off zero, or a constant from 1 to
      // 5, as pick(5) gives 0 to 4. The constants of case 1 would not do here, since they include
      // 0.
      return DivExpression::create(value(depth - 1), pick(2) ? ArithVariableExpression::create(variable())
                                                             : ArithVariableExpression::create(constant(1 + pick(5))));
    default:
      return UnaryMinusExpression::create(value(depth - 1));
    }
  }

  morlin::model::VariablePtr variable() { return _variables[pick(_variables.size())]; }

  // The empty name makes this a constant. Its value is passed as text, so 5 goes in as "5" and is
  // read as a float.
  static morlin::model::VariablePtr constant(int number) {
    const morlin::model::TypePtr type = ConditionFixtureAccess::floatType();
    const morlin::model::VariableTypePtr description = morlin::model::VariableType::create(type, "");
    description->addInitialValue(type, util::XmlString(std::to_string(number)));
    return Variable::create(description);
  }

  // Returns 0 to count - 1, so count must not be zero. The engine's numbers are fixed by the C++
  // standard while those of the library's distributions are not, so taking the remainder gives the
  // same picks everywhere.
  int pick(std::size_t count) { return static_cast<int>(_random() % count); }

  std::mt19937& _random;
  const std::vector<morlin::model::VariablePtr>& _variables;

public:
  // type() is a protected static member of the fixture; deriving from it opens the call to
  // TreeMaker without making a fixture object.
  struct ConditionFixtureAccess : ConditionFixture {
    static morlin::model::TypePtr floatType() { return type("float"); }
  };
};

class CGeneratorOracleTest : public ConditionFixture {};

TEST_F(CGeneratorOracleTest, PrintedConditionsComputeWhatTheEvaluatorComputes) {
  const std::string compiler = std::getenv("CC") ? std::getenv("CC") : "cc";
  // A trial call with its output thrown away finds out whether the compiler can be run; if not,
  // the test is skipped rather than failed.
  if (std::system((compiler + " --version > /dev/null 2>&1").c_str()) != 0) {
    GTEST_SKIP() << "no C compiler";
  }
  const morlin::model::ProjectPtr project = morlin::model::Project::create();
  const morlin::gen::session::CodegenSessionPtr session = morlin::gen::session::CodegenSession::create("c_");
  std::vector<morlin::model::VariablePtr> variables;
  for (int i = 0; i < variableCount; ++i) {
    const std::string name = "v" + std::to_string(i);
    ASSERT_TRUE(project->addGlobalVariable(name, type("float")));
    variables.push_back(project->globalVariableByName(name));
    // Each global is known twice under one name: in the project, where the run holds its value,
    // and as a port, from which the printer takes the C name.
    session->globalVariablePortMappings().addPortMapping(name,
                                                         morlin::model::GlobalVariablePort::create(type("float"), name));
  }

  std::mt19937 random(20261214);
  TreeMaker maker(random, variables);
  std::ostringstream program;
  program << "#include <stdbool.h>\n#include <stdio.h>\n";
  std::vector<bool> expected;
  std::vector<std::string> printed;
  for (int n = 0; n < caseCount; ++n) {
    // A new run for each case, so no value written for an earlier case is left over.
    const morlin::sim::session::ExecutionSessionPtr run = morlin::sim::session::SimulationSession::create(project);
    program << "static int case" << n << "(void) {\n";
    for (std::size_t i = 0; i < variables.size(); ++i) {
      // Non-zero halves between -3 and 3: exact in float, never a zero divisor.
      int half = static_cast<int>(random() % 12) - 6;
      // The draw gives -6 to 5, and adding 1 from zero upwards closes the gap: -6 to -1 and 1 to
      // 6. Halved, a draw of 0 gives -3, a draw of 6 gives 0.5, and zero cannot occur.
      half += half >= 0 ? 1 : 0;
      const float value = static_cast<float>(half) / 2.0f;
      run->write(variables[i], tyk::core::variant::Variant(value));
      // The same value goes to both sides. The local's name joins the session's prefix "c_" with
      // the global's name, as the printed condition does.
      program << "  float c_global_v" << i << " = (float)" << value << ";\n";
    }
    const BooleanExpressionPtr condition = maker.condition(3);
    morlin::expr::gen::CGenerator generator(session);
    condition->acceptGenerator(generator);
    printed.push_back(generator.generatedText());
    // The condition may be a bare float. Returned directly as int, 0.5 would be cut to 0 though it
    // is true; the ?: form makes it 1.
    program << "  return (" << printed.back() << ") ? 1 : 0;\n}\n";

    const morlin::expr::sim::session::ExprSessionPtr exprSession = morlin::expr::sim::session::ExprSession::create();
    morlin::expr::sim::Simulator simulator(exprSession, run.get());
    condition->acceptGenerator(simulator);
    // The result is read from the expression session after the simulator has walked the tree,
    // while the run supplied the variables' values.
    expected.push_back(exprSession->getBooleanResult());
  }
  program << "int main(void) {\n";
  for (int n = 0; n < caseCount; ++n) {
    // One line per case in ascending order, so output line n belongs to expected[n].
    program << "  printf(\"%d\\n\", case" << n << "());\n";
  }
  program << "  return 0;\n}\n";

  const std::string base = std::string(EXPR_TEST_OUTPUT_DIR) + "/oracle";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the compiler reads it.
  std::ofstream(base + ".c") << program.str();
  // Warnings count as errors, except two kinds that the program brings with it: most cases do not
  // use all four locals, and the printer leaves && inside || without parentheses.
  const std::string build = compiler + " -std=c99 -O0 -Wall -Werror -Wno-unused-variable -Wno-parentheses -o " + base + " " +
                            base + ".c 2> " + base + ".log";
  ASSERT_EQ(0, std::system(build.c_str())) << "see " << base << ".log";
  FILE* output = popen(base.c_str(), "r");
  ASSERT_TRUE(output);
  int matched = 0;
  char line[16];
  // Stops early if the program prints fewer lines than expected; the count of matches below then
  // reveals it.
  for (int n = 0; n < caseCount && fgets(line, sizeof line, output); ++n) {
    const bool result = line[0] == '1';
    EXPECT_EQ(expected[n], result) << "case " << n << ": " << printed[n];
    matched += expected[n] == result;
  }
  EXPECT_EQ(0, pclose(output));
  // Needed besides the check in the loop: if the output ended after 250 lines, all of them right,
  // just this count would fail.
  EXPECT_EQ(caseCount, matched);
}

} // namespace
} // namespace exprtest
