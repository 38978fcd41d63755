/*
 * Checks the Lua wrapper against a real LuaJIT state: conversion of values in both directions,
 * errors, registered functions, compiler switching and interruption. Nearly every test follows the
 * order the wrapper needs, which is createState, loadScript, runScript and then a call or a look
 * at the stack. Each test builds its own Lua object, so globals and leftover stack values do not
 * pass from one to another.
 */
#include "tyk/lua/Lua.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "tyk/core/Vector.h"

namespace {

using tyk::core::variant::Variant;
using tyk::lua::Lua;

/// The value of `in1` after `out = in1` (pushed, then read back by the result table).
Variant roundTrip(const Variant& value) {
  Lua lua;
  lua.createState();
  lua.loadScript("function f(x) return x end");
  // Compiling alone defines nothing; the chunk has to run before the global f exists.
  lua.runScript();
  Lua::ValueList arguments;
  arguments << value;
  const Lua::ValueList results = lua.callLuaFunction("f", arguments, 1, true);
  EXPECT_EQ(results.size(), 1);
  return results.value(0);
}

TEST(LuaPushAndResult, NumbersBecomeDoubles) {
  struct Case {
    Variant in;
    double out;
  };
  // Lua has a single number type here, so each kind returns as a double. The samples are exactly
  // representable, which allows comparison without a tolerance.
  for (const Case& c :
       {Case{Variant(1.5f), 1.5}, Case{Variant(2.25), 2.25}, Case{Variant(-7), -7.0}, Case{Variant(7u), 7.0},
        Case{Variant(static_cast<unsigned char>(200)), 200.0}, Case{Variant(static_cast<short>(-3)), -3.0},
        Case{Variant(123456789L), 123456789.0}, Case{Variant(static_cast<signed char>(-5)), -5.0}}) {
    bool ok = false;
    EXPECT_EQ(roundTrip(c.in).get<double>(&ok), c.out);
    EXPECT_TRUE(ok);
  }
}

TEST(LuaPushAndResult, BooleansTextsAndOtherKinds) {
  bool ok = false;
  EXPECT_TRUE(roundTrip(Variant(true)).get<bool>(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(roundTrip(Variant(std::string("abc"))).get<std::string>(&ok), "abc");
  EXPECT_TRUE(ok);
  // A numeric text comes back as a number (lua_isnumber).
  EXPECT_EQ(roundTrip(Variant(std::string("12"))).get<double>(&ok), 12.0);
  EXPECT_TRUE(ok);
  // Text with a NUL inside keeps its length.
  EXPECT_EQ(roundTrip(Variant(std::string("a\0b", 3))).get<std::string>(), std::string("a\0b", 3));
  // Another kind goes by its text form.
  tyk::core::Vector<float> vector(2);
  vector[0] = 1;
  vector[1] = 2.5f;
  // Compared with the value's own toString, so the test does not fix how a vector is written.
  EXPECT_EQ(roundTrip(Variant(vector)).get<std::string>(&ok), Variant(vector).toString());
  EXPECT_TRUE(ok);
}

TEST(LuaPushAndResult, ResultsOfOtherLuaTypesAreEmpty) {
  Lua lua;
  lua.createState();
  // A table, nil, a function and a coroutine have no counterpart in the result table. The string
  // at the end shows that the empty values still keep their places.
  lua.loadScript("function f() return {}, nil, print, coroutine.create(print), 'x' end");
  lua.runScript();
  const Lua::ValueList results = lua.callLuaFunction("f", Lua::ValueList(), 5, true);
  ASSERT_EQ(results.size(), 5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(results.at(i).isEmpty()) << i;
  }
  EXPECT_EQ(results.at(4).get<std::string>(), "x");
}

TEST(LuaErrors, CarryStatusAndMessage) {
  // `compiles` tells which step must throw: loadScript when false, runScript when true.
  struct Case {
    const char* chunk;
    bool compiles;
    int status;
    std::string message;
  };
  // Lua puts the position before string and number messages, so 42 gains a prefix, while level 0
  // suppresses it for 'boom'. Tables and nil carry no position. The chunk name is the text itself,
  // cut to its first line and "..." when there are more.
  for (const Case& c :
       {Case{"x = = 1", false, 3, "[string \"x = = 1\"]:1: unexpected symbol near '='"},
        Case{"error('boom', 0)", true, 2, "boom"},
        Case{"error({})", true, 2, "(error object is a table value)"},
        Case{"error(nil)", true, 2, "(error object is a nil value)"},
        Case{"error(42)", true, 2, "[string \"error(42)\"]:1: 42"},
        Case{"local t = nil\nreturn t.x", true, 2,
             "[string \"local t = nil...\"]:2: attempt to index local 't' (a nil value)"},
        // Text that starts like compiled bytecode is refused, never run as bytecode.
        Case{"\033LJ\002\nreturn 1", false, 3, "attempt to load chunk with wrong mode"},
        Case{"#!/usr/bin/lua\n\033LJ\002\nreturn 1", false, 3, "attempt to load chunk with wrong mode"}}) {
    Lua lua;
    lua.createState();
    try {
      lua.loadScript(c.chunk);
      // Reached only when loadScript did not throw, so a chunk that should have been refused fails
      // here.
      ASSERT_TRUE(c.compiles) << c.chunk;
      lua.runScript();
      ADD_FAILURE() << "no error: " << c.chunk;
    } catch (const tyk::lua::Exception& e) {
      EXPECT_EQ(e.luaErrorCode(), c.status) << c.chunk;
      EXPECT_EQ(e.getMessage(), c.message) << c.chunk;
    }
    EXPECT_EQ(lua_gettop(lua.state()), 0) << "the message was popped: " << c.chunk;
  }
}

TEST(LuaErrors, AFailedCallWithoutThrowAnswersNothingAndLeavesTheStack) {
  Lua lua;
  lua.createState();
  lua.loadScript("function f() error('x') end");
  lua.runScript();
  EXPECT_TRUE(lua.callLuaFunction("f", Lua::ValueList(), 3, false).isEmpty());
  // The missing global is nil, and calling it takes the same failure path as an error raised
  // inside f.
  EXPECT_TRUE(lua.callLuaFunction("missing", Lua::ValueList(), 1, false).isEmpty());
  EXPECT_EQ(lua_gettop(lua.state()), 0);
  EXPECT_THROW(lua.callLuaFunction("f", Lua::ValueList(), 3, true), tyk::lua::Exception);
}

// Reads the int behind the light userdata that registerCFunction stored as upvalue 1. The returned
// 1 tells Lua how many results are on the stack: with 2 as the argument and 40 behind the pointer,
// that result is 42.
int addUpvalue(lua_State* state) {
  const int* number = static_cast<const int*>(lua_touserdata(state, lua_upvalueindex(1)));
  lua_pushnumber(state, lua_tonumber(state, 1) + *number);
  return 1;
}

TEST(LuaState, RegistersCClosuresAndRebuildsTheState) {
  Lua lua;
  lua.createState();
  int number = 40;
  lua.registerCFunction(&addUpvalue, "add", &number);
  lua.loadScript("x = add(2)");
  lua.runScript();
  lua.loadScript("return x");
  lua.runScript();
  // runScript keeps the chunk's results, so the returned x is on top of the stack.
  EXPECT_EQ(lua_tonumber(lua.state(), -1), 42.0);
  // Rebuilding closes the first state, and with it go both the script's global x and the
  // registered function.
  lua.createState();
  lua.loadScript("return x == nil and add == nil");
  lua.runScript();
  EXPECT_TRUE(lua_toboolean(lua.state(), -1)) << "a new state starts empty";
}

TEST(LuaState, SwitchesTheCompiler) {
  Lua lua;
  // Set before any state exists, so this value is only remembered and reaches the state through
  // createState. The second switch below acts on the live state at once.
  lua.setJitEnabled(false);
  lua.createState();
  // jit.status returns several values; the extra parentheses keep just the first, the on/off flag.
  lua.loadScript("return (jit.status())");
  lua.runScript();
  EXPECT_FALSE(lua_toboolean(lua.state(), -1));
  lua.setJitEnabled(true);
  lua.loadScript("return (jit.status())");
  lua.runScript();
  EXPECT_TRUE(lua_toboolean(lua.state(), -1));
}

// LuaJIT calls no hooks inside compiled code, so the check runs in the interpreter only.
TEST(LuaState, AnInterruptEndsALoopThatNeverReturns) {
  for (bool jit : {false}) {
    std::atomic<bool> interrupt{false};
    Lua lua;
    lua.setJitEnabled(jit);
    // The flag is declared before the Lua object and so outlives it, as the wrapper keeps only its
    // address.
    lua.setInterruptFlag(&interrupt);
    lua.createState();
    lua.loadScript("local i = 0 while true do i = i + 1 end");
    // It does not matter whether the flag is set before or after the loop starts: it stays true,
    // so a later check sees it.
    std::thread stopper([&] {
      // Set from another thread while the loop runs; the loop notices it at its next check.
      interrupt = true;
    });
    try {
      lua.runScript();
      ADD_FAILURE() << "the loop returned";
    } catch (const tyk::lua::Exception& e) {
      // 2 is Lua's run-time error status, the same as for an error raised by the script.
      EXPECT_EQ(e.luaErrorCode(), 2);
      EXPECT_NE(e.getMessage().find("interrupted"), std::string::npos) << e.getMessage();
    }
    // Placed after the try block so that both outcomes reach it; destroying a thread that was not
    // joined would end the program.
    stopper.join();
  }
}

} // namespace
