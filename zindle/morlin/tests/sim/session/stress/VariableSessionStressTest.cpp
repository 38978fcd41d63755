// The value channel across threads: a writer at step rate and a poller see every value exactly
// once and in order, a reader on another thread sees whole values in order, and observers of a
// poll may call back into the session from any thread.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../../model/ModelTestSupport.h"
#include "../../HistoryRecorder.h"
#include "../../SimTestSupport.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sim/session/VariableSession.h"

namespace {

using morlin::model::GlobalVariable;
using morlin::model::VariableType;
using morlin::sim::session::VariableSession;
using tyk::core::variant::Variant;

class VariableSessionStressTest : public modeltest::ValuesCatalogueTest {
protected:
  void SetUp() override {
    ValuesCatalogueTest::SetUp();
    variable = GlobalVariable::create(int16, VariableType::READ_WRITE, "g", nullptr);
    session = VariableSession::create(variable.get());
  }

  boost::shared_ptr<GlobalVariable> variable;
  morlin::sim::session::VariableSessionPtr session;
};

TEST_F(VariableSessionStressTest, EveryWriteReachesThePollerOnceAndInOrder) {
  const int writes = 20000;
  session->registerBufferSize(writes + 1);
  simtest::HistoryRecorder recorder(*variable);
  std::vector<Variant> written;
  written.reserve(writes);
  for (int i = 0; i < writes; ++i) {
    written.push_back(Variant::fromInt(i));
  }
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (const Variant& value : written) {
      session->write(value);
      (void)session->read();
    }
    writing = false;
  });
  while (writing) {
    session->pollHistory();
    std::this_thread::yield();
  }
  writer.join();
  session->pollHistory();

  std::vector<Variant> expected{variable->read()};
  expected.insert(expected.end(), written.begin(), written.end());
  EXPECT_EQ(expected, recorder.values());
}

// The execution thread writes while the editor's thread reads the newest value, as a block's
// dialog does.
TEST_F(VariableSessionStressTest, AReaderOnAnotherThreadSeesWholeValuesInOrder) {
  const int writes = 20000;
  // The model value comes first; every written one lies above it.
  int last = variable->read().toInt();
  const int first = last + 1;
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int i = 0; i < writes; ++i) {
      session->write(Variant::fromInt(first + i));
    }
    writing = false;
  });
  bool ordered = true;
  while (writing) {
    const int seen = session->read().toInt();
    ordered = ordered && seen >= last && seen < first + writes;
    last = seen;
  }
  writer.join();
  EXPECT_TRUE(ordered) << "a value read out of order or torn";
  EXPECT_EQ(first + writes - 1, session->read().toInt());
}

// Numbers are copied without the session's lock and strings under it: a reader never gets one
// value's content with another's change stamp, nor a string that its writer let go.
TEST_F(VariableSessionStressTest, AReaderOnAnotherThreadGetsEachValueWithItsOwnStamp) {
  const int writes = 20000;
  std::vector<Variant> written;
  written.reserve(writes);
  std::map<std::uint64_t, int> position;
  for (int i = 0; i < writes; ++i) {
    written.push_back(i % 3 == 2 ? Variant::fromStdString(std::to_string(i)) : Variant::fromInt(i));
    position[written.back().id().value()] = i;
  }
  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (const Variant& value : written) {
      session->write(value);
    }
    writing = false;
  });
  int last = -1;
  int mismatched = 0;
  int unordered = 0;
  while (writing) {
    const Variant seen = session->read();
    const auto found = position.find(seen.id().value());
    if (found == position.end()) {
      // The model's value, before the first write.
      mismatched += last >= 0 ? 1 : 0;
      continue;
    }
    const Variant& expected = written[found->second];
    const bool same = found->second % 3 == 2 ? seen.toString() == expected.toString()
                                             : seen.get<int>() == expected.get<int>() && seen.getIf<int>();
    mismatched += same ? 0 : 1;
    unordered += found->second < last ? 1 : 0;
    last = found->second;
  }
  writer.join();
  EXPECT_EQ(0, mismatched) << "a value read with another value's stamp";
  EXPECT_EQ(0, unordered);
  EXPECT_EQ(written.back(), session->read());
}

// Two threads write at once, as the execution thread and a dialog or another diagram's thread do:
// a write takes the session's mutex the short way when it is free and waits for it otherwise, so
// the writes exclude each other. Each thread writes its own values, numbers and strings.
class VariableSessionStressTestWithTwoWriters : public VariableSessionStressTest {
protected:
  static constexpr int writes = 20000;

  void SetUp() override {
    VariableSessionStressTest::SetUp();
    for (int thread = 0; thread < 2; ++thread) {
      values[thread].reserve(writes);
      for (int i = 0; i < writes; ++i) {
        const int number = thread * writes + i;
        values[thread].push_back(i % 5 == 4 ? Variant::fromStdString(std::to_string(number))
                                            : Variant::fromInt(number));
        origin[values[thread].back().id().value()] = {thread, i};
      }
    }
  }
  /// Runs both writers, with `meanwhile` on this thread until they are done.
  template <typename F> void write(F&& meanwhile) {
    std::atomic<int> running{2};
    const auto writer = [&](int thread) {
      for (const Variant& value : values[thread]) {
        session->write(value);
      }
      --running;
    };
    std::thread first(writer, 0);
    std::thread second(writer, 1);
    while (running > 0) {
      meanwhile();
    }
    first.join();
    second.join();
  }
  /// Whether the value is one of those written, with its own content.
  bool isWhole(const Variant& value) const {
    const auto found = origin.find(value.id().value());
    if (found == origin.end()) {
      return false;
    }
    const Variant& expected = values[found->second.first][found->second.second];
    return expected.getIf<int>() ? value.getIf<int>() && value.get<int>() == expected.get<int>()
                                 : value.toString() == expected.toString();
  }

  std::vector<Variant> values[2];
  /// Per stamp: the writing thread and the value's place in its list.
  std::map<std::uint64_t, std::pair<int, int>> origin;
};

TEST_F(VariableSessionStressTestWithTwoWriters, ThePollerGetsEveryValueOnceAndEachThreadsInOrder) {
  session->registerBufferSize(2 * writes + 1);
  simtest::HistoryRecorder recorder(*variable);
  write([&] {
    session->pollHistory();
    std::this_thread::yield();
  });
  session->pollHistory();

  std::vector<Variant> polled = recorder.values();
  ASSERT_FALSE(polled.empty());
  EXPECT_EQ(variable->read(), polled.front()) << "the model's value comes first";
  polled.erase(polled.begin());
  int next[2] = {0, 0};
  int broken = 0;
  for (const Variant& value : polled) {
    const auto found = origin.find(value.id().value());
    if (found == origin.end() || !isWhole(value) || found->second.second != next[found->second.first]) {
      ++broken;
      continue;
    }
    ++next[found->second.first];
  }
  EXPECT_EQ(0, broken) << "a value lost, doubled, out of its thread's order or mixed with another";
  EXPECT_EQ(writes, next[0]);
  EXPECT_EQ(writes, next[1]);
}

TEST_F(VariableSessionStressTestWithTwoWriters, AReaderNeverGetsAValueMixedFromTwoWrites) {
  int mixed = 0;
  write([&] {
    const Variant seen = session->read();
    // The model's value stands until the first write.
    mixed += seen == variable->read() || isWhole(seen) ? 0 : 1;
  });
  EXPECT_EQ(0, mixed) << "a value read with another value's stamp";
  const Variant last = session->read();
  EXPECT_TRUE(isWhole(last));
  EXPECT_TRUE(last == values[0].back() || last == values[1].back());
}

TEST_F(VariableSessionStressTest, ObserversMayUseTheSessionFromAnotherThread) {
  simtest::HistoryRecorder recorder(*variable);
  Variant seen;
  // Another thread reads and registers while the announcement is under way: it finds the
  // session's mutex free.
  recorder.reaction = [&](const VariableSession::History&) {
    EXPECT_TRUE(simtest::finishes([&] {
      seen = session->read();
      session->registerBufferSize(3);
    }));
  };
  session->pollHistory();
  EXPECT_EQ(variable->read(), seen);
  EXPECT_EQ(3u, session->historyLength());
}

} // namespace
