// Buffers of a program: their definitions in the program source, their declarations in the
// program header, at the plain and the debug level.
#include <string>

#include <gtest/gtest.h>

#include "CodegenFixture.h"
#include "morlin/sdf/gen/PortAllocImplementationGenerator.h"
#include "morlin/sdf/gen/PortAllocPrototypeGenerator.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CSourceFile.h"

namespace {

using morlin::gen::session::CodegenSession;

// Compares the C text that two generators write for the same diagram: buffer definitions for the
// source and extern declarations for the header. A test builds its diagram with the fixture's
// helpers, hands a service level to buffers() and checks the pair of texts it gets back. The
// session in run lasts for one test, as gtest makes a new fixture object for each, and within that
// test it carries the port numbering from one buffers() call to the next.
class PortAllocImplementationGeneratorTest : public codegentest::CodegenFixture {
protected:
  /// The definitions and the declarations of the program's buffers.
  std::pair<std::string, std::string> buffers(morlin::gen::ServiceLevel level,
                                              const morlin::sdf::ModelPtr& which = morlin::sdf::ModelPtr()) {
    // The first call creates the session and fixes its service level; a later call reuses it, so
    // the level passed then has no effect.
    if (!run) {
      run = CodegenSession::create(out, nullptr, toolChain, level, 1, nullptr, "app_");
    }
    // A null argument selects the fixture's own program.
    const morlin::sdf::ModelPtr diagram = which ? which : program;
    const auto source = tessil::gen::c::CSourceFile::create(out, "x", "x.c");
    const auto header = tessil::gen::c::CHeaderFile::create(out, "x", "x.h");
    // Both generators work on the same session, which is what lets the header name the same
    // buffers as the source.
    morlin::sdf::PortAllocImplementationGenerator definitions(source, run);
    diagram->acceptGenerator(definitions);
    morlin::sdf::PortAllocPrototypeGenerator declarations(header, run);
    diagram->acceptGenerator(declarations);
    // The pair takes its own copies of the texts, so they outlast the clearing of the two files
    // below.
    const std::pair<std::string, std::string> texts(source->content(), header->content());
    source->clearBuffer();
    header->clearBuffer();
    return texts;
  }
  morlin::gen::session::CodegenSessionPtr run;
};

TEST_F(PortAllocImplementationGeneratorTest, OneEdgeOfFloat) {
  const auto a = addUnit("Gain", "A");
  const auto b = addUnit("Gain", "B");
  connect(a, "y", b, "u");
  const auto texts = buffers(morlin::gen::SERVICE_LEVEL_PLAIN);
  EXPECT_EQ("\n/* Allocation of port ring buffers */\nfloat app_port_1;\n\n", texts.first);
  EXPECT_NE(std::string::npos,
            texts.second.find("/* Allocation of port ring buffers */\nextern float app_port_1;\n\n"))
      << texts.second;
}

TEST_F(PortAllocImplementationGeneratorTest, OutputWithThreeConsumersHasOneBuffer) {
  const auto a = addUnit("Gain", "A");
  for (const char* name : {"B", "C", "D"}) {
    connect(a, "y", addUnit("Gain", name), "u");
  }
  // Three edges leave output y, yet one variable is expected: a buffer belongs to the output, not
  // to the edge.
  EXPECT_EQ("\n/* Allocation of port ring buffers */\nfloat app_port_1;\n\n",
            buffers(morlin::gen::SERVICE_LEVEL_PLAIN).first);
}

TEST_F(PortAllocImplementationGeneratorTest, DelayOfThreeGivesAnArray) {
  const auto a = addUnit("Gain", "A");
  const auto b = addUnit("Gain", "B");
  // One value is produced and one consumed per firing, with three initial values on the edge.
  // These three must fit at once, so the buffer becomes an array of 3 instead of a plain float.
  connect(a, "y", b, "u", 1, 1, 3);
  const auto texts = buffers(morlin::gen::SERVICE_LEVEL_PLAIN);
  EXPECT_EQ("\n/* Allocation of port ring buffers */\nfloat app_port_1 [3];\n\n", texts.first);
  // The declaration may leave the length open, since C allows an extern array of incomplete type;
  // the 3 stands in the definition only.
  EXPECT_NE(std::string::npos, texts.second.find("extern float app_port_1[];\n")) << texts.second;
}

TEST_F(PortAllocImplementationGeneratorTest, DebugLevelGivesUnconnectedConnectorsBuffersWithTheirValues) {
  const auto pass = addUnit("Test Pass", "A");
  pass->getInConnector("in")->write(tyk::core::variant::Variant(std::string("2")));
  const auto text = addUnit("Test Text", "T");
  text->getInConnector("in")->write(tyk::core::variant::Variant(std::string("hello")));
  const auto texts = buffers(morlin::gen::SERVICE_LEVEL_DEBUG);
  // No connector is wired, so the ports come from the debug level alone. The string "2" written to
  // the int16_t input turns into the initialiser 2, while "hello" leaves the text buffers without
  // an initialiser.
  EXPECT_EQ("#include <stdint.h>\n\n/* Allocation of port ring buffers */\n"
            "int16_t app_port_1 = 2;\n"
            "int16_t app_port_2;\n"
            "const char* app_port_3;\n"
            "const char* app_port_4;\n\n",
            texts.first);
  EXPECT_NE(std::string::npos,
            texts.second.find("extern int16_t app_port_1;\nextern int16_t app_port_2;\n"
                              "extern const char* app_port_3;\nextern const char* app_port_4;\n"))
      << texts.second;
}

TEST_F(PortAllocImplementationGeneratorTest, PlainLevelBuffersOnlyConnectedOutputs) {
  addUnit("Test Pass", "A");
  // The unit has connectors but no edge, so the plain level leaves just the heading and an empty
  // line.
  EXPECT_EQ("\n/* Allocation of port ring buffers */\n\n", buffers(morlin::gen::SERVICE_LEVEL_PLAIN).first);
}

TEST_F(PortAllocImplementationGeneratorTest, PortNumbersContinueAcrossPrograms) {
  connect(addUnit("Gain", "A"), "y", addUnit("Gain", "B"), "u");
  const auto second = addProgram("Q");
  // The type variant is looked up for the second program and the unit is placed there too;
  // otherwise C would land in the fixture's own program.
  const auto c = addUnit(defaultVariant("Gain", second.get()), "C", second.get());
  const auto d = addUnit(defaultVariant("Gain", second.get()), "D", second.get());
  connect(c, "y", d, "u");
  EXPECT_EQ("\n/* Allocation of port ring buffers */\nfloat app_port_1;\n\n",
            buffers(morlin::gen::SERVICE_LEVEL_PLAIN).first);
  // The second call reuses the session of the first, where app_port_1 is taken, so this program
  // starts at app_port_2. Two programs thus never define the same C name here.
  EXPECT_EQ("\n/* Allocation of port ring buffers */\nfloat app_port_2;\n\n",
            buffers(morlin::gen::SERVICE_LEVEL_PLAIN, second).first);
}

TEST_F(PortAllocImplementationGeneratorTest, ValueThatIsNoLiteralFailsNamingTheBuffer) {
  const auto pass = addUnit("Test Pass", "A");
  pass->getInConnector("in")->write(tyk::core::variant::Variant(std::string("1; evil()")));
  // A try block is used instead of EXPECT_THROW because the message matters too: it must name the
  // buffer whose value is refused. The text begins with a valid 1, so accepting a leading number
  // would not be enough.
  try {
    buffers(morlin::gen::SERVICE_LEVEL_DEBUG);
    FAIL() << "pasted";
  } catch (const util::Exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("app_port_1")) << e.what();
  }
}

} // namespace
