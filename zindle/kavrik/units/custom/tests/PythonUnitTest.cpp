/*
 * Runs PythonUnit against a recording host and checks what small scripts write to connectors,
 * state variables and the host's report. One interpreter serves the whole program. Fixture tests
 * hold its lock from SetUp to TearDown and build blocks through make, which fills the host's
 * inputs before it constructs the unit, because construction already loads the script. They then
 * call start, step and stop and read the calls the host recorded. The interruption tests do
 * without the fixture and run the unit on a second thread, so that the test's own thread is free
 * to end the run.
 */
#include "PythonUnit.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <thread>

#include "BlockHarness.h"
#include "InterruptibleHost.h"
#include "tyk/core/PythonSetup.h"

namespace {

namespace fs = boost::filesystem;
using blocktest::BlockHarness;
using kavrik::units::custom::PythonUnit;
using tyk::core::variant::Variant;

/// Starts the embedded interpreter once for the program, as the programs do, with the settings
/// it writes kept in a folder of its own.
class PythonEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    _settings = fs::temp_directory_path() / fs::unique_path("python-unit-settings-%%%%%%%%");
    fs::create_directories(_settings);
    // The environment variables must be set before pythonSetup below: Python picks its allocator
    // from PYTHONMALLOC while it initializes, so a later setenv would have no effect.
    setenv("XDG_CONFIG_HOME", _settings.c_str(), 1);
    QCoreApplication::setOrganizationName("vantel-tests");
    QCoreApplication::setApplicationName("custom_pythonscript_tests");
    // Every Python object in memory of its own, so that the address sanitizer sees its use.
    setenv("PYTHONMALLOC", "malloc", 1);
    tyk::core::pythonSetup("\"\"");
  }
  void TearDown() override {
    tyk::core::pythonDone();
    boost::system::error_code ignored;
    fs::remove_all(_settings, ignored);
  }

private:
  fs::path _settings;
};

// Registered during static initialization, so SetUp runs before the first test and TearDown after
// the last. GoogleTest owns the object and deletes it; the pointer must not be deleted here.
const auto* const pythonEnvironment = ::testing::AddGlobalTestEnvironment(new PythonEnvironment);

/// Each test holds the interpreter's lock with the thread's own state, as the execution thread
/// does for a run, and has a folder of its own for script files.
class PythonUnitTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Taken before a block exists, because constructing the unit already runs Python code, and
    // given back in TearDown with the same state value.
    _gil = PyGILState_Ensure();
    folder = fs::temp_directory_path() / fs::unique_path("python-unit-%%%%%%%%");
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The units are cleaned up and the harnesses destroyed while the lock is still held. A test
    // that has called cleanup itself gets a second call here if unit() is still non-null, so
    // cleanup has to bear being repeated.
    for (std::unique_ptr<BlockHarness>& block : _blocks) {
      if (block->unit()) {
        block->unit()->cleanup();
      }
    }
    _blocks.clear();
    // PyErr_Occurred needs the lock, so this check stands before the release; it comes after the
    // clean-up to catch an error left behind by that too.
    EXPECT_FALSE(PyErr_Occurred()) << "no Python error is left pending";
    PyGILState_Release(_gil);
    boost::system::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  /// A block running the internal script; cleaned up at the end of the test.
  BlockHarness& internal(const std::string& script) {
    return make({{"run_script_from_file", Variant(false)}, {"script_data", Variant(script)}});
  }
  /// A block running the script file at `path`.
  BlockHarness& fromFile(const std::string& path) {
    return make({{"run_script_from_file", Variant(true)}, {"script_filename", Variant(path)}});
  }
  BlockHarness& make(const std::map<std::string, Variant>& inputs) {
    // The harness is held by pointer, so the reference returned stays valid when later calls make
    // the vector grow, and a test can use several blocks side by side.
    _blocks.emplace_back(new BlockHarness([&](plugin::simulation::UnitDelegate& delegate) {
      auto& host = static_cast<blocktest::NamedValueCallback&>(*delegate.getSimCallback());
      for (const auto& input : inputs) {
        host.inputs[input.first] = input.second;
      }
      // Input "inN" holds the float N, so in1 is 1.0 and in20 is 20.0. This runs after the given
      // inputs are copied and would overwrite an "in1" passed to make; a test that needs another
      // value calls set on the finished block.
      for (int n = 1; n <= 20; ++n) {
        host.inputs["in" + std::to_string(n)] = Variant(static_cast<float>(n));
      }
      return new PythonUnit(delegate);
    }));
    return *_blocks.back();
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the path is returned. Binary mode and the string's own length keep NUL bytes and line ends
    // as they are.
    std::ofstream(path.string(), std::ios::binary) << text;
    return path.string();
  }

  fs::path folder;

private:
  PyGILState_STATE _gil{};
  std::vector<std::unique_ptr<BlockHarness>> _blocks;
};

/// The "pythonOutput" values written since the block's last call, in order.
std::vector<std::string> output(const BlockHarness& block) {
  std::vector<std::string> lines;
  // Other state variables such as "running" come through the same call and are filtered out by
  // name. Reading does not remove anything, so two calls in a row give the same lines.
  for (const plugin_test::Call& call : block.host().callsOf("writeStateVariable")) {
    if (call.arguments.front() == "pythonOutput") {
      lines.push_back(call.value.toString());
    }
  }
  return lines;
}

typedef std::vector<std::string> Lines;

/// What Debian's own python3 gives as str(exc) for loading the file as the block loads it.
std::string pythonErrorText(const std::string& path) {
  // The loader and the module name "vantel" match the block's, so that messages naming the module
  // agree. BaseException is caught because SystemExit is no Exception: sys.exit(3) gives the text
  // "3". The option -B keeps Python from writing byte code beside the file.
  const std::string command =
      "/usr/bin/python3 -B -c 'import sys, importlib.util, importlib.machinery\n"
      "l = importlib.machinery.SourceFileLoader(\"vantel\", sys.argv[1])\n"
      "m = importlib.util.module_from_spec(importlib.util.spec_from_loader(\"vantel\", l))\n"
      "try:\n  l.exec_module(m)\nexcept BaseException as e:\n  sys.stdout.write(str(e))' " +
      path;
  std::string text;
  // If the program cannot be started the text stays empty, which the caller has to treat as a
  // failure and not as an expected message.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      text.append(buffer, got);
    }
    pclose(pipe);
  }
  return text;
}

// Put in front of a script, this sends its prints into StringIO objects, which the block reads out
// after its calls. It must run at the script's top level to count. It also imports sys and io for
// the rest of the script.
const std::string capture = "import sys, io\nsys.stdout = io.StringIO()\nsys.stderr = io.StringIO()\n";

TEST_F(PythonUnitTest, CallsTheScriptsFunctionsAndCapturesItsOutput) {
  BlockHarness& block =
      internal(capture + "print('loaded')\n"
                         "def start(u): print('start')\n"
                         "def step(u):\n"
                         "  u.writeFloat(1, u.readFloat(1) * 2)\n"
                         "  print('a'); print('b', file=sys.stderr); sys.stdout.write('c')\n"
                         "def stop(u): print('stop')\n"
                         "def cleanup(u): print('cleanup')\n");
  // The script's top level ran inside the constructor, so its line is there before start.
  EXPECT_EQ(output(block), Lines{"loaded"});
  block.start();
  EXPECT_TRUE(block.state<bool>("running"));
  EXPECT_EQ(output(block), Lines{"start"});
  block.step();
  EXPECT_EQ(block.output<float>("out1"), 2.0f);
  // The text of stdout comes before that of stderr, whatever the order of printing: stdout holds
  // "a\nc" and gives a and c, then stderr gives b. The unfinished line c is not held back for the
  // next step.
  EXPECT_EQ(output(block), (Lines{"a", "c", "b"}));
  block.step();
  EXPECT_EQ(output(block), (Lines{"a", "c", "b"})) << "each step's text once";
  block.stop();
  EXPECT_FALSE(block.state<bool>("running"));
  EXPECT_EQ(output(block), Lines{"stop"});
  // The next call goes straight to the unit and not through the harness, so the record is emptied
  // by hand; otherwise "stop" would still be in the list.
  block.host().calls.clear();
  block.unit()->cleanup();
  EXPECT_EQ(output(block), Lines{"cleanup"});
}

TEST_F(PythonUnitTest, UsesEveryPortAndKind) {
  BlockHarness& block =
      internal(capture + "def step(u):\n"
                         "  for n in range(1, 18): u.writeFloat(n, u.readFloat(21 - n))\n"
                         "  u.writeString(18, u.readString(18) + 'ä')\n"
                         "  v = u.readFloatVector(19); v.append(0.1); u.writeFloatVector(19, v)\n"
                         "  u.writeFloatVector(20, [1, 2.5, True])\n");
  EXPECT_TRUE(output(block).empty());
  block.start();
  block.step();
  // Output n gets input 21 - n, so out1 is 20 and out17 is 4. The crossing shows a mix-up of
  // connector numbers that equal numbers would hide.
  for (int n = 1; n < 18; ++n) {
    EXPECT_EQ(block.output<float>("out" + std::to_string(n)), static_cast<float>(21 - n)) << n;
  }
  // Input 18 holds a float, so readString gives its text as Variant writes it, and the expected
  // value is built the same way.
  EXPECT_EQ(block.output<std::string>("out18"), Variant(18.0f).toString() + "ä");
  const auto v19 = block.output<tyk::core::Vector<float>>("out19");
  // The scalar 19.0 on the input is read as a vector of one element, to which the script appends
  // 0.1. The size is asserted first because the indexing below relies on it.
  ASSERT_EQ(v19.size(), 2);
  EXPECT_EQ(v19[0], 19.0f);
  EXPECT_EQ(v19[1], 0.1f) << "a float32 as struct.pack('f') gives it";
  const auto v20 = block.output<tyk::core::Vector<float>>("out20");
  ASSERT_EQ(v20.size(), 3);
  EXPECT_EQ(v20[1], 2.5f);
  // Python's True is accepted as a number and becomes 1.0.
  EXPECT_EQ(v20[2], 1.0f);
}

TEST_F(PythonUnitTest, ConnectorNumbersOutOfRange) {
  BlockHarness& block =
      internal(capture + "def step(u):\n"
                         "  print(u.readFloat(0), u.readFloat(21), len(u.readFloatVector(-1)),\n"
                         "        repr(u.readString(99)))\n"
                         "  u.writeFloat(21, 1); u.writeString(0, 'x'); u.writeFloatVector(22, [])\n");
  block.start();
  block.step();
  // Connectors run from 1 to 20. A bad read reports its number and returns a neutral value, 0.0,
  // an empty vector or an empty string, so the script goes on to its print. That printed line
  // comes last because the messages are put before the captured text.
  EXPECT_EQ(output(block),
            (Lines{"readFloat connector 0 out of range", "readFloat connector 21 out of range",
                   "readFloatVector connector -1 out of range", "readString connector 99 out of range",
                   "write connector 21 out of range", "write connector 0 out of range",
                   "write connector 22 out of range", "0.0 0.0 0 ''"}));
  EXPECT_TRUE(block.written().empty());
}

TEST_F(PythonUnitTest, ErrorsInCallsAreReportedBeforeTheirOutputAndTheRunGoesOn) {
  // The counter n is a global of the script's module and lives on between steps, so each of the
  // first four steps meets a different error and the fifth meets none.
  BlockHarness& block = internal(capture + "n = 0\n"
                                           "def step(u):\n"
                                           "  global n\n"
                                           "  n += 1\n"
                                           "  print('before')\n"
                                           "  if n == 1: raise ValueError('bad value')\n"
                                           "  if n == 2: sys.exit(3)\n"
                                           "  if n == 3: u.writeFloatVector(1, [1, 'x'])\n"
                                           "  if n == 4: u.writeFloat('one', 1)\n"
                                           "  u.writeFloat(2, n)\n");
  block.start();
  block.step();
  // The exception's text comes first although "before" was printed earlier: the captured text
  // follows the error.
  EXPECT_EQ(output(block), (Lines{"bad value", "before"}));
  block.step();
  EXPECT_EQ(output(block), (Lines{"3", "before"})) << "SystemExit ends nothing";
  block.step();
  const Lines third = output(block);
  ASSERT_EQ(third.size(), 2u);
  // Only a part of the message is compared, since the rest is the converter's wording. The list
  // [1, 'x'] fails at its second element, and the first must not reach the output either.
  EXPECT_NE(third[0].find("float"), std::string::npos) << third[0];
  EXPECT_TRUE(block.written().empty()) << "nothing written by a failed conversion";
  block.step();
  ASSERT_EQ(output(block).size(), 2u);
  // This is the text Boost.Python gives when no overload takes the arguments, here a string as the
  // connector number.
  EXPECT_NE(output(block)[0].find("did not match C++ signature"), std::string::npos) << output(block)[0];
  block.step();
  EXPECT_EQ(output(block), Lines{"before"});
  // The fifth step reaches the last line with n = 5, which shows that the four failures before it
  // left the module usable.
  EXPECT_EQ(block.output<float>("out2"), 5.0f);
}

/// The lines the block handed to the host's report since its last call: text, and "!" in front
/// of an error.
Lines reported(const BlockHarness& block) {
  Lines lines;
  for (const plugin_test::Call& call : block.host().callsOf("reportLine")) {
    // The record's value is the error flag and its first argument the text.
    lines.push_back((call.value.toBool() ? "!" : "") + call.arguments.front());
  }
  return lines;
}

// What reaches "pythonOutput" reaches the host's report too, errors marked as such, so that a
// headless run shows them and fails.
TEST_F(PythonUnitTest, OutputAndErrorsAreReportedToTheHost) {
  BlockHarness& block = internal(capture + "def step(u):\n"
                                           "  print('hello')\n"
                                           "  u.readFloat(0)\n"
                                           "  raise ValueError('bad value')\n");
  block.start();
  block.step();
  // The order is that of "pythonOutput": the connector message, the exception, then the printed
  // text, although "hello" was printed first.
  EXPECT_EQ(reported(block), (Lines{"!readFloat connector 0 out of range", "!bad value", "hello"}));
  EXPECT_EQ(reported(fromFile((folder / "missing.py").string())), Lines{"!No script"});
  BlockHarness& syntax = fromFile(write("syntax.py", "y = = 2\n"));
  // The wording of a syntax error is Python's own, so only the number of lines and the error mark
  // are checked.
  const Lines load = reported(syntax);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].substr(0, 1), "!") << load[0];
}

// An exception without text still says what went wrong: its type's name; one with text keeps it.
TEST_F(PythonUnitTest, AnErrorWithoutTextIsNamedByItsType) {
  // An empty text counts as none, so ValueError('') is reported by its type. KeyError('k') has the
  // text 'k' with the quotes, because str() of a KeyError gives the repr of its key.
  struct Case {
    const char* raise;
    const char* reported;
  };
  for (const Case& c :
       {Case{"assert n < 0", "!AssertionError"}, Case{"raise KeyError()", "!KeyError"},
        Case{"raise ValueError('')", "!ValueError"}, Case{"raise Oops()", "!Oops"},
        Case{"assert n < 0, 'n is ' + str(n)", "!n is 1"}, Case{"raise KeyError('k')", "!'k'"}}) {
    BlockHarness& block = internal(std::string("class Oops(Exception):\n  pass\n"
                                               "def step(u):\n"
                                               "  n = 1\n"
                                               "  ") +
                                   c.raise + "\n");
    block.start();
    block.step();
    EXPECT_EQ(reported(block), Lines{c.reported}) << c.raise;
  }
}

TEST_F(PythonUnitTest, LoadErrorsGiveWhatPythonSays) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The binary case passes its length, 7, because the text contains a NUL that would otherwise end
  // it. Its literal is split after \x7f since the E that follows is a hex digit and would be read
  // into the escape.
  for (const Case& c : {Case{"syntax", "x = 1\ny = = 2\n"}, Case{"name", "print(undefined_name)\n"},
                        Case{"import", "import no_such_module_here\n"},
                        Case{"binary", std::string("\x7f"
                                                   "ELF\0\x01\x02",
                                                   7)},
                        Case{"exit", "import sys\nsys.exit(3)\n"}, Case{"iface", "import pythonunitiface\n"},
                        Case{"indent", "def f():\nreturn 1\n"}}) {
    const std::string path = write(std::string(c.name) + ".py", c.text);
    const std::string expected = pythonErrorText(path);
    // An empty text means that the comparison run itself failed, and must not pass as the expected
    // message.
    ASSERT_FALSE(expected.empty()) << c.name;
    BlockHarness& block = fromFile(path);
    EXPECT_EQ(output(block), Lines{expected}) << c.name;
    // After a failed load, start and step have no script to call and must not repeat the load's
    // error.
    block.start();
    block.step();
    EXPECT_TRUE(output(block).empty()) << c.name;
  }
}

TEST_F(PythonUnitTest, NoScript) {
  // A missing file, a folder and an empty path are told apart from a faulty script: they give one
  // fixed line and not Python's own message.
  EXPECT_EQ(output(fromFile((folder / "missing.py").string())), Lines{"No script"});
  EXPECT_EQ(output(fromFile(folder.string())), Lines{"No script"}) << "a folder is no script";
  EXPECT_EQ(output(fromFile("")), Lines{"No script"});
  BlockHarness& block = fromFile((folder / "missing.py").string());
  block.start();
  // The running state follows start even without a script, and the later step stays silent.
  EXPECT_TRUE(block.state<bool>("running"));
  block.step();
  EXPECT_TRUE(output(block).empty());
}

TEST(PythonUnitWithoutLock, ReportsThatItCannotRun) {
  // This thread does not hold the interpreter's lock.
  BlockHarness block = BlockHarness::of<PythonUnit>();
  const std::vector<plugin_test::Call> calls = block.host().callsOf("writeStateVariable");
  // The one state variable written by the constructor is the message. The calls below must then be
  // harmless, cleanup included, although there is no interpreter to run them in.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].value.toString(), "The Python sub-interpreter could not be created");
  block.start();
  block.step();
  block.stop();
  block.unit()->cleanup();
  EXPECT_TRUE(block.written().empty());
}

// A script that imports no sys runs without a line; one that imports it under another name has
// its output captured all the same.
TEST_F(PythonUnitTest, AScriptWithoutSysRunsWithoutALine) {
  BlockHarness& block = internal("def step(u): u.writeFloat(1, 7)\n");
  // GoogleTest evaluates the streamed part only when the check fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(output(block).empty()) << output(block).front();
  block.start();
  block.step();
  EXPECT_EQ(block.output<float>("out1"), 7.0f);
  EXPECT_TRUE(output(block).empty());
  // The name sys is missing from this script's globals; what counts is the stream that the sys
  // module itself holds after loading.
  BlockHarness& renamed = internal("import sys as system, io\nsystem.stdout = io.StringIO()\n"
                                   "def step(u): print('seen')\n");
  renamed.start();
  renamed.step();
  EXPECT_EQ(output(renamed), Lines{"seen"});
}

TEST_F(PythonUnitTest, OnlyAStringIOSetAtTopLevelIsCaptured) {
  BlockHarness& late = internal("import sys, io\n"
                                "def start(u): sys.stdout = io.StringIO()\n"
                                "def step(u): print('x')\n");
  late.start();
  late.step();
  // The stream was replaced in start, after the load, so x stays in a StringIO that the block does
  // not read.
  EXPECT_TRUE(output(late).empty());
  BlockHarness& failing = internal("import sys, io\n"
                                   "class StringIO(io.StringIO):\n"
                                   "  def getvalue(self): raise RuntimeError('no value')\n"
                                   "sys.stdout = StringIO()\n");
  // The stream is read right after loading, so a getvalue that raises shows up before start, with
  // the exception's text as the line.
  EXPECT_EQ(output(failing), Lines{"no value"});
  BlockHarness& wrongKind = internal("import sys, io\n"
                                     "class StringIO(io.StringIO):\n"
                                     "  def getvalue(self): return 42\n"
                                     "sys.stdout = StringIO()\n");
  EXPECT_EQ(output(wrongKind), Lines{"getvalue() returned int, not str"});
}

TEST_F(PythonUnitTest, ScriptTextIsUtf8) {
  // The three characters take two, three and four bytes in UTF-8, and they pass both ways: into
  // the script's source and back out through writeString.
  BlockHarness& block = internal("s = 'ä€𝄞'\ndef step(u): u.writeString(1, s)\n");
  block.start();
  block.step();
  EXPECT_EQ(block.output<std::string>("out1"), "ä€𝄞");
}

TEST_F(PythonUnitTest, FilesLoadByPathWithImportsBesideThem) {
  write("helper.py", "value = 11\n");
  // With the extra dot, importing by name would look for a module b in a package a, so this file
  // loads only by its path. The import of helper needs the script's folder on the module search
  // path.
  const std::string path =
      write("a.b.py", "import sys, helper\ndef step(u): u.writeFloat(1, helper.value)\n");
  BlockHarness& block = fromFile(path);
  EXPECT_EQ(output(block), Lines{});
  block.start();
  block.step();
  EXPECT_EQ(block.output<float>("out1"), 11.0f);
  EXPECT_FALSE(fs::exists(folder / "__pycache__")) << "no byte code written beside the script";
}

TEST_F(PythonUnitTest, TheInternalScriptsFileIsGoneAfterTheImport) {
  BlockHarness& block = internal("def step(u): u.writeString(1, __file__)\n");
  block.start();
  block.step();
  // The script still knows its __file__ as a string after the import, so the path can be looked
  // up. It ends in the block's own file, and the folder around that must be gone as well.
  const std::string file = block.output<std::string>("out1");
  EXPECT_NE(file.find("vantel.py"), std::string::npos) << file;
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(fs::path(file).parent_path()));
}

TEST_F(PythonUnitTest, BlocksKeepSeparateModulesAndCaptures) {
  const std::string script = capture + "n = 0\ndef step(u):\n  global n\n  n += u.readFloat(1)\n  print(n)\n";
  BlockHarness& one = internal(script);
  BlockHarness& two = internal(script);
  // The inputs differ, so a shared n would show: apart, the sums after two steps are 1 + 1 = 2.0
  // and 10 + 10 = 20.0. Only the second step's line is in the record.
  two.set("in1", Variant(10.0f));
  for (int i = 0; i < 2; ++i) {
    one.step();
    two.step();
  }
  EXPECT_EQ(output(one), Lines{"2.0"});
  EXPECT_EQ(output(two), Lines{"20.0"});
}

TEST_F(PythonUnitTest, NothingSurvivesIntoTheNextRunAndTheClassesStayValid) {
  const std::string script = "import sys\nseen = hasattr(sys, 'seen')\nsys.seen = True\n"
                             "def step(u): u.writeFloatVector(1, [1.0 if seen else 0.0])\n";
  // The module's classes are made in the first sub-interpreter and used by every later one.
  for (int run = 0; run < 180; ++run) {
    // The script leaves a mark on the sys module. If a later run shared that module, seen would be
    // true and out1 would hold 1.0; a fresh one gives 0.0.
    BlockHarness& block = internal(script);
    block.start();
    block.step();
    // The result travels as a vector, so the conversion between Python list and float vector is
    // used again in all 180 runs. The assertion ends the test at the first run that fails to write
    // it.
    const auto out = block.output<tyk::core::Vector<float>>("out1");
    ASSERT_EQ(out.size(), 1) << run;
    EXPECT_EQ(out[0], 0.0f) << run;
    block.stop();
    block.unit()->cleanup();
  }
}

} // namespace

namespace {

/// Runs the block on a thread of its own that holds the interpreter's lock, as the execution
/// thread does, until a step that never returns; this thread terminates the run once the step
/// wrote its first output. The step ends, the run's end still calls stop and cleanup.
TEST(PythonUnitInterruption, TerminatingTheRunEndsAStepThatNeverReturns) {
  // A sleep of an hour, however the script reaches it, ends too: it sleeps in pieces.
  for (const std::string loop : {"  while True: pass\n", "  while True: time.sleep(0.01)\n",
                                 "  time.sleep(3600)\n", "  from time import sleep\n  sleep(3600.0)\n"}) {
    scripttest::InterruptibleHost host;
    // The inputs must be set before the thread starts, since the unit reads its script while it is
    // constructed there.
    host.inputs["run_script_from_file"] = Variant(false);
    host.inputs["script_data"] = Variant(capture + "import time\n" + "def step(u):\n  u.writeFloat(1, 1)\n" +
                                         loop + "def stop(u): print('stopped')\n");
    std::thread execution([&] {
      // The lock is taken and released on the same thread, as PyGILState demands, and is held
      // around the unit's whole life, from construction to remove.
      const PyGILState_STATE gil = PyGILState_Ensure();
      plugin::simulation::UnitDelegate delegate(&host);
      PythonUnit* unit = new PythonUnit(delegate);
      unit->start();
      unit->step();
      unit->stop();
      unit->cleanup();
      unit->remove();
      PyGILState_Release(gil);
    });
    // The script writes out1 just before its loop, so this wait ends when the step is under way. A
    // request made earlier could arrive before the step and would test something else.
    host.waitForOutput();
    host.interruption.request();
    // If the interruption failed, the step would not return and the test would hang here. The log
    // is read after the join, when the other thread no longer writes to it.
    execution.join();
    // The message stands before "running=false" because it belongs to the step, and "stopped"
    // shows that the script's stop function still ran after the interruption.
    EXPECT_EQ(host.stateLog(),
              (Lines{"running=true", "pythonOutput=Script interrupted: the run was terminated",
                     "running=false", "pythonOutput=stopped"}))
        << loop;
  }
}

TEST(PythonUnitInterruption, ARunThatEndsNormallyIsNotDisturbed) {
  scripttest::InterruptibleHost host;
  host.inputs["run_script_from_file"] = Variant(false);
  host.inputs["script_data"] =
      Variant(capture + "def step(u): u.writeFloat(1, 1)\ndef stop(u): print('stopped')\n");
  // The request is made on the execution thread itself, between step and stop, so its place in the
  // run is fixed and needs no waiting.
  std::thread execution([&] {
    const PyGILState_STATE gil = PyGILState_Ensure();
    plugin::simulation::UnitDelegate delegate(&host);
    PythonUnit* unit = new PythonUnit(delegate);
    unit->start();
    unit->step();
    // Terminated between two calls: the helper waits for the lock until the clean-up.
    host.interruption.request();
    unit->stop();
    unit->cleanup();
    unit->remove();
    PyGILState_Release(gil);
  });
  execution.join();
  // No interruption message appears and stop prints its line: a request that falls between two
  // calls must not strike the next one.
  EXPECT_EQ(host.stateLog(), (Lines{"running=true", "running=false", "pythonOutput=stopped"}));
}

} // namespace
