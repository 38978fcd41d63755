// The condition printer: C layout and parentheses over global variables and constants, and the
// variables of diagrams (interface connectors, global-variable units, state variables).
#include <string>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "ConditionFixture.h"
#include "SdfProgramFixture.h"
#include "morlin/expr/gen/CGenerator.h"
#include "morlin/expr/gen/NoExprVisitor.h"
#include "morlin/expr/model/ArithVariableExpression.h"
#include "morlin/expr/model/BooleanVariableExpression.h"
#include "morlin/expr/model/GreaterExpression.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/GlobalVariablePort.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tessil/Exception.h"
#include "morlin/tests/CaseName.h"

namespace exprtest {
namespace {

using morlin::expr::gen::CGenerator;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;

// Prints with a new generator each time, so no text is left from an earlier call. A null
// expression records a failure and returns a placeholder, which lets the test go on without
// dereferencing it.
template <class Expression>
std::string print(const CodegenSessionPtr& session, const Expression& expression) {
  if (!expression) {
    ADD_FAILURE() << "no expression to print";
    return "(none)";
  }
  CGenerator generator(session);
  expression->acceptGenerator(generator);
  return generator.generatedText();
}

/// Global variables of a project with their ports in a code-generation session (prefix "g_").
class CGeneratorTest : public ConditionFixture {
protected:
  // The base SetUp comes first because add() needs the loaded types and the globals table.
  void SetUp() override {
    ConditionFixture::SetUp();
    session = CodegenSession::create("g_");
    // "ready" is a float as well, so the layout cases also cover floats used as conditions, next
    // to the real bool "flag".
    for (const char* name : {"a", "b", "c", "x", "ready"}) {
      add(name, "float");
    }
    add("flag", "bool");
  }

  // Registers the name in two places: the globals table lets the parser find it, and the port
  // mapping lets the generator print it, for example a as g_global_a. With the first alone,
  // parsing works and printing throws.
  void add(const std::string& name, const std::string& xmlId) {
    const morlin::model::VariablePtr variable = morlin::model::GlobalVariable::create(
        type(xmlId), morlin::model::VariableType::READ_WRITE, name, nullptr);
    globals->addInterface(name, variable, false);
    session->globalVariablePortMappings().addPortMapping(
        name, morlin::model::GlobalVariablePort::create(type(xmlId), name));
  }

  CodegenSessionPtr session;
};

struct Case {
  const char* condition;
  const char* c;
};

// GoogleTest finds this overload by its argument type and shows the condition in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << "\"" << c.condition << "\""; }

class CGeneratorLayoutTest : public CGeneratorTest, public ::testing::WithParamInterface<Case> {};

// The parse is asserted first, so a condition that the parser refuses is reported as such and not
// as a wrong layout.
TEST_P(CGeneratorLayoutTest, Prints) {
  const morlin::expr::model::BooleanExpressionPtr expression = parse(GetParam().condition);
  ASSERT_TRUE(expression) << GetParam().condition;
  EXPECT_EQ(GetParam().c, print(session, expression)) << GetParam().condition;
}

// The layout follows the tree. Chains of * stay bare, while a - b - c shows its left grouping, and
// a grouped right operand of - or / keeps its parentheses, as a - (b - c) means something else
// without them. Two minus signs are kept apart because C reads "--" as decrement. Float constants
// carry a point and an f. 4294967295 becomes 4294967296.0f, since a float has 24 significant bits
// and the nearest value it can hold is 2 to the power of 32.
const Case layoutCases[] = {
    {"a + b * c < 3", "g_global_a + g_global_b * g_global_c < 3.0f"},
    {"(a + b) * c < 3", "(g_global_a + g_global_b) * g_global_c < 3.0f"},
    {"a * b * c < 3", "g_global_a * g_global_b * g_global_c < 3.0f"},
    {"a + b < c + 1", "g_global_a + g_global_b < g_global_c + 1.0f"},
    {"a - b - c > 0", "(g_global_a - g_global_b) - g_global_c > 0.0f"},
    {"a - (b - c) > 0", "g_global_a - (g_global_b - g_global_c) > 0.0f"},
    {"a - (b + c) > 0", "g_global_a - (g_global_b + g_global_c) > 0.0f"},
    {"a / (b * c) > 0", "g_global_a / (g_global_b * g_global_c) > 0.0f"},
    {"a / (b / c) > 0", "g_global_a / (g_global_b / g_global_c) > 0.0f"},
    {"a * (b / c) > 0", "g_global_a * (g_global_b / g_global_c) > 0.0f"},
    {"a % (b * c) > 0", "g_global_a % (g_global_b * g_global_c) > 0.0f"},
    {"a / b * c > 0", "g_global_a / g_global_b * g_global_c > 0.0f"},
    {"x > -2", "g_global_x > -2.0f"},
    {"a - -b > 0", "g_global_a - (-g_global_b) > 0.0f"},
    {"--a > 0", "-(-g_global_a) > 0.0f"},
    {"-(a + b) > 0", "-(g_global_a + g_global_b) > 0.0f"},
    {"x >= 1.5", "g_global_x >= 1.5f"},
    {"x < 4294967295", "g_global_x < 4294967296.0f"},
    {"!flag", "!(g_global_flag)"},
    {"!(flag && ready)", "!(g_global_flag && g_global_ready)"},
    {"!!flag", "!(!(g_global_flag))"},
    {"! a < b", "!(g_global_a < g_global_b)"},
    {"flag && ready || a", "g_global_flag && g_global_ready || g_global_a"},
    {"flag || ready && a", "g_global_flag || g_global_ready && g_global_a"},
    {"(flag || ready) && a", "(g_global_flag || g_global_ready) && g_global_a"},
    {"flag || (ready || a)", "g_global_flag || (g_global_ready || g_global_a)"},
    {"a < b && b < c", "g_global_a < g_global_b && g_global_b < g_global_c"},
};

// GoogleTest wants unique test names made of letters, digits and underscores, so the condition
// cannot serve as it stands; caseName gets the index along with it.
INSTANTIATE_TEST_SUITE_P(Conditions, CGeneratorLayoutTest, ::testing::ValuesIn(layoutCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return caseName(info.index, info.param.condition);
                         });

// Boolean constants are printed as the words, without the point and suffix that float constants
// get.
TEST_F(CGeneratorTest, ConstantsPrintTheirValue) {
  EXPECT_EQ(print(session, parse("true")), "true");
  EXPECT_EQ(print(session, parse("false")), "false");
}

TEST_F(CGeneratorTest, AVariableOfNoKnownKindPrintsItsValueANegativeOneInParentheses) {
  // This variable sits in the interface table without belonging to a diagram or having a port, so
  // the generator falls back on its value.
  const morlin::model::VariablePtr minus = variable("m", "float", "-2");
  interfaces->addInterface("m", minus, false);
  // The parentheses are needed for valid C: a minus directly before -2.0f would form "--", and a
  // constant cannot be decremented.
  EXPECT_EQ("-(-2.0f) > 0.0f", print(session, parse("-m > 0")));
}

TEST_F(CGeneratorTest, AGlobalWithoutPortFailsTheGeneration) {
  // Entered into the globals by hand instead of through add(), which would also create the port.
  // The parse therefore succeeds and the exception comes from printing.
  const morlin::model::VariablePtr variable = morlin::model::GlobalVariable::create(
      type("float"), morlin::model::VariableType::READ_WRITE, "lost", nullptr);
  globals->addInterface("lost", variable, false);
  EXPECT_THROW(print(session, parse("lost > 0")), util::Exception);
}

TEST_F(CGeneratorTest, NeedsASession) {
  const CodegenSessionPtr none;
  // The braces matter: with round brackets the statement would declare a new variable called none
  // instead of passing the null session.
  EXPECT_THROW(CGenerator{none}, util::Exception);
}

/// A diagram with an output interface unit, an input interface unit, a global-variable reader and
/// a unit with a state variable (values catalogue).
class CGeneratorDiagramTest : public sdftest::SdfProgramFixture {
protected:
  // The base SetUp has to run before a unit type can be added. The output interface gets a single
  // int16 input, which is why the values below print without a float suffix.
  void SetUp() override {
    SdfProgramFixture::SetUp();
    SdfProgramFixture::UnitSpec output;
    output.inputs = {"in:int16"};
    addUnitType("TYK GmbH Output Interface", output);
    session = CodegenSession::create("p_");
  }

  // Puts the variable on both sides of a > so that it can be printed as part of a condition. Each
  // expected text therefore shows it twice, and an error met while printing it is logged twice.
  std::string printVariable(const morlin::model::VariablePtr& variable) {
    return print(session, morlin::expr::model::GreaterExpression::create(
                              morlin::expr::model::ArithVariableExpression::create(variable),
                              morlin::expr::model::ArithVariableExpression::create(variable)));
  }

  CodegenSessionPtr session;
};

TEST_F(CGeneratorDiagramTest, AnUnconnectedOutputInterfacePrintsItsValue) {
  const morlin::sdf::ActorPtr out = addUnit("TYK GmbH Output Interface", "done");
  const morlin::sdf::ConnectorPtr in = out->getInConnector("in");
  // The cast makes the variant hold a 16-bit integer, matching the connector's int16 type.
  in->write(tyk::core::variant::Variant(static_cast<std::int16_t>(4)));
  EXPECT_EQ("4 > 4", printVariable(in));
}

TEST_F(CGeneratorDiagramTest, AConnectedOutputInterfacePrintsThePortOfItsEdge) {
  const morlin::sdf::ActorPtr source = addUnit("Test Source", "src");
  const morlin::sdf::ActorPtr out = addUnit("TYK GmbH Output Interface", "done");
  const morlin::sdf::SDFedgeId edge = connect(source, "out", out, "in");
  const morlin::sdf::ConnectorPtr in = out->getInConnector("in");
  {
    // The capture lives in its own block, so it covers just the attempt made before the edge has a
    // port.
    modeltest::LogCapture log;
    // Both operands are left empty while the operator is still printed: the error is logged, not
    // thrown.
    EXPECT_EQ(" > ", printVariable(in));
    ASSERT_EQ(2u, log.texts().size());
    EXPECT_EQ("Unable to replace expression \"in\": no port is assigned to the respective connector!",
              log.texts()[0]);
    EXPECT_EQ(tessil::Log::VerbosityError, log.messages()[0].first);
  }
  const boost::shared_ptr<morlin::sdf::Port> port = morlin::sdf::Port::create(type("int16"), 1);
  // The port is filed under the edge and the source's output connector, within the mappings of
  // this program. The input connector is printed by way of the edge that leads to it.
  session->portMappings(program.get()).addPortMapping(edge, source->getOutConnector("out"), port);
  // The identifier is asked from the port with the session's own ids, so the test does not depend
  // on how ports are numbered.
  const std::string identifier = port->getIdentifier(session->serializationIDs());
  EXPECT_EQ("p_" + identifier + " > p_" + identifier, printVariable(in));
}

TEST_F(CGeneratorDiagramTest, InputInterfacesAndStateVariablesAreLeftOutWithAnError) {
  const morlin::sdf::ActorPtr in = addUnit("TYK GmbH Input Interface", "start");
  const morlin::sdf::ActorPtr generic = addUnit("Test Generic", "gen");
  modeltest::LogCapture log;
  // The interface's output connector yields an empty operand on each side, hence the two messages.
  EXPECT_EQ(" > ", printVariable(in->getOutConnector("out")));
  ASSERT_EQ(2u, log.texts().size());
  EXPECT_EQ("Transition conditions must not depend on the value of input interfaces!", log.texts()[0]);
  // Cleared so that the first entry below is the state variable's message and not the one for the
  // input interface.
  log.clear();
  EXPECT_EQ(" > ", printVariable(generic->getStateVariable("s")));
  ASSERT_EQ(2u, log.texts().size());
  EXPECT_EQ("Code generation for transition conditions involving state variables is not implemented yet.",
            log.texts()[0]);
}

TEST_F(CGeneratorDiagramTest, OtherUnitsConnectorsFailTheGeneration) {
  const morlin::sdf::ActorPtr pass = addUnit("Test Pass", "pass");
  // A connector of an ordinary unit throws, unlike the interface and state variable cases above,
  // which log an error and go on with empty text.
  EXPECT_THROW(printVariable(pass->getInConnector("in")), util::Exception);
}

TEST(CGeneratorVisitorTest, NodesRefuseOtherGenerators) {
  tessil::gen::Generator other;
  // The null variable does no harm here, because the node refuses the generator before a visitor
  // could look at the variable.
  const morlin::expr::model::BooleanExpressionPtr node =
      morlin::expr::model::BooleanVariableExpression::create(morlin::model::VariablePtr());
  // Written out as try and catch so that the message can be compared as well as the type; FAIL()
  // reports the case where nothing is thrown.
  try {
    node->acceptGenerator(other);
    FAIL() << "no exception";
  } catch (const morlin::expr::gen::NoExprVisitor& e) {
    EXPECT_STREQ("Generator is not a ExprVisitor!", e.what());
  }
}

} // namespace
} // namespace exprtest
