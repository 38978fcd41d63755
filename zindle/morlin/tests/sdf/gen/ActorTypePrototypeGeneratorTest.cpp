// Unit type code: the state structure, the signatures and prototypes of the unit functions that
// programs call, and the sources with the templates as bodies and their local-scope code.
#include <string>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/model/TypeNotMapped.h"
#include "morlin/sdf/gen/ActorTypePrototypeGenerator.h"

namespace {

using morlin::gen::session::CodegenSession;
using morlin::sdf::ActorType;
using morlin::sdf::ActorTypePrototypeGenerator;

// Adds a bare session to the code generation fixture, for tests that call the generator's static
// functions directly instead of writing files with generate().
class ActorTypePrototypeGeneratorTest : public codegentest::CodegenFixture {
protected:
  // Each call makes a new session from the tool chain set at that moment. A test that replaces
  // toolChain must do so first, and one that reads the replacement map has to keep the session it
  // used. The last argument is the prefix seen in names such as app_step_adder_float.
  morlin::gen::session::CodegenSessionPtr session() {
    return CodegenSession::create(out, nullptr, toolChain, morlin::gen::SERVICE_LEVEL_PLAIN, 1, nullptr,
                                  "app_");
  }
};

TEST_F(ActorTypePrototypeGeneratorTest, SignaturesAndTheReplacementMap) {
  // T allows only float, so that is the specialization the unit gets, and the function names end
  // in "_float". Types without a template, such as Plain, have no such ending.
  addUnitType("adder", {{"u:T"}, {"y:T"}, {"k:T"}, {{"T", {"float"}}}});
  const auto adder = addUnit("adder", "A");
  const auto plain = addUnit("Plain", "P");
  const auto silent = addUnit("Silent", "S");
  const auto run = session();
  const auto& specialization = adder->getActorTypeSpecialization();
  // Parameters come in the order state, outputs, inputs. State and outputs are pointers and inputs
  // are values, so "y" becomes float* and "u" stays float.
  EXPECT_EQ("void app_step_adder_float (app_state_adder_float_t* state, float* y, float u)",
            ActorTypePrototypeGenerator::generateAtSpecStepSignature(*run, specialization));
  // Making the step signature also fills the session's map. It is checked here, while adder's is
  // the only step signature made in this session: two entries, y and u, with the state parameter
  // not among them.
  ASSERT_EQ(2u, run->replacementMap().size());
  EXPECT_EQ("float", run->replacementMap().at("y").typeName);
  // The input's type name keeps a trailing space and the output's does not, so the two comparisons
  // are deliberately different strings.
  EXPECT_EQ("float ", run->replacementMap().at("u").typeName);
  EXPECT_EQ("", run->replacementMap().at("u").expression);
  EXPECT_EQ("app_state_adder_float_t*",
            ActorTypePrototypeGenerator::generateAtSpecStateVariableType(*run, specialization));
  EXPECT_EQ("void app_start_adder_float (app_state_adder_float_t* state)",
            ActorTypePrototypeGenerator::generateAtSpecSimpleSignature(*run, specialization, "start"));

  // A unit without state variables has an empty state type, and so its signatures have no state
  // parameter.
  EXPECT_EQ("", ActorTypePrototypeGenerator::generateAtSpecStateVariableType(
                    *run, plain->getActorTypeSpecialization()));
  // The two kinds of signature differ when there are no parameters: start and stop write "(void)",
  // while the step of Silent below writes "()".
  EXPECT_EQ("void app_stop_plain (void)", ActorTypePrototypeGenerator::generateAtSpecSimpleSignature(
                                              *run, plain->getActorTypeSpecialization(), "stop"));
  // Both outputs, y and z, stand before the input u.
  EXPECT_EQ(
      "void app_step_plain (float* y, float* z, float u)",
      ActorTypePrototypeGenerator::generateAtSpecStepSignature(*run, plain->getActorTypeSpecialization()));
  EXPECT_EQ("void app_step_silent ()", ActorTypePrototypeGenerator::generateAtSpecStepSignature(
                                           *run, silent->getActorTypeSpecialization()));
}

TEST_F(ActorTypePrototypeGeneratorTest, UnmappedTypeFails) {
  const auto text = addUnit("Test Text", "T");
  // This tool chain is given a name and otherwise empty arguments, so the unit's string type finds
  // no C type in it. It must be in place before session() is called below, because the session
  // takes it over when created.
  toolChain = morlin::gen::build::ToolChain::create(util::XmlString("gcc"), {}, {}, {}, {}, {}, {}, {}, {},
                                                    {}, {}, {});
  EXPECT_THROW(ActorTypePrototypeGenerator::generateAtSpecStepSignature(*session(),
                                                                        text->getActorTypeSpecialization()),
               morlin::TypeNotMapped);
}

// The same generate() run handles a called unit and an inlined one, to show that prototypes and
// the state structure go only into the header of the called unit.
TEST_F(ActorTypePrototypeGeneratorTest, HeaderDeclaresOnlyWhatProgramsCall) {
  const auto gain = addUnit("Gain", "G");   // encapsulated: called
  const auto adder = addUnit("Adder", "A"); // inlined: never called
  connect(gain, "y", adder, "a");
  generate();
  // The whole header is compared, which also shows that Gain gets a prototype for its step alone
  // and none for start or stop.
  EXPECT_EQ("#ifndef _UNITS_PRIMITIVE_APP_GAIN_H_\n#define _UNITS_PRIMITIVE_APP_GAIN_H_\n\n\n"
            "/* Type implementing internal state of gain */\n"
            "typedef struct {\n\tfloat k;\n} app_state_gain_t;\n\n"
            "/* Prototype for functions implementing gain */\n"
            "extern void app_step_gain (app_state_gain_t* state, float* y, float u);\n\n\n"
            "#endif /* #ifndef _UNITS_PRIMITIVE_APP_GAIN_H_ */\n",
            file("units/primitive/app_gain.h"));
  const std::string gainSource = file("units/primitive/app_gain.c");
  EXPECT_NE(std::string::npos, gainSource.find("#include \"units/primitive/app_gain.h\"\n")) << gainSource;
  EXPECT_NE(std::string::npos,
            gainSource.find("void app_step_gain (app_state_gain_t* state, float* y, float u) {\n"
                            "\t*y = u * state->k;\n}\n"))
      << gainSource;
  const std::string adderHeader = file("units/primitive/app_adder.h");
  // The header file of the inlined unit is still there to be read, but it has neither a prototype
  // comment nor a state structure.
  EXPECT_EQ(std::string::npos, adderHeader.find("Prototype")) << adderHeader;
  EXPECT_EQ(std::string::npos, adderHeader.find("typedef")) << adderHeader;
  // The adder's source holds only its include: without text it is not written at all.
  EXPECT_EQ(std::string::npos, file("units/primitive/app_adder.c").find("app_step_adder"))
      << file("units/primitive/app_adder.c");
}

TEST_F(ActorTypePrototypeGeneratorTest, FunctionWithoutTemplateHasAnEmptyBody) {
  setTemplate("Accu", ActorType::ROLE_START, "/*$state(\"acc\")*/acc/**/ = 0;\n", false);
  setTemplate("Accu", ActorType::ROLE_STOP, "", false);
  // Refusing inlining makes the program call the unit's functions, which is what brings them into
  // its source and header.
  allowInline("Accu", false);
  addUnit("Accu", "C");
  generate();
  const std::string source = file("units/primitive/app_accu.c");
  EXPECT_NE(std::string::npos,
            source.find("void app_start_accu (app_state_accu_t* state) {\n\tstate->acc = 0;\n}\n\n"))
      << source;
  // Stop has an empty template and still gets a function, with nothing between the braces.
  EXPECT_NE(std::string::npos, source.find("void app_stop_accu (app_state_accu_t* state) {\n}\n\n"))
      << source;
  const std::string header = file("units/primitive/app_accu.h");
  // The prototypes are matched as one block, so their order, start, step, stop, is fixed as well.
  EXPECT_NE(std::string::npos,
            header.find("extern void app_start_accu (app_state_accu_t* state);\n"
                        "extern void app_step_accu (app_state_accu_t* state, float* y, float u);\n"
                        "extern void app_stop_accu (app_state_accu_t* state);\n\n"))
      << header;
}

TEST_F(ActorTypePrototypeGeneratorTest, LocalCodeGoesWhereItsTemplateIsUsed) {
  // app_twice is not static, so it may be defined in one source only; the check that app_accu.c
  // lacks it guards this.
  const std::string local = "float app_twice(float x) { return 2 * x; }\n";
  setTemplate("Accu", ActorType::ROLE_LOCAL, local, true); // every role allowed: inline only
  // Gain's step is refused, so its local code goes to both places: only a static function can.
  setTemplate("Gain", ActorType::ROLE_LOCAL, "static inline float app_half(float x) { return x / 2; }\n",
              true);
  const auto accu = addUnit("Accu", "C");
  const auto gain = addUnit("Gain", "G");
  connect(accu, "y", gain, "u");
  generate();
  const std::string program = file("sdf/sdfmodel_p/app_sdf.c");
  // The local code has to sit whole and unchanged between the opening and closing comments that
  // name its unit.
  EXPECT_NE(std::string::npos, program.find("/* Local scope functions for accu */\n" + local +
                                            "/* End of local scope functions for accu */\n\n"))
      << program;
  EXPECT_EQ(std::string::npos, file("units/primitive/app_accu.c").find("app_twice"));
  // Gain's local code is both inlined and encapsulated: its step is kept in the unit's source.
  EXPECT_NE(std::string::npos, program.find("app_half")) << program;
  EXPECT_NE(std::string::npos,
            file("units/primitive/app_gain.c").find("/* Local scope functions for gain */\n"));
  // Text searches cannot show that the pieces fit together, so the program is also compiled,
  // linked and run. Here app_half appears in two sources, which links only because each has its
  // own static copy.
  EXPECT_FALSE(compileAndRun({}, 1).empty());
}

} // namespace
