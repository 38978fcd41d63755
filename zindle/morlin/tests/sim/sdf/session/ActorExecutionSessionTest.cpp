// The unit session as the callback of a unit's plug-in: values by name, warnings for names the
// unit does not have, history lengths, and the decision whether the unit fires.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HistoryRecorder.h"
#include "UnitSessionFixture.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/sched/Port.h"
#include "morlin/sdf/sim/session/ActorExecutionSession.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::sim::session::ActorExecutionSession;
using morlin::sdf::sim::session::ActorExecutionSessionPtr;
using tyk::core::variant::Variant;

// Gives the tests below one unit "Add1" of type "Test Generic" and a session running it. The tests
// drive the session by variable name or bound number and compare it with the unit, which holds the
// model's own values. googletest builds a new fixture object per test, so written values, pending
// step requests and history lengths do not carry over from one test to the next.
class ActorExecutionSessionTest : public simtest::UnitSessionFixture {
protected:
  // The base goes first, because addUnit() and diagramSession come from it. The session is made
  // last, from the finished unit.
  void SetUp() override {
    UnitSessionFixture::SetUp();
    unit = addUnit("Test Generic", "Add1");
    session = ActorExecutionSession::create(unit, diagramSession.get(), {});
  }
  // Releases in the reverse order of SetUp(). The session was given a raw pointer to the diagram
  // session, so it goes before the base tears down. A test may already have dropped the session
  // itself, since resetting an empty pointer is harmless.
  void TearDown() override {
    session.reset();
    unit.reset();
    UnitSessionFixture::TearDown();
  }

  ActorPtr unit;
  ActorExecutionSessionPtr session;
};

TEST_F(ActorExecutionSessionTest, ValuesStartFromTheModelAndStayInTheRun) {
  // Nothing has been written yet, so these reads show the values the session took from the model.
  EXPECT_EQ(unit->getInConnector("a")->read(), session->readInput("a"));
  EXPECT_EQ(unit->getOutConnector("out")->read(), session->readOutput("out"));
  EXPECT_EQ(unit->getStateVariable("s")->read(), session->readStateVariable("s"));

  // Three different numbers, so a write that landed in another variable would show in the reads
  // that follow.
  const Variant a = Variant::fromInt(3), out = Variant::fromInt(4), s = Variant::fromInt(5);
  session->writeInput("a", a);
  session->writeOutput("out", out);
  session->writeStateVariable("s", s);
  EXPECT_EQ(a, session->readInput("a"));
  EXPECT_EQ(out, session->readOutput("out"));
  EXPECT_EQ(s, session->readStateVariable("s"));
  EXPECT_NE(a, unit->getInConnector("a")->read()) << "the model keeps its value";
  EXPECT_EQ(a, session->getInConnectorSession("a")->read());
  // A lookup is bound to its kind: "out" exists, but as an output, so asking for it as an input
  // gives an empty pointer.
  EXPECT_FALSE(session->getInConnectorSession("out"));
  EXPECT_TRUE(session->getOutConnectorSession("out"));
  EXPECT_TRUE(session->getStateVariableSession("count"));
  EXPECT_FALSE(session->getStateVariableSession("a"));

  // Starting over takes the values from the model again: the written 3, 4 and 5 are gone from the
  // next reads.
  session->reset();
  EXPECT_EQ(unit->getInConnector("a")->read(), session->readInput("a"));
  EXPECT_EQ(unit->getOutConnector("out")->read(), session->readOutput("out"));
  EXPECT_EQ(unit->getStateVariable("s")->read(), session->readStateVariable("s"));
}

// Runs the four by-name calls (read, write, get property, set property) for inputs, outputs, state
// variables and configuration variables. Whatever the name, the call has to return normally,
// answer empty or false, and log one exact warning.
TEST_F(ActorExecutionSessionTest, NamesTheUnitDoesNotHaveWarnAndNeverFail) {
  const Variant v = Variant::fromInt(1);
  struct Case {
    const char* name;
    // The lambdas capture the session reference and the value by reference, so they may run only
    // while this test's locals are alive.
    std::function<Variant()> call; // an empty result stands for "nothing" and false
    std::string warning;
  };
  ActorExecutionSession& s = *session;
  // "x" is a name the unit has under no kind, while "a" and "out" exist under another kind than
  // the one asked for. The latter show that a name of the wrong kind is refused just like an
  // unknown one.
  const Case cases[] = {
      {"read input", [&] { return s.readInput("x"); },
       "Attempt to read from nonexistent input connector \"x\" of actor \"Add1\"!"},
      {"write input",
       [&] {
         s.writeInput("out", v);
         return Variant();
       },
       "Attempt to write to nonexistent input connector \"out\" of actor \"Add1\"!"},
      {"get input property", [&] { return s.getInputProperty("x", "debug"); },
       "Attempt to retrieve property \"debug\" of nonexistent input connector \"x\" of actor \"Add1\"!"},
      {"set input property", [&] { return Variant::fromBool(s.setInputProperty("x", "debug", v)); },
       "Attempt to set property \"debug\" of nonexistent input connector \"x\" of actor \"Add1\"!"},
      {"read output", [&] { return s.readOutput("a"); },
       "Attempt to read from nonexistent output connector \"a\" of actor \"Add1\"!"},
      {"write output",
       [&] {
         s.writeOutput("x", v);
         return Variant();
       },
       "Attempt to write to nonexistent output connector \"x\" of actor \"Add1\"!"},
      {"get output property", [&] { return s.getOutputProperty("x", "p"); },
       "Attempt to retrieve property \"p\" of nonexistent output connector \"x\" of actor \"Add1\"!"},
      {"set output property", [&] { return Variant::fromBool(s.setOutputProperty("x", "p", v)); },
       "Attempt to set property \"p\" of nonexistent output connector \"x\" of actor \"Add1\"!"},
      {"read state", [&] { return s.readStateVariable("x"); },
       "Attempt to read from nonexistent state variable \"x\" of actor \"Add1\"!"},
      {"write state",
       [&] {
         s.writeStateVariable("x", v);
         return Variant();
       },
       "Attempt to write to nonexistent state variable \"x\" of actor \"Add1\"!"},
      {"get state property", [&] { return s.getStateVariableProperty("x", "p"); },
       "Attempt to retrieve property \"p\" of nonexistent state variable \"x\" of actor \"Add1\"!"},
      {"set state property", [&] { return Variant::fromBool(s.setStateVariableProperty("x", "p", v)); },
       "Attempt to set property \"p\" of nonexistent state variable \"x\" of actor \"Add1\"!"},
      {"read config", [&] { return s.readConfigVariable("a"); },
       "Attempt to read from nonexistent configuration variable \"a\" of actor \"Add1\""
       " (actors do not have configuration variables)!"},
      {"write config",
       [&] {
         s.writeConfigVariable("a", v);
         return Variant();
       },
       "Attempt to write to nonexistent configuration variable \"a\" of actor \"Add1\""
       " (actors do not have configuration variables)!"},
      {"get config property", [&] { return s.getConfigVariableProperty("a", "p"); },
       "Attempt to retrieve property \"p\" of nonexistent configuration variable \"a\" of actor \"Add1\""
       " (actors do not have configuration variables)!"},
      {"set config property", [&] { return Variant::fromBool(s.setConfigVariableProperty("a", "p", v)); },
       "Attempt to set property \"p\" of nonexistent configuration variable \"a\" of actor \"Add1\""
       " (actors do not have configuration variables)!"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so the texts compared below come from this one call.
    modeltest::LogCapture log;
    const Variant result = c.call();
    // Write cases and failed reads give an empty result, and the set-property cases give a boolean
    // false. The empty check has to stand first, so that get<bool>() is reached only with a value
    // present.
    EXPECT_TRUE(result.isEmpty() || result.get<bool>(nullptr) == false) << c.name;
    EXPECT_EQ(std::vector<std::string>{c.warning}, log.texts()) << c.name;
    // This one is an ASSERT because the next line indexes the first message, which an empty log
    // would not have.
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ(tessil::Log::VerbosityWarning, log.messages()[0].first) << c.name;
  }
  // The "write input" case used the name of a real output, so this output is where a write that
  // ignored the kind would have ended up.
  EXPECT_EQ(unit->getOutConnector("out")->read(), session->readOutput("out")) << "nothing was written";
}

TEST_F(ActorExecutionSessionTest, EveryNameOfAUnitWithManyIsFoundAndNoOther) {
  // "b2" stands before "b10", the reverse of plain character order, so a search that took the
  // declared order for a sorted one could miss a name.
  const std::vector<std::string> inputs{"a", "b2", "b10", "c", "d", "e", "f", "g", "h", "in", "j", "k"};
  std::string names;
  for (const std::string& name : inputs) {
    names += name + " ";
  }
  describe("wide", unitType("Test Wide", "", names, "out"), false);
  // Made without a diagram session, as nothing here goes beyond reading and writing by name.
  const ActorExecutionSessionPtr wide = ActorExecutionSession::create(unitOf("Test Wide", "W"), nullptr, {});
  for (const std::string& name : inputs) {
    // The value is the length of the name: 1 for "a", 2 for "b2" and "in", 3 for "b10".
    const Variant value = Variant::fromInt(static_cast<int>(name.size()));
    wide->writeInput(name.c_str(), value);
    EXPECT_EQ(value, wide->readInput(name.c_str())) << name;
    EXPECT_EQ(value, wide->getInConnectorSession(name)->read()) << name << " reached its own session";
  }
  // Before the first name, between two, after the last, a prefix and an extension of one.
  for (const char* missing : {"0", "b1", "ba", "i", "inn", "z", ""}) {
    modeltest::LogCapture log;
    // In character order the names begin "a", "b10", "b2", "c". So "b1" falls between "a" and
    // "b10" and is a prefix of the latter, "ba" falls between "b2" and "c", and "i" and "inn"
    // enclose "in". A search that stops at the nearest name, or compares only the shorter length,
    // would find something here.
    EXPECT_TRUE(wide->readInput(missing).isEmpty()) << missing;
    EXPECT_EQ(1u, log.messages().size()) << missing;
  }
}

// A plug-in binds each variable once and then reaches it by number: the number stands for the
// very session the name does, and only this session takes it, even a later session made where an
// ended one was, or one of a unit whose same position holds another variable.
TEST_F(ActorExecutionSessionTest, ABoundNumberReachesItsNamedSessionAndNoOtherSessionTakesIt) {
  using namespace plugin::simulation;
  struct Name {
    VariableKind kind;
    const char* name;
    // Looks the session up through the fixture's member at the time of the call, so it must not be
    // called once that member has been released further down.
    std::function<morlin::sim::session::VariableSessionPtr()> named;
  };
  const Name names[] = {
      {INPUT_VARIABLE, "a", [&] { return session->getInConnectorSession("a"); }},
      {INPUT_VARIABLE, "b", [&] { return session->getInConnectorSession("b"); }},
      {OUTPUT_VARIABLE, "out", [&] { return session->getOutConnectorSession("out"); }},
      {STATE_VARIABLE, "count", [&] { return session->getStateVariableSession("count"); }},
      {STATE_VARIABLE, "s", [&] { return session->getStateVariableSession("s"); }},
  };
  // Kept beyond the life of the session that gave them out, to be tried on other sessions below.
  std::vector<VariableHandle> handles;
  // Raised before each use, so the five variables get 11 to 15 and a number that reached the wrong
  // variable would show.
  int written = 10;
  for (const Name& n : names) {
    const VariableHandle handle = session->bindVariable(n.kind, n.name);
    // A negative number is a refusal; there would be nothing to write or read through, so the test
    // ends here.
    ASSERT_GE(handle, 0) << n.name;
    handles.push_back(handle);
    const Variant value = Variant::fromInt(++written);
    EXPECT_TRUE(session->writeBound(handle, value)) << n.name;
    EXPECT_EQ(value, n.named()->read()) << n.name << " reached its own session";
    // Starts as the opposite of the expected answer, so a true can only have come from
    // readBound().
    bool known = false;
    EXPECT_EQ(value, session->readBound(handle, known)) << n.name;
    EXPECT_TRUE(known) << n.name;
  }
  {
    modeltest::LogCapture log;
    EXPECT_LT(session->bindVariable(INPUT_VARIABLE, "out"), 0) << "an output is no input";
    EXPECT_LT(session->bindVariable(STATE_VARIABLE, "x"), 0);
    EXPECT_LT(session->bindVariable(OUTPUT_VARIABLE, nullptr), 0);
    EXPECT_LT(session->bindVariable(static_cast<VariableKind>(3), "a"), 0) << "no configuration variables";
    EXPECT_TRUE(log.messages().empty()) << "binding tells by its answer; the by-name call warns";
  }

  // Another unit's session, with "a" and "b" at the same positions, and a session made where
  // this one was once it ended.
  const ActorExecutionSessionPtr other =
      ActorExecutionSession::create(addUnit("Test Generic", "Add2"), diagramSession.get(), {});
  const Variant before = other->readInput("a");
  // Kept for comparison only; the object behind it ends on the next line and the pointer is not
  // followed again.
  const void* const address = session.get();
  // This empties the smart pointer and so lets go of the session. It is not the session's own
  // reset(), which would keep it alive with the model's values.
  session.reset();
  ActorExecutionSessionPtr again;
  // Holds on to every attempt, so the allocator has to give a different address each time instead
  // of offering the same wrong block again.
  std::vector<ActorExecutionSessionPtr> made;
  for (int i = 0; i < 64 && !again; ++i) {
    made.push_back(ActorExecutionSession::create(unit, diagramSession.get(), {}));
    if (made.back().get() == address) {
      again = made.back();
    }
  }
  for (const ActorExecutionSessionPtr& taker : {other, again}) {
    // Whether the old address comes back within 64 attempts is up to the allocator. If it does
    // not, that half of the check is skipped rather than failed.
    if (!taker) {
      continue;
    }
    for (const VariableHandle handle : handles) {
      // Starts true here, so the false below must have been set by the call.
      bool known = true;
      EXPECT_TRUE(taker->readBound(handle, known).isEmpty());
      EXPECT_FALSE(known) << "another session's number";
      EXPECT_FALSE(taker->writeBound(handle, Variant::fromInt(99)));
    }
  }
  EXPECT_EQ(before, other->readInput("a")) << "nothing was written";
  // The third number is a valid one with 7 added from bit 24 upwards: its lower 24 bits still
  // match a bound variable, so the upper bits must be checked too. The fourth lies five past the
  // number of "s".
  for (const VariableHandle garbage : {VariableHandle(-1), VariableHandle(0),
                                       other->bindVariable(INPUT_VARIABLE, "a") + (VariableHandle(7) << 24),
                                       other->bindVariable(STATE_VARIABLE, "s") + 5}) {
    bool known = true;
    other->readBound(garbage, known);
    EXPECT_FALSE(known) << garbage;
  }
}

// Unlike values, which stay in the run, a property set through the session is changed on the
// unit's own connector, and reading it through the session gives the same answer. A property the
// variable does not have is refused with false.
TEST_F(ActorExecutionSessionTest, PropertiesGoToTheModelVariable) {
  EXPECT_TRUE(session->setInputProperty("a", "debug", Variant::fromBool(true)));
  EXPECT_TRUE(unit->getInConnector("a")->getProperty("debug").toBool());
  EXPECT_TRUE(session->getInputProperty("a", "debug").toBool());
  EXPECT_FALSE(session->setStateVariableProperty("s", "no such property", Variant::fromBool(true)));
}

TEST_F(ActorExecutionSessionTest, HistoryLengthsReachTheNamedSessionsOnly) {
  // Lives to the end of the test, so the final check covers registering as well as deregistering.
  modeltest::LogCapture log;
  session->registerInputBufferSize("a", 5);
  session->registerOutputBufferSize("out", 7);
  session->registerStateVariableBufferSize("count", 3);
  session->registerInputBufferSize("nothing", 9);
  session->registerConfigVariableBufferSize("a", 9);
  // Still 5, although 9 was registered for a configuration variable of the same name: that request
  // does not spill over to the input.
  EXPECT_EQ(5u, session->getInConnectorSession("a")->historyLength());
  EXPECT_EQ(1u, session->getInConnectorSession("b")->historyLength());
  EXPECT_EQ(7u, session->getOutConnectorSession("out")->historyLength());
  EXPECT_EQ(3u, session->getStateVariableSession("count")->historyLength());
  // Each length is withdrawn with the same number it was registered with, after which the history
  // is back at 1, the length "b" had all along.
  session->deregisterInputBufferSize("a", 5);
  session->deregisterOutputBufferSize("out", 7);
  session->deregisterStateVariableBufferSize("count", 3);
  session->deregisterStateVariableBufferSize("nothing", 3);
  session->deregisterConfigVariableBufferSize("a", 9);
  EXPECT_EQ(1u, session->getInConnectorSession("a")->historyLength());
  EXPECT_EQ(1u, session->getOutConnectorSession("out")->historyLength());
  EXPECT_EQ(1u, session->getStateVariableSession("count")->historyLength());
  EXPECT_TRUE(log.messages().empty()) << "unknown names are ignored silently";
}

TEST_F(ActorExecutionSessionTest, ItAnswersForTheUnit) {
  EXPECT_STREQ(unit->getVariantName(), session->getVariantName());
  EXPECT_EQ(unit->isGuiVisible(), session->isGuiVisible());
  EXPECT_EQ(nullptr, session->getDeviceCallback());
  // The answer is an empty string and not a null pointer, so a caller can use it as text without
  // checking.
  EXPECT_STREQ("", session->basePath()) << "a unit type of no description folder";
  const ActorPtr described = unitOf("Test Counting", "C");
  const ActorExecutionSessionPtr other = ActorExecutionSession::create(described, diagramSession.get(), {});
  EXPECT_EQ((*folder / "counting.unit").string(), other->basePath());
}

// isStepExplicitlyRequested() only looks at the request, while isStepRequired() also uses it up:
// the first call gives true and the same call right after gives false. The order of the checks
// therefore matters.
TEST_F(ActorExecutionSessionTest, RequestedStepsFireOnceEach) {
  EXPECT_TRUE(session->isStepExplicitlyRequested()) << "every unit fires in the first step";
  EXPECT_TRUE(session->isStepRequired(mapping()));
  EXPECT_FALSE(session->isStepExplicitlyRequested());
  EXPECT_FALSE(session->isStepRequired(mapping())) << "no input is connected";

  session->setValueChangedAsync();
  EXPECT_TRUE(session->isStepRequired(mapping()));
  EXPECT_FALSE(session->isStepRequired(mapping()));
  session->requestStep();
  EXPECT_TRUE(session->isStepRequired(mapping()));
  session->reset();
  EXPECT_TRUE(session->isStepRequired(mapping())) << "a reset forces the next firing";
  EXPECT_FALSE(session->isStepRequired(mapping()));
  // The forced firing was used up just above, so no request is left that could hide the effect of
  // this write.
  session->writeInput("a", Variant::fromInt(8));
  EXPECT_FALSE(session->isStepRequired(mapping())) << "an unconnected input never fires its unit";
}

// Joins a source to a consumer through a port buffer and follows the consumer's input. Changes are
// told by the stamp of a value and not by its content, so the number 6 is used throughout and
// still counts as new several times.
TEST_F(ActorExecutionSessionTest, AnInputCountsAsChangedUntilItTookTheBuffersNewestValue) {
  const ActorPtr source = addUnit("Test Source", "S");
  const ActorPtr pass = addUnit("Test Pass", "P");
  const morlin::sdf::SDFedgeId edge = connect(source, "out", pass, "in");
  const auto from = source->getOutConnector("out");
  const auto port = morlin::sdf::Port::create(from->getType(), 1);
  // Ties the edge to its port, which is how a consumer asked with mapping() can get from its input
  // to the buffer.
  diagramSession->getPortMappingSession()->addPortMapping(edge, from, port);
  const Variant produced = Variant::fromInt(6);
  const auto buffer = diagramSession->addPortExecutionSession(port, edge, 0, produced);

  const ActorExecutionSessionPtr consumer = ActorExecutionSession::create(pass, diagramSession.get(), {});
  EXPECT_TRUE(consumer->isInputModified(mapping())) << "the model value is not the buffer's";
  // Hands over the buffer's own top value, stamp included; that is what makes the input count as
  // up to date.
  consumer->writeInput("in", buffer->top());
  EXPECT_FALSE(consumer->isInputModified(mapping()));
  EXPECT_TRUE(consumer->isStepRequired(mapping())) << "the first step is requested all the same";
  EXPECT_FALSE(consumer->isStepRequired(mapping()));

  // The buffer goes from 6 to 6, so only the stamp differs from what the consumer took.
  buffer->pop();
  buffer->push(Variant::fromInt(6));
  EXPECT_TRUE(consumer->isInputModified(mapping()))
      << "a new push is a change, by stamp, whatever its content";
  // The first request is already used up, so this firing comes from the changed input alone.
  // Taking the new top value settles it again.
  EXPECT_TRUE(consumer->isStepRequired(mapping()));
  consumer->writeInput("in", buffer->top());
  EXPECT_FALSE(consumer->isStepRequired(mapping()));
  // A freshly made 6 equals the buffer's value in content but carries another stamp, so the input
  // no longer counts as taken from the buffer.
  consumer->writeInput("in", Variant::fromInt(6));
  EXPECT_TRUE(consumer->isInputModified(mapping())) << "something else wrote the input";
}

TEST_F(ActorExecutionSessionTest, PollingHandsOutEveryVariablesHistory) {
  // The recorders listen on the model's variables, not on the session, and are in place before the
  // first poll so that they catch what it hands out.
  simtest::HistoryRecorder a(*unit->getInConnector("a"));
  simtest::HistoryRecorder out(*unit->getOutConnector("out"));
  simtest::HistoryRecorder count(*unit->getStateVariable("count"));
  // Written before the first poll. With a history length of 1, the history handed out for "out"
  // holds just this value and not the one it started with.
  session->writeOutput("out", Variant::fromInt(2));
  session->pollHistory();
  EXPECT_EQ(1u, a.histories().size()) << "the first poll hands out every created value";
  EXPECT_EQ(std::vector<Variant>{session->readOutput("out")},
            simtest::valuesOf(*out.histories().at(0).first));
  EXPECT_EQ(1u, count.histories().size());
  // Nothing was written since the last poll, so there is no further history for "a".
  session->pollHistory();
  EXPECT_EQ(1u, a.histories().size());
}

// The base session can be taken through start, step, stop and cleanup without a plug-in behind it,
// and the output keeps the model's value.
TEST_F(ActorExecutionSessionTest, APlainSessionDoesNothingWhenDriven) {
  session->start();
  session->step();
  session->stop();
  session->cleanup();
  EXPECT_EQ(unit->getOutConnector("out")->read(), session->readOutput("out"));
}

} // namespace
