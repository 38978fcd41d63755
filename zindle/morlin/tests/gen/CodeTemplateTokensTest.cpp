// The token language of template code, in both modes: resolved tokens, escapes, the warnings, the
// device values of a "Modbus Communication" device, and tokens whose replacement brings them back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../model/ModelTestSupport.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"

namespace {

using morlin::CodeTemplate;
using morlin::gen::session::CodegenSession;
using morlin::gen::session::CodegenSessionPtr;

// These texts are compared whole with the captured log, so a change of wording in the resolver has
// to be repeated here.
const std::string NotClosed = "A code template contains a non-closed token expression!";
const std::string Empty = "Empty token found in code template. Replaced token by an empty string.";
std::string unknown(const std::string& token) {
  return "Unknown token \"" + token + "\" found in code template. Replaced token by an empty string.";
}

// One input with its expected result per mode: plain for a session that is not inlined, inlined
// for one that is. The warnings are expected in both modes, apart from one row that the loop
// treats by name.
struct TokenCase {
  const char* name;
  std::string text;
  std::string plain;
  std::string inlined;
  std::vector<std::string> warnings;
};

class CodeTemplateTokensTest : public ::testing::Test {
protected:
  void SetUp() override {
    session = CodegenSession::create("app_");
    auto& map = session->replacementMap();
    // The first string answers $type, the second is what $in and $out give in inlined mode: for
    // "u" these are int16_t and buf[3]. Without inlining, $in("u") gives just the name u.
    map["u"] = {"int16_t", "buf[3]"};
    map["y"] = {"float", "buf[5]"};
    // Prefix of state accesses in inlined mode: $state("k") becomes s7.k there and state->k
    // otherwise.
    session->setInlinedState("s7");
  }

  // Sets the mode on the shared session before every call, so the order of calls in a test does
  // not matter. The log capture is local, which limits the warnings to those of this one
  // replacement; earlier contents of the output vector are overwritten.
  std::string resolve(const std::string& text, bool inlined, std::vector<std::string>* warnings) {
    session->setCodeTemplateInlined(inlined);
    modeltest::LogCapture log;
    const std::string result = CodeTemplate::replaceCodeTokens(text, *session);
    *warnings = log.texts();
    return result;
  }

  CodegenSessionPtr session;
};

TEST_F(CodeTemplateTokensTest, ResolvesTokensInBothModes) {
  const TokenCase cases[] = {
      {"long tokens",
       "/*$out(\"y\")*/0/**/ = /*$in(\"u\")*/1/**/ + /*$state(\"k\")*/2/**/;",
       "*y = u + state->k;",
       "buf[5] = buf[3] + s7.k;",
       {}},
      {"short tokens", "/*$in(\"u\")**/ * /*$state(\"gain\")**/", "u * state->gain", "buf[3] * s7.gain", {}},
      {"blanks inside stay", "/* $in(\"u\") */ 1 /**/;", " u ;", " buf[3] ;", {}},
      {"plain comment",
       "/* hello */ x = 1; /* $x(\"a\") */",
       "/* hello */ x = 1; /* $x(\"a\") */",
       "/* hello */ x = 1; /* $x(\"a\") */",
       {}},
      {"not closed", "a /* $in(\"u\") b", "a /* $in(\"u\") b", "a /* $in(\"u\") b", {NotClosed}},
      {"escaped opener", "a \\/* $in(\"u\") **/ b", "a /* $in(\"u\") **/ b", "a /* $in(\"u\") **/ b", {}},
      {"escaped closer", "/*$in(\"u\") \\*/ x**/", "u */ x", "buf[3] */ x", {}},
      {"closer past a plain end", "/*$in(\"u\") */ a */ b**/", "u */ a */ b", "buf[3] */ a */ b", {}},
      {"unknown kind", "/*$f(\"x\") $in(\"u\")**/", " u", " buf[3]", {unknown("$f(\"x\") $in(\"u\")")}},
      {"no quotes", "/*$in(u)**/ rest", " rest", " rest", {unknown("$in(u)")}},
      {"empty token", "a/***/b", "ab", "ab", {Empty}},
      {"stand-alone empty comment", "x/**/y", "xy", "xy", {}},
      {"long token without its comment", "/*$in(\"u\") z /**/;", ";", ";", {unknown("$in(\"u\") z /")}},
      {"type token", "/*$type(\"u\")**/ v;", "int16_t v;", "int16_t v;", {}},
      {"type without entry", "/*$type(\"T\")**/ v;", " v;", " v;", {unknown("$type(\"T\")")}},
      {"unknown input when inlined", "/*$in(\"w\")**/;", "w;", ";", {}},
      {"no tokens", "int x = 1;\n", "int x = 1;\n", "int x = 1;\n", {}},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    EXPECT_EQ(c.plain, resolve(c.text, false, &warnings));
    // This row differs by mode: plain mode writes the name w without needing an entry, while
    // inlined mode looks w up, finds nothing and warns. One warnings column cannot express both,
    // so the comparison is skipped here and the warning is spelled out after the inlined run.
    if (std::string(c.name) != "unknown input when inlined") {
      EXPECT_EQ(c.warnings, warnings);
    }
    EXPECT_EQ(c.inlined, resolve(c.text, true, &warnings));
    if (std::string(c.name) == "unknown input when inlined") {
      EXPECT_EQ(std::vector<std::string>{unknown("$in(\"w\")")}, warnings);
    } else {
      EXPECT_EQ(c.warnings, warnings);
    }
  }
}

// Replacement text is scanned again; text that brings its own token back ends with a warning.
TEST_F(CodeTemplateTokensTest, RescansOfReplacementTextAreBounded) {
  // The type strings stay empty because just $in is used. Per pass, "loop" adds one plus sign,
  // "twice" doubles the number of tokens and "big" adds 30000 characters, while "self" brings back
  // the bare expression without comment marks. "inner" leads to $in("u") and so comes to rest at
  // buf[3].
  session->replacementMap()["loop"] = {"", "/*$in(\"loop\")**/+"};
  session->replacementMap()["twice"] = {"", "/*$in(\"twice\")**//*$in(\"twice\")**/"};
  session->replacementMap()["inner"] = {"", "/*$in(\"u\")**/"};
  session->replacementMap()["self"] = {"", "$in(\"self\")"};
  session->replacementMap()["big"] = {"", std::string(30000, 'x') + "/*$in(\"big\")**/"};
  struct Case {
    const char* name;
    std::string text;
    std::string::size_type maxSize;
    bool limited;
  };
  // The sizes are upper bounds, not exact lengths: "buf[3];" has 7 characters and fits into 8, and
  // 150000 leaves room for at most five copies of the 30000 characters.
  const Case cases[] = {{"nested once", "/*$in(\"inner\")**/;", 8, false},
                        {"self reproducing", "a /*$in(\"loop\")**/ b", 1u << 20, true},
                        {"doubling", "/*$in(\"twice\")**/", 1u << 20, true},
                        {"variable reproducing itself", "/*$in(\"self\")**/", 1u << 20, true},
                        {"large replacement text", "/*$in(\"big\")**/", 150000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    // Inlined mode is needed here, since plain mode would write the variable name and not reach
    // the replacement text.
    const std::string result = resolve(c.text, true, &warnings);
    EXPECT_LE(result.size(), c.maxSize);
    EXPECT_EQ(c.limited, !warnings.empty());
    if (std::string(c.name) == "nested once") {
      EXPECT_EQ("buf[3];", result);
    }
  }
}

class ModbusTokensTest : public modeltest::ValuesCatalogueTest {
protected:
  // Every call builds a new type object, so two devices with the same type string share the name
  // and not the object. The types vector keeps these objects alive for the whole test.
  morlin::device::model::DeviceInstancePtr addDevice(const char* type, const char* name) {
    const auto deviceType =
        morlin::device::model::DeviceType::create(util::XmlString(type), "/devices", "m.xml");
    deviceType->addConfigVarType(string, "baudRate");
    deviceType->addConfigVarType(int16, "slaveId");
    types.push_back(deviceType);
    const auto instance = morlin::device::model::DeviceInstance::create(deviceType, project.get(),
                                                                        util::XmlString(name), nullptr);
    project->addDeviceInstance(instance);
    return instance;
  }

  const std::string baud = "/* @=device[type=\"Modbus Communication\"].config[name=\"baudRate\"].value@ */ "
                           "UART_BAUD_38400 /* @ */";
  const std::string slave =
      "/* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ */";
  morlin::model::ProjectPtr project = morlin::model::Project::create();
  std::vector<morlin::device::model::DeviceTypePtr> types;
};

TEST_F(ModbusTokensTest, TheFirstModbusDeviceGivesBaudRateAndSlaveId) {
  const CodegenSessionPtr session = CodegenSession::create("");
  // The session refers to this same project, so devices added further down are seen by the later
  // calls.
  session->setProject(project);
  const std::string text = "init(" + baud + ", " + slave + "); again(" + baud + ");";
  EXPECT_EQ(text, CodeTemplate::replaceCodeTokens(text, *session));
  // Added first with another type, so the lookup has to go by type and not by position; "bus2"
  // then shows that the first match wins.
  addDevice("Other", "other");
  const auto first = addDevice("Modbus Communication", "bus");
  const auto second = addDevice("Modbus Communication", "bus2");
  first->writeConfigVariable("baudRate", tyk::core::variant::Variant(std::string("UART_BAUD_9600")));
  first->writeConfigVariable("slaveId", tyk::core::variant::Variant(12));
  second->writeConfigVariable("baudRate", tyk::core::variant::Variant(std::string("UART_BAUD_1200")));
  EXPECT_EQ("init(UART_BAUD_9600, 12); again(UART_BAUD_9600);",
            CodeTemplate::replaceCodeTokens(text, *session));

  // A value that is neither a number nor a name would become code: the default stays.
  for (const char* value : {"1); system(\"x\"", "9600 /* x */", "", "0x", "-1"}) {
    SCOPED_TRACE(value);
    first->writeConfigVariable("baudRate", tyk::core::variant::Variant(std::string(value)));
    modeltest::LogCapture log;
    // A refused baud rate does not hold up the rest: the slave id is still replaced by 12 in the
    // same call.
    EXPECT_EQ("init(" + baud + ", 12); again(" + baud + ");",
              CodeTemplate::replaceCodeTokens(text, *session));
    // The refused value is needed twice in the text but is reported once.
    ASSERT_EQ(1u, log.texts().size());
    EXPECT_NE(std::string::npos, log.texts()[0].find("\"baudRate\" of device \"bus\""));
  }
  // A hexadecimal number with digits is accepted, unlike the bare 0x above, and is written as
  // spelled, not as 31.
  first->writeConfigVariable("baudRate", tyk::core::variant::Variant(std::string("0x1F")));
  EXPECT_EQ("init(0x1F, 12); again(0x1F);", CodeTemplate::replaceCodeTokens(text, *session));
}

// The second argument is a set of characters, not a sequence. The blank between a and b stays,
// text made up of such characters becomes empty, and an empty set removes nothing.
TEST(CodeTemplateTrimTest, TrimsTheGivenCharactersAtBothEnds) {
  EXPECT_EQ("a b", CodeTemplate::trim(" \t a b\r\n", " \t\r\n"));
  EXPECT_EQ("", CodeTemplate::trim("  ", " "));
  EXPECT_EQ("x", CodeTemplate::trim("x", ""));
}

} // namespace
