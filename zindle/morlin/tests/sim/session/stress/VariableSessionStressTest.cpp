// The value channel across threads: a writer at step rate and a poller see every value exactly
// once and in order, a reader on another thread sees whole values in order, and observers of a
// poll may call back into the session from any thread.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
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
