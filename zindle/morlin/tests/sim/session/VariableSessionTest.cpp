// The value channel of one variable: what each poll hands out, how registered history lengths
// shape it, and how properties travel with it.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../model/ModelTestSupport.h"
#include "HistoryRecorder.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sim/session/VariableSession.h"

namespace {

using morlin::model::GlobalVariable;
using morlin::model::Variable;
using morlin::model::VariableType;
using morlin::sim::session::VariableSession;
using morlin::sim::session::VariableSessionPtr;
using tyk::core::variant::Variant;

// Sets up one global variable outside any project, a session for it and a recorder that listens on
// the variable. Tests write to the session, poll, and compare what the recorder heard; some call
// TearDown and SetUp themselves to start afresh within one test.
class VariableSessionTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    ValuesCatalogueTest::SetUp();
    variable = GlobalVariable::create(int16, VariableType::READ_WRITE, "g", nullptr);
    // Read before the session exists, to have the very value the session starts with for later
    // comparisons.
    created = variable->read();
    session = VariableSession::create(variable.get());
    recorder.reset(new simtest::HistoryRecorder(*variable));
  }
  // Runs against the order of SetUp: the recorder listens on the variable and the session was made
  // from a plain pointer to it, so the variable goes last.
  void TearDown() override {
    recorder.reset();
    session.reset();
    variable.reset();
  }

  /// Polls once and answers the histories the poll announced.
  std::vector<std::vector<Variant>> poll() {
    // Clearing first limits the answer to this poll. The recorder keeps the poll's histories until
    // the next call, so tests can still inspect buffers and properties afterwards. An empty answer
    // means nothing was announced; an empty inner list means a history without values.
    recorder->clear();
    session->pollHistory();
    std::vector<std::vector<Variant>> result;
    for (const auto& history : recorder->histories()) {
      result.push_back(simtest::valuesOf(*history.first));
    }
    return result;
  }
  /// Writes `count` new values and answers them.
  std::vector<Variant> write(int count) {
    std::vector<Variant> written;
    for (int i = 0; i < count; ++i) {
      // Numbering starts at 100 in each call: write(3) gives 100, 101, 102 and a following
      // write(1) gives 100 again. The newest value is therefore not always the largest.
      written.push_back(Variant::fromInt(100 + i));
      session->write(written.back());
    }
    return written;
  }
  // The expected answer of a poll that announced exactly one history with these values.
  static std::vector<std::vector<Variant>> one(const std::vector<Variant>& values) { return {values}; }

  boost::shared_ptr<GlobalVariable> variable;
  Variant created;
  VariableSessionPtr session;
  std::unique_ptr<simtest::HistoryRecorder> recorder;
};

TEST_F(VariableSessionTest, TheFirstPollHandsOutTheCreatedValue) {
  EXPECT_EQ(created, session->read());
  EXPECT_EQ(one({created}), poll());
  EXPECT_EQ(std::vector<std::vector<Variant>>{}, poll()) << "nothing new, nothing announced";
  EXPECT_EQ(created, session->read()) << "a poll leaves the newest value readable";
}

TEST_F(VariableSessionTest, TheNewestValueIsRecognisedByItsStampThroughPollsAndResizes) {
  EXPECT_TRUE(session->isNewest(created));
  const Variant written = Variant::fromInt(3);
  session->write(written);
  struct Step {
    const char* name;
    std::function<void()> action;
  };
  // The rows run in order on the same session and build on each other. The first does nothing, so
  // it checks the state right after the write.
  const Step steps[] = {
      {"written", [] {}},
      {"polled", [&] { session->pollHistory(); }},
      {"registered", [&] { session->registerBufferSize(4); }},
      {"withdrawn", [&] { session->deregisterBufferSize(4); }},
      {"polled again", [&] { session->pollHistory(); }},
  };
  for (const Step& step : steps) {
    step.action();
    EXPECT_TRUE(session->isNewest(written)) << step.name;
    EXPECT_EQ(written, session->read()) << step.name;
    // A newly made 3 has a stamp of its own, so it is not taken for the written value although
    // both contain 3.
    EXPECT_FALSE(session->isNewest(Variant::fromInt(3))) << step.name << ": equal contents are not the value";
    EXPECT_FALSE(session->isNewest(created)) << step.name;
  }
  // The write of 3 went to the session and not to the model variable. Reset takes the model's
  // value back, stamp included, so the written value stops being the newest.
  session->reset();
  EXPECT_FALSE(session->isNewest(written));
  EXPECT_EQ(session->read(), variable->read());
  EXPECT_TRUE(session->isNewest(variable->read()));
}

TEST_F(VariableSessionTest, PollsHandOutWhatWasWrittenUpToTheLongestRegisteredLength) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> lengths;
    int writes;
    int handedOut; // the newest this many of the writes
  };
  // Lengths do not add up; the longest decides. With {2, 5, 0} and seven writes, 100 to 106, the
  // poll hands out 102 to 106. With {4, 4} and six writes it is 102 to 105, four values and not
  // eight.
  const Case cases[] = {
      {"no registration keeps the newest", {}, 3, 1},
      {"length 10 keeps all three, without the carry-over", {10}, 3, 3},
      {"length 2 keeps the newest two", {2}, 3, 2},
      {"length 0 counts as 1", {0}, 3, 1},
      {"the longest of several lengths", {2, 5, 0}, 7, 5},
      {"the same length twice", {4, 4}, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered lengths stay with a session, so each case needs a new one; a leftover 10 would
    // spoil the cases after it.
    TearDown();
    SetUp();
    for (std::uint32_t length : c.lengths) {
      session->registerBufferSize(length);
    }
    // Takes the starting value out of the way. Without this poll the case with length 10 would
    // hand out four values instead of three.
    poll();
    const std::vector<Variant> written = write(c.writes);
    EXPECT_EQ(one(std::vector<Variant>(written.end() - c.handedOut, written.end())), poll());
    EXPECT_EQ(written.back(), session->read());
  }
}

TEST_F(VariableSessionTest, TheCarryOverIsHandedOutOnlyWhenWrittenAgain) {
  poll();
  // Reading after a poll returns the carried-over value with its stamp, so writing it back is a
  // write of the same value and not of an equal one.
  const Variant carried = session->read();
  session->write(carried);
  EXPECT_EQ(std::vector<std::vector<Variant>>{}, poll()) << "length 1: the same stamp again is no news";

  session->registerBufferSize(3);
  session->write(carried);
  EXPECT_EQ(one({carried}), poll()) << "a longer history hands the rewritten value out";
}

TEST_F(VariableSessionTest, TheNewestValueWrittenAtLengthOneStaysWhenALongerLengthIsRegisteredBeforeThePoll) {
  poll();
  const std::vector<Variant> before = write(3);
  EXPECT_EQ(1u, session->historyLength());
  // Of 100, 101 and 102 only 102 is still held at length 1. Registering 3 cannot bring the others
  // back but must not lose 102, so after one more write the poll hands out 102 and 100.
  session->registerBufferSize(3);
  const std::vector<Variant> after = write(1);
  EXPECT_EQ(one({before.back(), after.back()}), poll());
  session->deregisterBufferSize(3);
  const std::vector<Variant> last = write(2);
  EXPECT_EQ(one({last.back()}), poll());
}

TEST_F(VariableSessionTest, WithdrawingLengthsShrinksTheCurrentBuffer) {
  session->registerBufferSize(5);
  session->registerBufferSize(10);
  EXPECT_EQ(10u, session->historyLength());
  poll();
  const std::vector<Variant> written = write(8);
  // Shrinks a buffer that already holds 100 to 107: the limit falls from 10 to 5 at once, before
  // the poll, and 100, 101 and 102 are dropped.
  session->deregisterBufferSize(10);
  EXPECT_EQ(5u, session->historyLength());
  EXPECT_EQ(one(std::vector<Variant>(written.end() - 5, written.end())), poll()) << "the oldest values went";

  session->deregisterBufferSize(7);
  EXPECT_EQ(5u, session->historyLength()) << "a length never registered is ignored";
  session->deregisterBufferSize(5);
  EXPECT_EQ(1u, session->historyLength());
  const std::vector<Variant> more = write(3);
  EXPECT_EQ(one({more.back()}), poll());

  // Registrations of the same length are counted, so each user can withdraw its own without
  // shortening the history for the other.
  session->registerBufferSize(4);
  session->registerBufferSize(4);
  session->deregisterBufferSize(4);
  EXPECT_EQ(4u, session->historyLength()) << "one of two registrations is left";
  session->deregisterBufferSize(4);
  EXPECT_EQ(1u, session->historyLength());
}

TEST_F(VariableSessionTest, NewBuffersKeepTheLengthOfTheOnesTheyReplace) {
  session->registerBufferSize(3);
  for (int round = 0; round < 3; ++round) {
    const std::vector<Variant> written = write(4);
    const auto announced = poll();
    ASSERT_EQ(1u, announced.size());
    // Each round writes 100 to 103 and hands out 101 to 103. The first round has no poll before
    // it, so there the starting value is pushed out as well.
    EXPECT_EQ(std::vector<Variant>(written.end() - 3, written.end()), announced[0]);
    // Checks the capacity and not just the number of values: the buffer made after each poll must
    // take over the limit without a new registration.
    EXPECT_EQ(3u, recorder->histories().front().first->maxSize());
  }
}

TEST_F(VariableSessionTest, PropertiesTravelWithTheNextPoll) {
  // Clears out the starting value, so that the later polls can show the effect of the property
  // alone.
  poll();
  EXPECT_FALSE(session->setProperty("no such property", Variant::fromBool(true)));
  EXPECT_EQ(std::vector<std::vector<Variant>>{}, poll()) << "a refused property adds nothing";

  EXPECT_TRUE(session->setProperty(Variable::debugProperty, Variant::fromBool(true)));
  // The property takes effect immediately on the session and the model variable; listeners hear of
  // it with the next poll.
  EXPECT_TRUE(session->getProperty(Variable::debugProperty).toBool()) << "set on the model variable";
  EXPECT_TRUE(variable->getProperty(Variable::debugProperty).toBool());
  const auto announced = poll();
  ASSERT_EQ(1u, announced.size());
  EXPECT_TRUE(announced[0].empty()) << "a property change alone comes with an empty history";
  const auto properties = recorder->histories().front().second;
  ASSERT_TRUE(properties->containsProperty(Variable::debugProperty.c_str()));
  EXPECT_TRUE(properties->getProperty(Variable::debugProperty.c_str()).toBool());
  EXPECT_EQ(std::vector<std::vector<Variant>>{}, poll()) << "properties go out once";
}

TEST_F(VariableSessionTest, ResetAppendsTheModelValueAndKeepsRegistrations) {
  session->registerBufferSize(4);
  poll();
  const std::vector<Variant> written = write(2);
  const Variant model = Variant::fromInt(42);
  // Written past the session, which goes on with its own values until reset fetches this one.
  variable->write(model);
  session->reset();
  EXPECT_EQ(model, session->read());
  // Reset adds to the values not yet polled instead of discarding them: 100, 101 and 42 fit into
  // the registered length of 4.
  EXPECT_EQ(one({written[0], written[1], model}), poll());
  EXPECT_EQ(4u, session->historyLength());
  EXPECT_EQ(model, variable->read()) << "the session never writes the model variable";
}

TEST_F(VariableSessionTest, HandedOutBuffersNeverChangeAgain) {
  session->registerBufferSize(5);
  poll();
  write(2);
  poll();
  const auto handedOut = recorder->histories().front().first;
  // Copies the contents while the pointer above keeps the buffer itself. The writes, the poll and
  // the shrinking that follow would show in it if the session went on using a buffer it had handed
  // out.
  const std::vector<Variant> before = simtest::valuesOf(*handedOut);
  write(4);
  poll();
  session->deregisterBufferSize(5);
  EXPECT_EQ(before, simtest::valuesOf(*handedOut));
}

TEST_F(VariableSessionTest, HandedOutPropertyBuffersNeverChangeAgain) {
  poll();
  // A poll with values but no property change hands out an empty property buffer.
  write(1);
  poll();
  const auto kept = recorder->histories().front().second;
  // An assertion, because the checks below prove nothing unless the buffer starts out empty.
  ASSERT_TRUE(kept->empty());
  ASSERT_TRUE(session->setProperty(Variable::debugProperty, Variant::fromBool(true)));
  EXPECT_TRUE(kept->empty()) << "a property set after the poll goes into a buffer of its own";
  ASSERT_EQ(1u, poll().size());
  EXPECT_TRUE(recorder->histories().front().second->containsProperty(Variable::debugProperty.c_str()));
  EXPECT_TRUE(kept->empty());
}

// A poll that nobody hears makes no history buffers; what later polls hand out is the same as if
// an observer had heard that poll.
TEST_F(VariableSessionTest, AnUnheardPollLeavesTheSessionAsAHeardPollDoes) {
  struct Case {
    const char* name;
    std::function<void(VariableSession&)> before; // before the first poll
    std::function<void(VariableSession&)> after;  // between the first and the second poll
  };
  const auto writeOne = [](int value) {
    // Captures the number by copy, since the returned function is called long after writeOne has
    // returned.
    return [value](VariableSession& s) { s.write(Variant::fromInt(value)); };
  };
  const auto nothing = [](VariableSession&) {};
  const Case cases[] = {
      {"nothing written since", nothing, nothing},
      {"one value written since", nothing, writeOne(7)},
      {"written before and after", writeOne(5), writeOne(6)},
      {"a longer length registered since", writeOne(5),
       [](VariableSession& s) {
         s.registerBufferSize(3);
         s.write(Variant::fromInt(8));
         s.write(Variant::fromInt(9));
       }},
      {"a property set since", nothing,
       [](VariableSession& s) { s.setProperty(Variable::debugProperty, Variant::fromBool(true)); }},
      {"reset since", nothing, [](VariableSession& s) { s.reset(); }},
  };
  // What the second poll announced: the values of each history (as texts: every run makes values
  // of its own), and whether it carried properties.
  typedef std::pair<std::vector<std::vector<std::string>>, std::vector<bool>> Announced;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Announced> secondPolls;
    // Runs the same case twice, heard first and then unheard, so secondPolls[0] is the reference
    // for secondPolls[1].
    for (const bool heardFirst : {true, false}) {
      TearDown();
      SetUp();
      if (!heardFirst) {
        // SetUp has already attached a recorder; it has to go before the first poll for that poll
        // to have no listener.
        recorder.reset();
      }
      c.before(*session);
      session->pollHistory();
      if (!heardFirst) {
        // Attached again before the second poll, so that this one is heard in both runs and the
        // results can be compared.
        recorder.reset(new simtest::HistoryRecorder(*variable));
      }
      c.after(*session);
      Announced announced;
      for (const std::vector<Variant>& history : poll()) {
        announced.first.emplace_back();
        for (const Variant& value : history) {
          announced.first.back().push_back(value.toString());
        }
      }
      // The recorder still holds the histories of the second poll here, as poll() clears them only
      // at its start.
      for (const auto& history : recorder->histories()) {
        announced.second.push_back(!history.second->empty());
      }
      secondPolls.push_back(announced);
    }
    EXPECT_EQ(secondPolls[0], secondPolls[1]);
  }
}

} // namespace
