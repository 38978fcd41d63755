/*
 * Runs the Lua block against a recording host and checks what it writes, reports and throws. The
 * helper luaBlock fills the inputs and constructs the block, which already loads the script and
 * runs its global part; start and step then follow as in a run. Assertions on written values or
 * "luaOutput" lines concern the latest call, so their place between the steps matters. The last
 * test uses a host of its own, because there the step runs on a second thread while the run is
 * terminated from the first.
 */
#include "Lua.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <thread>

#include "BlockHarness.h"
#include "InterruptibleHost.h"
#include "plugin/simulation/PluginException.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::custom::Lua;
using tyk::core::variant::Variant;

/// A Lua block with the script and the given flags, every input set to a value of its own.
BlockHarness luaBlock(const std::string& script, bool deterministic = false, bool usejit = false) {
  // The inputs must be in place before the block is constructed, since its constructor reads the
  // script. The factory captures the parameters by reference, so it must not be called after
  // luaBlock has returned.
  return BlockHarness([&](plugin::simulation::UnitDelegate& delegate) -> plugin::simulation::Unit* {
    auto& host = static_cast<blocktest::NamedValueCallback&>(*delegate.getSimCallback());
    host.inputs["script"] = Variant(script);
    host.inputs["deterministic"] = Variant(deterministic);
    host.inputs["usejit"] = Variant(usejit);
    for (int n = 1; n <= 20; ++n) {
      host.inputs["in" + std::to_string(n)] = Variant(static_cast<float>(n));
    }
    return new Lua(delegate);
  });
}

/// The "luaOutput" values written by the last call (or since construction), in order.
std::vector<std::string> luaOutput(const BlockHarness& block) {
  std::vector<std::string> lines;
  for (const plugin_test::Call& call : block.host().callsOf("writeStateVariable")) {
    if (call.arguments.front() == "luaOutput") {
      lines.push_back(call.value.toString());
    }
  }
  return lines;
}

/// The message of the PluginException that `action` throws; "<none>" when it throws none.
template <class Action> std::string pluginError(Action action) {
  // Only a PluginException is turned into text; an exception of another type passes through and
  // fails the test.
  try {
    action();
  } catch (const plugin::simulation::PluginException& e) {
    return e.what();
  }
  return "<none>";
}

// The step function runs even with both parts empty: the chunk sets each output to 0 and returns
// it.
TEST(LuaBlock, AnEmptyScriptWritesZeroToEveryOutput) {
  BlockHarness block = luaBlock("__SEPARATOR__");
  EXPECT_EQ(luaOutput(block), std::vector<std::string>{"Lua successfully loaded the script."});
  block.start();
  EXPECT_TRUE(block.state<bool>("running"));
  block.step();
  ASSERT_EQ(block.written().size(), 20u);
  for (int n = 1; n <= 20; ++n) {
    bool ok = false;
    EXPECT_EQ(block.output<double>("out" + std::to_string(n), &ok), 0.0);
    EXPECT_TRUE(ok) << n;
  }
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
}

// A missing separator is a message, not an exception. The text is not run as either part, so out1
// stays 0 instead of becoming 5.
TEST(LuaBlock, ATextWithoutSeparatorIsReportedAndRunsEmpty) {
  BlockHarness block = luaBlock("out1 = 5");
  EXPECT_EQ(luaOutput(block), std::vector<std::string>{"Lua script has no separator."});
  block.start();
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 0.0);
}

TEST(LuaBlock, UsesEveryPort) {
  std::string step;
  for (int n = 1; n <= 20; ++n) {
    // The ports are crossed, out1 = in20 * 2 = 40 down to out20 = in1 * 2 = 2, so a shifted or
    // swapped port gives a wrong number.
    step += "out" + std::to_string(n) + " = in" + std::to_string(21 - n) + " * 2\n";
  }
  BlockHarness block = luaBlock("__SEPARATOR__" + step);
  block.start();
  block.step();
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(block.output<double>("out" + std::to_string(n)), 2.0 * (21 - n)) << n;
  }
}

TEST(LuaBlock, GlobalsLiveUntilTheStateIsRebuilt) {
  BlockHarness block = luaBlock("x = 0__SEPARATOR__x = x + 1\nout1 = x");
  block.start();
  for (double expected : {1.0, 2.0, 3.0}) {
    block.step();
    EXPECT_EQ(block.output<double>("out1"), expected);
  }
  block.stop();
  block.start();
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 1.0) << "start runs the global part again";
  block.step();
  // Without a rebuild x would go on from 2 to 3; the global part sets it back to 0, so this step
  // gives 1.
  block.set("usejit", Variant(true));
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 1.0) << "a change of usejit rebuilds the state";
}

// A text that reads as a number arrives as a number, so in1 .. '' gives 1 again, while a table or
// nil arrives as an empty value.
TEST(LuaBlock, ConvertsResults) {
  struct Case {
    const char* step;
    Variant expected;
  };
  for (const Case& c : {Case{"out1 = '12'", Variant(12.0)}, Case{"out1 = 'abc'", Variant(std::string("abc"))},
                        Case{"out1 = {}", Variant()}, Case{"out1 = nil", Variant()},
                        Case{"out1 = true", Variant(true)}, Case{"out1 = in1 .. ''", Variant(1.0)}}) {
    BlockHarness block = luaBlock(std::string("__SEPARATOR__") + c.step);
    block.start();
    block.step();
    const Variant out = block.output("out1");
    // The type is compared too, because the number 12 and the text "12" could look alike as
    // strings.
    EXPECT_EQ(out.type().name(), c.expected.type().name()) << c.step;
    EXPECT_EQ(out.toString(), c.expected.toString()) << c.step;
    // An output with an empty value is written as well, not left out.
    EXPECT_EQ(block.written().size(), 20u) << c.step;
  }
}

// Only texts and numbers are joined, without a space between them: 'a', 1 and 2.5 give "a12.5",
// while nil, true and the table are dropped.
TEST(LuaBlock, PrintWritesOneLineOfItsTextArguments) {
  BlockHarness block = luaBlock("__SEPARATOR__print('a', 1, nil, true, {}, 2.5)");
  block.start();
  block.step();
  EXPECT_EQ(luaOutput(block), std::vector<std::string>{"Lua output: a12.5"});
}

TEST(LuaBlock, DeterministicSkipsStepsWithoutChange) {
  BlockHarness block = luaBlock("n = 0__SEPARATOR__n = n + 1\nout1 = n", true);
  block.start();
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 1.0);
  block.step();
  // Nothing is written in a skipped step; the value checked next is the one the host kept from the
  // step before.
  EXPECT_TRUE(block.written().empty());
  EXPECT_EQ(block.output<double>("out1"), 1.0);
  // A new value, even an equal one, has a new stamp.
  block.set("in7", Variant(7.0f));
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 2.0);
  block.step();
  EXPECT_TRUE(block.written().empty());
  block.set("deterministic", Variant(false));
  block.step();
  // The count is 3, not 5, because the two skipped steps never ran the script; with the flag off
  // the step runs although no numbered input has changed.
  EXPECT_EQ(block.output<double>("out1"), 3.0);
}

TEST(LuaBlock, ReloadsWhenTheScriptChanged) {
  BlockHarness block = luaBlock("__SEPARATOR__out1 = 1");
  block.start();
  block.step();
  block.set("script", Variant(std::string("__SEPARATOR__out1 = 2")));
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 1.0) << "the new text waits for scriptChanged";
  block.host().states["scriptChanged"] = Variant(true);
  block.step();
  EXPECT_EQ(block.output<double>("out1"), 2.0);
  EXPECT_FALSE(block.state<bool>("scriptChanged"));
  // The reload happened inside this step, so its message is the step's only line.
  EXPECT_EQ(luaOutput(block), std::vector<std::string>{"Lua successfully loaded the script."});
  // A script that fails to load is reported once; the flag is already reset.
  block.set("script", Variant(std::string("__SEPARATOR__out1 = = 3")));
  block.host().states["scriptChanged"] = Variant(true);
  EXPECT_EQ(pluginError([&] { block.step(); }),
            "Syntax error in Lua step function: Line 1: unexpected symbol near '='");
  EXPECT_FALSE(block.state<bool>("scriptChanged"));
}

// Syntax errors and errors in the global part surface at construction, errors in the step part
// only when it runs. An unfinished global part runs on into the generated code: "x = (" fails at
// the function head, and an open "if" takes in the whole function and fails at the chunk's end,
// which counts as the step part. An error raised with a table or with level 0 carries no place, so
// only "Lua script" can be named.
TEST(LuaBlock, ErrorsNamePartAndLine) {
  struct Case {
    std::string script;
    bool inConstruction;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"x = 1\ny = 2\nz = = 3\na = 1\nb = 2__SEPARATOR__", true,
            "Syntax error in Lua global variables: Line 3: unexpected symbol near '='"},
           {"x = (__SEPARATOR__", true, "Syntax error in Lua global variables: '(' expected near 'step'"},
           {"if x then__SEPARATOR__", true,
            "Syntax error in Lua step function: 'end' expected (to close 'if' at line 1) near '<eof>'"},
           {"error('global')__SEPARATOR__", true, "Runtime error in Lua global variables: Line 1: global"},
           {"__SEPARATOR__local t = nil\nout1 = t.x", false,
            "Runtime error in Lua step function: Line 2: attempt to index local 't' (a nil value)"},
           {"__SEPARATOR__error({})", false, "Runtime error in Lua script: (error object is a table value)"},
           {"__SEPARATOR__error('x', 0)", false, "Runtime error in Lua script: x"},
           {"__SEPARATOR__error('...\"]:3: fake')", false,
            "Runtime error in Lua step function: Line 1: ...\"]:3: fake"},
       }) {
    if (c.inConstruction) {
      EXPECT_EQ(pluginError([&] { luaBlock(c.script); }), c.text) << c.script;
      continue;
    }
    BlockHarness block = luaBlock(c.script);
    block.start();
    EXPECT_EQ(pluginError([&] { block.step(); }), c.text) << c.script;
    // A step that fails writes no output, not even those assigned before the error.
    EXPECT_TRUE(block.written().empty()) << c.script;
  }
}

TEST(LuaBlock, TheJitFlagSwitchesTheCompiler) {
  for (bool jit : {false, true}) {
    BlockHarness block = luaBlock("__SEPARATOR__out1 = jit.status()", false, jit);
    block.start();
    // jit.status() returns further values after the flag; the assignment to a single variable
    // keeps only the first.
    block.step();
    EXPECT_EQ(block.output<bool>("out1"), jit);
  }
}

TEST(LuaBlock, TouchesNoOtherVariables) {
  BlockHarness block = luaBlock("__SEPARATOR__out1 = in1");
  block.start();
  block.step();
  block.step();
  // "script" is missing from the expected names: a step reads it again only when scriptChanged is
  // set.
  std::set<std::string> inputs = block.host().namesOf("readInput");
  for (int n = 1; n <= 20; ++n) {
    inputs.erase("in" + std::to_string(n));
  }
  EXPECT_EQ(inputs, (std::set<std::string>{"usejit", "deterministic"}));
  EXPECT_EQ(block.host().namesOf("readStateVariable"), std::set<std::string>{"scriptChanged"});
}

TEST(LuaBlock, TerminatingTheRunEndsAStepThatNeverReturns) {
  // Declared before the delegate and the unit, which use it through a pointer.
  scripttest::InterruptibleHost host;
  host.inputs["script"] = Variant(std::string("__SEPARATOR__out1 = 1\nwhile true do end"));
  host.inputs["usejit"] = Variant(false);
  plugin::simulation::UnitDelegate delegate(&host);
  Lua* unit = new Lua(delegate);
  unit->start();
  std::string error;
  // The text is written on this thread and read only after the join, so it needs no lock.
  std::thread execution([&] { error = pluginError([&] { unit->step(); }); });
  // The step writes no output before it returns: the run is terminated while it loops or before.
  host.interruption.request();
  // Returns only once the step has ended; a termination without effect would show as a test that
  // hangs.
  execution.join();
  EXPECT_EQ(error, "Runtime error in Lua step function: Line 2: interrupted");
  unit->stop();
  unit->remove();
}

} // namespace
