// The configuration header and source: the default configuration, the service declarations by
// level, the object identifier tables of the service-interface units, and the service entry points
// compiled by gcc and called from C for every id.
#include <algorithm>
#include <fstream>
#include <memory>

#include <boost/filesystem/operations.hpp>
#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "StandardGeneratorFixture.h"
#include "morlin/gen/GlobalConfigurationImplementationGenerator.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeSpecializationDescriptor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Exception.h"

namespace codegentest {
namespace {

namespace fs = boost::filesystem;
using morlin::gen::SERVICE_LEVEL_DEBUG;
using morlin::gen::SERVICE_LEVEL_PLAIN;
using morlin::gen::SERVICE_LEVEL_SERVICE;
using tyk::core::variant::Variant;

// Each test builds a diagram from units, runs the generation at one service level and then looks
// at the text of the configuration files. Where text is not enough, compileWith builds the
// generated C with a small main and the test compares what that program prints.
class GlobalConfigurationGeneratorTest : public StandardGeneratorFixture {
protected:
  void SetUp() override {
    StandardGeneratorFixture::SetUp();
    // The value type G is a parameter that may be float or bool. A unit added by its type name
    // alone comes out as float here; boolUnit makes the bool ones.
    addUnitType("OBU Service Interface",
                {{"default_value:G", "read_only:bool"}, {"value:G"}, {}, {{"G", {"float", "bool"}}}});
    addUnitType("Sink", {{"in:G"}, {}, {}, {{"G", {"float", "bool"}}}});
    // No main loop: the tests bring their own.
    platform = morlin::gen::build::Platform::create(util::XmlString("host"), util::XmlString("Host"),
                                                    folder / "platform");
    platform->addIncludePath(fs::path(CODEGEN_FIXTURES));
  }

  // Binds G to bool through a specialization read from XML: a variant of the type is made with
  // that descriptor, and the unit is an instance of the variant.
  morlin::sdf::ActorPtr boolUnit(const std::string& type, const std::string& name) {
    // The parsed fixture is stored in a member, not a local, so the node handed to the descriptor
    // stays alive until the test ends.
    xml.emplace_back(
        new modeltest::XmlFixture("<md:utspec xmlns:md=\"urn:md\"><md:spec md:type=\"G\" md:curr=\"bool\"/>"
                                  "</md:utspec>"));
    const auto variant =
        addVariant(type, name + " variant", {}, {},
                   morlin::sdf::ActorTypeSpecializationDescriptor::create(xml.back()->first()));
    return addUnit(variant, name);
  }

  /// A and B expose float outputs (A's input is connected too), C a read-only bool output, D
  /// nothing.
  void serviceUnits() {
    const auto a = addUnit("OBU Service Interface", "A");
    const auto b = addUnit("OBU Service Interface", "B");
    const auto c = boolUnit("OBU Service Interface", "C");
    addUnit("OBU Service Interface", "D");
    // This makes A the one unit with both its input and its output connected, which is why the
    // test of the service level expects the warning about reading and writing exactly once. D
    // stays without a connection and causes the warning about an ignored variable.
    connect(b, "value", a, "default_value");
    connect(a, "value", addUnit("Sink", "SA"), "in");
    connect(c, "value", boolUnit("Sink", "SC"), "in");
    // Access mode 2 ends up as MODE_READ | MODE_WRITE in the generated row, and mode 1, given to
    // C, as MODE_READ alone. The compiled program sees them as flags 3 and 1.
    a->getOutConnector("value")->setProperty(morlin::model::Variable::accessModeProperty, Variant(2));
    b->getOutConnector("value")->setProperty(morlin::model::Variable::accessModeProperty, Variant(2));
    c->getOutConnector("value")->setProperty(morlin::model::Variable::accessModeProperty, Variant(1));
  }

  /// Compiles every generated C file with the stand-ins and `main`, runs it, answers its output.
  std::string compileWith(const std::string& main) {
    // The files have to be finished before they are listed and compiled. A test may already have
    // called finish() to read a file, so it must bear a second call.
    finish();
    const fs::path driver = folder / "service.c";
    std::ofstream(driver.string()) << main;
    std::string sources;
    for (const std::string& relative : files()) {
      // The length test comes first because size() - 2 would wrap around for a name shorter than
      // two characters, and compare would then throw. For "sdf/app_config.c", 16 characters long,
      // the comparison starts at 14 and sees ".c".
      if (relative.size() > 2 && relative.compare(relative.size() - 2, 2, ".c") == 0) {
        sources += " '" + (out / relative).string() + "'";
      }
    }
    std::string output;
    const fs::path binary = folder / "service";
    const std::string includes = " -I '" + out.string() + "' -I '" + CODEGEN_FIXTURES + "'";
    // The configuration source must build without any warning; the other files as the diagram
    // tests build them.
    if (run("gcc -std=c99 -Wall -Werror -fsyntax-only" + includes + " '" +
                (out / "sdf" / "app_config.c").string() + "'",
            &output) != 0) {
      // FAIL() cannot be used here: it returns without a value, and this method answers a string.
      // The failure is recorded and an empty output is returned instead.
      ADD_FAILURE() << "gcc failed on the configuration source:\n" << output;
      return std::string();
    }
    if (run("gcc -std=c99 -Wall -Werror -Wno-unused-variable" + includes + " -o '" + binary.string() + "' '" +
                driver.string() + "' '" + CODEGEN_FIXTURES + "/qz/stub.c'" + sources,
            &output) != 0) {
      ADD_FAILURE() << "gcc failed:\n" << output;
      return std::string();
    }
    // run appends to the string, so warnings of the compiler would otherwise stand in front of the
    // program's own output.
    output.clear();
    EXPECT_EQ(0, run("'" + binary.string() + "'", &output)) << output;
    return output;
  }

  std::vector<std::unique_ptr<modeltest::XmlFixture>> xml;
};

// One Gain whose k is 1.5 must show up as an array of one element in the configuration type and as
// 1.5f in the default configuration. The service parts must be missing at this level, while the
// callback definition is still written.
TEST_F(GlobalConfigurationGeneratorTest, PlainLevelHasNoServiceDeclarations) {
  const auto gain = addUnit("Gain", "G");
  gain->getStateVariable("k")->write(Variant(1.5f));
  useDiagramAsMainProgram();
  runGeneration(SERVICE_LEVEL_PLAIN);
  finish();
  const std::string header = file("sdf/app_config.h");
  const std::string source = file("sdf/app_config.c");
  EXPECT_EQ(std::string::npos, header.find("#define MODE_"));
  EXPECT_EQ(std::string::npos, header.find("QZ_SERVICE_CHECK_ERROR"));
  // The struct is nested by diagram and then by unit type, with one array element per unit of that
  // type. The tabs and line breaks are compared too, so a change of layout in the generator has to
  // be repeated here.
  EXPECT_NE(std::string::npos,
            header.find("/* Global configuration */\ntypedef struct\n{\n\tstruct /* config_sdfmodel_p_t */\n"
                        "\t{\n\t\tapp_state_gain_t config_state_gain[1];\n\t} config_sdfmodel_p;\n"
                        "} app_config_t;\n\nextern QZ_ROM_CONST(app_config_t) app_default_config;\n"));
  EXPECT_NE(std::string::npos,
            source.find("QZ_ROM_CONST(app_config_t) app_default_config =\n{\n\t/* sdfmodel_p */\n"
                        "\t{\n\t\t/* config_state_gain */\n\t\t{\n\t\t\t/* config_state_gain[0] */\n"
                        "\t\t\t{\n\t\t\t\t1.5f, /* k */\n\t\t\t},\n\t\t},\n\t},\n};\n"));
  EXPECT_EQ(std::string::npos, source.find("qz_localService"));
  EXPECT_NE(std::string::npos, source.find("qz_syncedExec_callback_t syncedExec_callback = 0;\n"));
}

// Even with nothing to serve, the mode macros and the program id are written, and the service
// functions exist with a note in place of a body. The object id tables and their include are left
// out.
TEST_F(GlobalConfigurationGeneratorTest, ServiceLevelWithoutServiceUnitsHasEmptyServiceFunctions) {
  addUnit("Silent", "S");
  useDiagramAsMainProgram();
  runGeneration(SERVICE_LEVEL_SERVICE);
  finish();
  const std::string header = file("sdf/app_config.h");
  const std::string source = file("sdf/app_config.c");
  EXPECT_NE(std::string::npos,
            header.find("#define MODE_NONE 0x00\n#define MODE_READ 0x01\n#define MODE_WRITE 0x02\n"));
  EXPECT_NE(std::string::npos,
            header.find("/* No global configuration since the model contains no internal state */"));
  EXPECT_EQ(std::string::npos, source.find("object_id_tables"));
  EXPECT_EQ(std::string::npos, source.find("qz/codegen.h"));
  std::size_t empty = 0;
  // Counts how often the note occurs; each search starts one character after the last hit so that
  // a hit is not counted twice. Three are expected, as many as there are service functions called
  // by the C program of the next test.
  for (std::size_t at = source.find("/* The service interface for this model is empty */");
       at != std::string::npos;
       at = source.find("/* The service interface for this model is empty */", at + 1)) {
    ++empty;
  }
  EXPECT_EQ(3u, empty);
  EXPECT_NE(std::string::npos, source.find("QZ_RAM_CONST(uint32_t) service_program_id = 0x"));
}

TEST_F(GlobalConfigurationGeneratorTest, ServiceUnitsGetRowsPerTypeAndAccessModeAndTheServiceWorksFromC) {
  serviceUnits();
  useDiagramAsMainProgram();
  modeltest::LogCapture log;
  // The capture is created before the run, since the warnings checked below are written while the
  // generation works.
  runGeneration(SERVICE_LEVEL_SERVICE);
  const std::vector<std::string> lines = log.texts();
  EXPECT_EQ(1,
            std::count(
                lines.begin(), lines.end(),
                "Service interface currently does not support both reading and writing a service variable!"));
  EXPECT_TRUE(log.contains("Ignoring unconnected service variable!"));
  finish();
  const std::string source = file("sdf/app_config.c");
  // With an alignment of 2, the three connected outputs get the ids 16, 18 and 20; the odd numbers
  // between them belong to no object.
  EXPECT_NE(std::string::npos, source.find("#define OBJECT_ID_ALIGNMENT 2\n"));
  EXPECT_NE(std::string::npos, source.find("/* #16 (0x10) */\n"));
  EXPECT_NE(std::string::npos, source.find("/* #18 (0x12) */\n"));
  EXPECT_NE(std::string::npos, source.find("/* #20 (0x14) */\n"));
  // A row covers a range of ids that share type and access mode: first id, last id, size in bytes,
  // modes, the two conversion functions and the start of the address table. An id finds its entry
  // by its distance from the first one divided by the alignment, so 18 gives (18 - 16) / 2 = 1. C
  // differs in both type and mode and gets a row of its own.
  EXPECT_NE(std::string::npos,
            source.find("\t{ 0x10, 0x12, 4, MODE_READ | MODE_WRITE, &qz_service_marshal_float, "
                        "&qz_service_demarshal_float, &app_object_id_to_address_float_table[0] }, "
                        "/* 2x */\n"));
  EXPECT_NE(std::string::npos,
            source.find("\t{ 0x14, 0x14, 1, MODE_READ, &qz_service_marshal_unsigned_char"));
  EXPECT_EQ(std::string::npos, source.find("#undef"));
  EXPECT_EQ(std::string::npos, source.find("buffer +="));

  // The loop asks for one id below the first object, one above the last and the gaps between them.
  // The second block writes and reads back, then tries a wrong size and a read-only object.
  const std::string output =
      compileWith("#include <stdio.h>\n#include \"sdf/app_config.h\"\n"
                  "extern void* app_object_id_to_address_float_table[2];\n"
                  "int main(void) {\n"
                  "  unsigned id;\n"
                  "  for (id = 15; id <= 21; ++id) {\n"
                  "    qz_service_flags_t flags = 0;\n"
                  "    uint8_t buffer[8] = {0};\n"
                  "    uint8_t size = 0;\n"
                  "    int f = qz_localService_getFlags(0, (qz_service_object_t)id, &flags);\n"
                  "    int r = qz_localService_read(0, (qz_service_object_t)id, buffer, &size);\n"
                  "    printf(\"%u %d %u %d %u\\n\", id, f, (unsigned)flags, r, (unsigned)size);\n"
                  "  }\n"
                  "  {\n"
                  "    float value = 2.5f, back = 0;\n"
                  "    uint8_t size = 4, small = 2, one = 1;\n"
                  "    unsigned char on = 1;\n"
                  "    printf(\"w %d\\n\", qz_localService_write(0, 18, &value, &size));\n"
                  "    printf(\"r %d\\n\", qz_localService_read(0, 18, &back, &size));\n"
                  "    printf(\"v %g\\n\", back);\n"
                  "    printf(\"m %d\\n\", qz_localService_write(0, 18, &value, &small));\n"
                  "    printf(\"d %d\\n\", qz_localService_write(0, 20, &on, &one));\n"
                  "    value = 1.25f;\n"
                  "    qz_localService_write(0, 16, &value, &size);\n"
                  "    printf(\"t %g %g\\n\", *(float*)app_object_id_to_address_float_table[0],\n"
                  "           *(float*)app_object_id_to_address_float_table[1]);\n"
                  "  }\n"
                  "  return 0;\n"
                  "}\n");
  // Ids without an object answer 1 and leave flags and size at 0. Ids 16 and 18 have flags 3 and
  // size 4, id 20 has flags 1 and size 1. Writing two bytes to a float answers 2, and writing to
  // the read-only id 20 answers 3. The last line shows that writing 1.25 to id 16 leaves the 2.5
  // of id 18 alone.
  EXPECT_EQ("15 1 0 1 0\n16 0 3 0 4\n17 1 0 1 0\n18 0 3 0 4\n19 1 0 1 0\n20 0 1 0 1\n21 1 0 1 0\n"
            "w 0\nr 0\nv 2.5\nm 2\nd 3\nt 1.25 2.5\n",
            output);
}

// At the debug level a plain state variable, the k of a Gain, gets an object id as well, although
// no service unit exposes it. The rest is a check that the larger tables compile and that id 16 is
// known to the service.
TEST_F(GlobalConfigurationGeneratorTest, DebugLevelCompilesWithEveryStateAndBuffer) {
  serviceUnits();
  const auto gain = addUnit("Gain", "G");
  connect(addUnit("OBU Service Interface", "E"), "value", gain, "u");
  useDiagramAsMainProgram();
  runGeneration(SERVICE_LEVEL_DEBUG);
  const auto remote = generator->session()->remoteSession();
  EXPECT_NE(0, remote->getObjectId(gain->getStateVariable("k")));
  const std::string output = compileWith("#include <stdio.h>\n#include \"sdf/app_config.h\"\n"
                                         "int main(void) {\n"
                                         "  qz_service_flags_t flags = 0;\n"
                                         "  printf(\"%d\\n\", qz_localService_getFlags(0, 16, &flags));\n"
                                         "  return 0;\n"
                                         "}\n");
  EXPECT_EQ("0\n", output);
}

// The generator's method is called directly on an empty map, since only the session of the passes
// is needed here and no files. The local generator hides the member of the same name.
TEST_F(GlobalConfigurationGeneratorTest, AnObjectOfATypeThatIsNotPrimitiveIsRefused) {
  useDiagramAsMainProgram();
  const auto session = runPasses(SERVICE_LEVEL_DEBUG);
  morlin::gen::GlobalConfigurationImplementationGenerator generator(out, "sdf", "c.c", session);
  morlin::gen::GlobalConfigurationImplementationGenerator::TypeMap map;
  // A type template bound to nothing names no catalogued type.
  const auto unbound = morlin::model::TypeTemplate::create(util::XmlString("unbound"));
  const auto variable = morlin::model::Variable::create(morlin::model::VariableType::create(unbound, "x"),
                                                        unbound, morlin::model::VariableType::READ_WRITE);
  try {
    generator.addTypeMapEntry(map, variable, program.get(), 0);
    ADD_FAILURE() << "no exception";
  } catch (const util::Exception& error) {
    // The message is compared as a whole, so its wording can only be changed together with this
    // text.
    EXPECT_STREQ(
        "Only primive data types are currently supported in code generation, but type \"unbound\" is "
        "not primitive!",
        error.what());
  }
  // The refusal has to come before anything is entered, so that a failed call leaves the map as it
  // was.
  EXPECT_TRUE(map.empty());
}

} // namespace
} // namespace codegentest
