#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePluginFixture.h"
#include "morlin/device/connection/CallbackSwitch.h"

namespace {

using morlin::device::connection::CallbackSwitch;
using morlin::device::model::DeviceInstance;
using plugin::simulation::DeviceCallback;
using tyk::core::variant::Variant;

const std::chrono::seconds bound(10);

/// A device instance as callback target that counts the calls reaching its state variable reads,
/// can hold them until released, and notes calls that arrive after it was switched away from.
class Target : public DeviceInstance {
public:
  explicit Target(morlin::model::Project* project)
      : DeviceInstance(boost::shared_ptr<morlin::device::model::DeviceType>(), project, util::XmlString("T"),
                       nullptr) {}

  Variant readStateVariable(const char*) const override {
    if (!accepting) {
      ++late;
    }
    ++calls;
    std::unique_lock<std::mutex> lock(mutex);
    ++entered;
    changed.notify_all();
    changed.wait(lock, [this] { return !holding; });
    if (onCall) {
      onCall();
    }
    return Variant::fromInt(calls.load());
  }

  void hold() {
    std::lock_guard<std::mutex> lock(mutex);
    holding = true;
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex);
    holding = false;
    changed.notify_all();
  }
  bool waitForEntries(int n) const {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, bound, [this, n] { return entered >= n; });
  }

  mutable std::atomic<int> calls{0};
  mutable std::atomic<int> late{0};
  std::atomic<bool> accepting{true};
  std::function<void()> onCall;

private:
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  mutable int entered = 0;
  bool holding = false;
};

class CallbackSwitchTest : public devicetest::DevicePluginFixture {
protected:
  boost::shared_ptr<Target> target() { return boost::shared_ptr<Target>(new Target(project.get())); }
};

TEST_F(CallbackSwitchTest, CallsReachTheCurrentTargetAndNoneAnswersNeutrally) {
  const auto a = target();
  const auto b = target();
  CallbackSwitch callbackSwitch(a.get());
  EXPECT_EQ(a.get(), callbackSwitch.getTarget());
  callbackSwitch.readStateVariable("x");
  callbackSwitch.setTarget(b.get());
  callbackSwitch.readStateVariable("x");
  callbackSwitch.readStateVariable("x");
  EXPECT_EQ(1, a->calls.load());
  EXPECT_EQ(2, b->calls.load());

  callbackSwitch.setTarget(nullptr);
  EXPECT_TRUE(callbackSwitch.readInput("x").isEmpty());
  EXPECT_FALSE(callbackSwitch.hasInput("x"));
  EXPECT_FALSE(callbackSwitch.connect());
  EXPECT_FALSE(callbackSwitch.setConfigVariableProperty("x", "debug", Variant(true)));
  EXPECT_EQ(-1, callbackSwitch.getActorVariantGlobalUseCount("x"));
  EXPECT_STREQ("", callbackSwitch.basePath());
  EXPECT_EQ(nullptr, callbackSwitch.getParent());
  callbackSwitch.writeInput("x", Variant(1));
  EXPECT_EQ(1, a->calls.load());
  EXPECT_EQ(2, b->calls.load());
}

// The session a run ends must not be destroyed while a plug-in thread is still inside it.
TEST_F(CallbackSwitchTest, ASwitchWaitsForCallsInFlightAndHoldsBackNewOnes) {
  const auto a = target();
  const auto b = target();
  CallbackSwitch callbackSwitch(a.get());
  a->hold();
  std::future<void> inFlight = std::async(std::launch::async, [&] { callbackSwitch.readStateVariable("x"); });
  ASSERT_TRUE(a->waitForEntries(1));

  std::future<void> switching = std::async(std::launch::async, [&] { callbackSwitch.setTarget(b.get()); });
  EXPECT_EQ(std::future_status::timeout, switching.wait_for(std::chrono::milliseconds(100)))
      << "the switch returned while a call was inside the old target";
  // A call made meanwhile waits for the switch and then reaches the new target.
  std::future<void> later = std::async(std::launch::async, [&] { callbackSwitch.readStateVariable("x"); });
  EXPECT_EQ(std::future_status::timeout, later.wait_for(std::chrono::milliseconds(50)));

  a->release();
  ASSERT_EQ(std::future_status::ready, inFlight.wait_for(bound));
  ASSERT_EQ(std::future_status::ready, switching.wait_for(bound));
  ASSERT_EQ(std::future_status::ready, later.wait_for(bound));
  EXPECT_EQ(1, a->calls.load());
  EXPECT_EQ(1, b->calls.load());
}

// A target may end the run it serves from within a callback, as a plug-in that disconnects does.
TEST_F(CallbackSwitchTest, ACallMaySwitchTheTargetItIsInside) {
  const auto a = target();
  const auto b = target();
  CallbackSwitch callbackSwitch(a.get());
  a->onCall = [&] {
    callbackSwitch.setTarget(b.get());
    // Still inside a's call: a nested call on this thread goes on at once, to the new target.
    callbackSwitch.readStateVariable("x");
  };
  std::future<void> call = std::async(std::launch::async, [&] { callbackSwitch.readStateVariable("x"); });
  ASSERT_EQ(std::future_status::ready, call.wait_for(bound)) << "deadlock";
  EXPECT_EQ(1, a->calls.load());
  EXPECT_EQ(1, b->calls.load());
  EXPECT_EQ(b.get(), callbackSwitch.getTarget());
}

TEST_F(CallbackSwitchTest, NoCallReachesATargetOnceTheSwitchAwayFromItReturned) {
  const auto a = target();
  const auto b = target();
  CallbackSwitch callbackSwitch(a.get());
  // Four threads call all the time; they are stopped and joined however the test ends.
  struct Callers {
    explicit Callers(CallbackSwitch& callbackSwitch) {
      for (int i = 0; i < 4; ++i) {
        threads.emplace_back([this, &callbackSwitch] {
          while (running) {
            callbackSwitch.readStateVariable("x");
          }
        });
      }
    }
    ~Callers() {
      running = false;
      for (std::thread& thread : threads) {
        thread.join();
      }
    }
    std::atomic<bool> running{true};
    std::vector<std::thread> threads;
  };
  std::unique_ptr<Callers> callers(new Callers(callbackSwitch));
  const auto total = [&] { return a->calls.load() + b->calls.load(); };
  // Each round waits for calls into the new target, so that switches and calls overlap.
  const auto callsAfter = [&](int seen) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (total() <= seen && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    return total() > seen;
  };
  ASSERT_TRUE(callsAfter(0));
  for (int round = 0; round < 400; ++round) {
    const bool toB = round % 2 == 0;
    Target& from = toB ? *a : *b;
    Target& to = toB ? *b : *a;
    to.accepting = true;
    callbackSwitch.setTarget(&to);
    from.accepting = false;
    ASSERT_TRUE(callsAfter(total()));
  }
  callers.reset();
  EXPECT_EQ(0, a->late.load());
  EXPECT_EQ(0, b->late.load());
}

} // namespace
