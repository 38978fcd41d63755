// Values written into generated C: one literal per type, checked, or an error naming the variable.
#include <limits>
#include <ostream>
#include <string>

#include <boost/filesystem/path.hpp>

#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "morlin/gen/CLiteral.h"
#include "morlin/model/PrimitiveType.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/tests/CaseName.h"
#include "tessil/Exception.h"

namespace {

using tyk::core::variant::Variant;

struct LiteralCase {
  const char* label;
  const char* type;
  // The same type is tried with values held as text and as native numbers, since both forms can
  // reach the generator.
  Variant value;
  const char* literal; // null: no valid literal
};

/// Failures name the case, not its bytes.
void PrintTo(const LiteralCase& c, std::ostream* out) { *out << c.label; }

// The most negative int is written as a subtraction because C reads -2147483648 as minus applied
// to 2147483648, which does not fit a 32-bit int. Nine significant digits bring a float back
// unchanged and seventeen a double, hence 0.100000001f and 0.10000000000000001. A whole float
// keeps its ".0", as "2f" is not valid C. String bytes become three-digit octal escapes, so a
// digit that follows cannot join them: 0xC3 is \303. The escaped question mark prevents trigraphs.
const LiteralCase literalCases[] = {
    {"int16 text", "int16", Variant(std::string("2")), "2"},
    {"int16 negative", "int16", Variant(std::string("-32768")), "-32768"},
    {"int16 too large", "int16", Variant(std::string("32768")), nullptr},
    {"int16 text that is no number", "int16", Variant(std::string("abc")), nullptr},
    {"int16 with code after it", "int16", Variant(std::string("1; system(\"x\")")), nullptr},
    {"int16 fraction", "int16", Variant(std::string("2.5")), nullptr},
    {"int most negative", "int", Variant(std::string("-2147483648")), "(-2147483647L - 1)"},
    {"uint largest", "uint32", Variant(std::string("4294967295")), "4294967295u"},
    {"uint negative", "uint32", Variant(std::string("-1")), nullptr},
    {"float stored", "float", Variant(0.1f), "0.100000001f"},
    {"float whole", "float", Variant(2.0f), "2.0f"},
    {"float text", "float", Variant(std::string("1.5e3")), "1500.0f"},
    {"float NaN", "float", Variant(std::numeric_limits<float>::quiet_NaN()), nullptr},
    {"float infinity", "float", Variant(std::numeric_limits<float>::infinity()), nullptr},
    {"float beyond its range", "float", Variant(1e300), nullptr},
    {"float text that is no number", "float", Variant(std::string("x")), nullptr},
    {"double round trip", "double", Variant(0.1), "0.10000000000000001"},
    {"bool true", "bool", Variant(true), "1"},
    {"bool false text", "bool", Variant(std::string("false")), "0"},
    {"bool other text", "bool", Variant(std::string("yes")), nullptr},
    {"string escaped", "string", Variant(std::string("a\"b\\c?\n\xc3\xa4")),
     "\"a\\\"b\\\\c\\?\\012\\303\\244\""},
    {"vector has no literal", "floatvector", Variant(std::string("(1)")), nullptr},
};

/// Runs with the shipped type catalogue, which has every width and kind.
class CLiteralTest : public ::testing::TestWithParam<LiteralCase> {
protected:
  // Replaces the types in the shared registry with the shipped catalogue, which lies in the config
  // folder beside the schema folder.
  void SetUp() override {
    morlin::model::TypeRegistry::singleton().done();
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(MODEL_SCHEMA_DIR).parent_path() /
                                           "config" / "types.xml");
  }
  // Puts the test catalogue back, because the registry is shared and later tests in the same
  // process would otherwise look up their types in the shipped one.
  void TearDown() override { modeltest::loadCatalogue("catalogue/values.xml"); }
};

TEST_P(CLiteralTest, LiteralOrError) {
  const LiteralCase& c = GetParam();
  const morlin::model::TypePtr type =
      morlin::model::TypeRegistry::singleton().getType(util::XmlString(c.type));
  ASSERT_TRUE(type) << c.type;
  // A null literal selects the error path below; all other rows end here.
  if (c.literal) {
    EXPECT_EQ(c.literal, morlin::gen::formatCLiteral(type, c.value, "v"));
    return;
  }
  try {
    // Reaching the next line means that the value was accepted, and the failure shows what would
    // have been written into the C code. The refusal has to quote the variable's name, so that a
    // user can find the value at fault.
    const std::string literal = morlin::gen::formatCLiteral(type, c.value, "unit.input");
    ADD_FAILURE() << "accepted as " << literal;
  } catch (const util::Exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("\"unit.input\"")) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(CLiteral, CLiteralTest, ::testing::ValuesIn(literalCases),
                         [](const ::testing::TestParamInfo<LiteralCase>& info) {
                           return caseName(info.index, info.param.label);
                         });

} // namespace
