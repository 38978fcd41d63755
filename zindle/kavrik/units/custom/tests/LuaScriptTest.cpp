/*
 * Checks how a script text becomes a Lua chunk and how an error in that chunk is led back to the
 * user's text. The tests go from splitting at the separator, through the assembled chunk and its
 * name, to the translation of an error message. The last step depends on the others: a message's
 * chunk name must match before its line number counts, and the line is converted by the chunk's
 * fixed layout. A change to that layout therefore affects both the expected chunk and the table of
 * error places.
 */
#include "LuaScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tyk/lua/Lua.h"

namespace {

using kavrik::units::custom::LuaScript;

TEST(LuaScript, SplitsAtTheFirstSeparator) {
  struct Case {
    std::string script;
    bool found;
    std::string globalPart;
    std::string stepPart;
  };
  for (const Case& c : std::vector<Case>{{"a__SEPARATOR__b", true, "a", "b"},
                                         {"__SEPARATOR__", true, "", ""},
                                         {"x__SEPARATOR__y__SEPARATOR__z", true, "x", "y__SEPARATOR__z"},
                                         {"no separator", false, "", ""},
                                         {"__separator__", false, "", ""},
                                         {"", false, "", ""}}) {
    // Both start with a leftover text, so the cases without a separator also prove that the parts
    // are emptied, not left as they were.
    std::string globalPart = "old";
    std::string stepPart = "old";
    EXPECT_EQ(LuaScript::decomposeScript(c.script, globalPart, stepPart), c.found) << c.script;
    EXPECT_EQ(globalPart, c.globalPart) << c.script;
    EXPECT_EQ(stepPart, c.stepPart) << c.script;
  }
}

TEST(LuaScript, BuildsTheChunkLineByLine) {
  std::string expected =
      "g1\ng2\n\nfunction step( in1, in2, in3, in4, in5, in6, in7, in8, in9, in10, in11, in12, "
      "in13, in14, in15, in16, in17, in18, in19, in20 )\n";
  // Each output starts at 0, so one the step part doesn't assign is still returned as a number.
  for (int n = 1; n <= 20; ++n) {
    expected += "\tout" + std::to_string(n) + " = 0;\n";
  }
  expected += "\nb1\n\n\treturn out1, out2, out3, out4, out5, out6, out7, out8, out9, out10, out11, out12, "
              "out13, out14, out15, out16, out17, out18, out19, out20;\nend;";
  EXPECT_EQ(LuaScript::chunk("g1\ng2", "b1"), expected);
}

/// The name LuaJIT itself gives the chunk `source` in a syntax error on its first line.
std::string nameByLuaJit(const std::string& source) {
  tyk::lua::Lua lua;
  lua.createState();
  try {
    lua.loadScript(source);
  } catch (const tyk::lua::Exception& e) {
    const std::string& message = e.getMessage();
    // Searched from the end, because the name quotes the source, which could contain ":1:" itself.
    const std::size_t place = message.rfind(":1:");
    return place == std::string::npos ? message : message.substr(0, place);
  }
  return "<compiled>";
}

TEST(LuaScript, NamesChunksAsLuaJitDoes) {
  const std::string longLine(100, 'x');
  // No Lua token starts with "$", so each source fails to compile on its first line and yields a
  // name. The expected names come from LuaJIT itself, not from a list kept here.
  for (const std::string& source : std::vector<std::string>{
           "$", "x $", "x $\ny", "$\n", "\t$", std::string(47, 'a') + " $", std::string(48, 'a') + " $",
           longLine + " $", "=name $", "=" + longLine + " $", "@file $", "@" + longLine + " $",
           "@" + std::string(58, 'f') + " $"}) {
    EXPECT_EQ(LuaScript::chunkName(source), nameByLuaJit(source)) << source;
  }
}

struct ErrorCase {
  const char* name;
  std::string script;
  int status;
  std::string message; // with @ for the chunk's name
  std::string text;
};

class LuaScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LuaScriptErrors, NamePartAndLine) {
  const ErrorCase& c = GetParam();
  const std::string name = "[string \"x...\"]";
  const auto named = [&](std::string text) {
    // The search goes on behind the inserted name, so inserted text is never searched again.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + name.size())) {
      text.replace(at, 1, name);
    }
    return text;
  };
  std::string text;
  // An empty expected text stands for a status that is not described: the call must then return
  // false and leave the text empty.
  EXPECT_EQ(LuaScript::describeError(c.status, named(c.message), name, c.script, text), !c.text.empty());
  EXPECT_EQ(text, named(c.text));
}

// A global part of three lines (g = 2) and a step part of two (b = 1): the global part is lines 1
// to 3, the empty line 4 and the head 5; the step part starts at line 27 and ends with 28; the
// chunk ends at line 31.
const std::string script = "a\nb\nc__SEPARATOR__d\ne";

INSTANTIATE_TEST_SUITE_P(
    Places, LuaScriptErrors,
    ::testing::Values(
        ErrorCase{"GlobalLine", script, 3, "@:3: boom", "Syntax error in Lua global variables: Line 3: boom"},
        ErrorCase{"GlobalEmptyLine", script, 2, "@:4: boom", "Runtime error in Lua global variables: boom"},
        ErrorCase{"FunctionHead", script, 2, "@:5: boom", "Runtime error in Lua global variables: boom"},
        ErrorCase{"Initialisations", script, 2, "@:6: boom", "Runtime error in Lua script: @:6: boom"},
        ErrorCase{"StepFirstLine", script, 2, "@:27: boom",
                  "Runtime error in Lua step function: Line 1: boom"},
        ErrorCase{"StepLastLine", script, 4, "@:28: x",
                  "Memory allocation error in Lua step function: Line 2: x"},
        ErrorCase{"ChunkEnd", script, 3, "@:31: end", "Syntax error in Lua step function: end"},
        ErrorCase{"AfterChunk", script, 3, "@:32: end", "Syntax error in Lua script: @:32: end"},
        ErrorCase{"NoPlace", script, 2, "boom", "Runtime error in Lua script: boom"},
        ErrorCase{"NotANumber", script, 2, "@:x: boom", "Runtime error in Lua script: @:x: boom"},
        ErrorCase{"OwnChunkNameLater", script, 2, "boom ...\"]:27: fake",
                  "Runtime error in Lua script: boom ...\"]:27: fake"},
        ErrorCase{"OwnChunkNameInRest", script, 2, "@:27: ...\"]:3: fake",
                  "Runtime error in Lua step function: Line 1: ...\"]:3: fake"},
        ErrorCase{"NoSeparator", "x", 2, "@:1: boom", "Runtime error in Lua global variables: Line 1: boom"},
        ErrorCase{"OtherStatus", script, 1, "@:3: boom", ""},
        ErrorCase{"ErrorHandlerStatus", script, 5, "@:3: boom", ""}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
