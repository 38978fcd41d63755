// Concurrency of the model core, meant to run under ThreadSanitizer: notifications of variables
// that observers answer by touching other variables, and program locks taken from two threads.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/Program.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

const int Rounds = 2000;
const int LockRounds = 20000;

/// Answers a notification of one variable by reading the other, as an editor view does.
class CrossReader : public Observer {
public:
  void on_notify(const DataRole& role, const Observable* source, const Variant&) override {
    const VariablePtr other = source == first.get() ? second : first;
    other->read();
    other->getProperty("debug");
    if (role == VALUE_WRITTEN) {
      ++written;
    }
  }
  VariablePtr first;
  VariablePtr second;
  std::atomic<int> written{0};
};

TEST(ModelStress, VariablesNotifyOutsideTheirLocks) {
  modeltest::loadCatalogue("catalogue/values.xml");
  const TypePtr floatType = TypeRegistry::singleton().getType(util::XmlString("float"));
  const VariableTypePtr description = VariableType::create(floatType, "x");
  description->addInitialValue(floatType, "0");

  Observable parent;
  CrossReader reader;
  parent.registerObserver(&reader);
  reader.first = Variable::create(description, floatType, VariableType::READ_WRITE);
  reader.second = Variable::create(description, floatType, VariableType::READ_WRITE);
  parent.addChildObservable(reader.first.get());
  parent.addChildObservable(reader.second.get());

  auto work = [](const VariablePtr& mine) {
    for (int i = 0; i < Rounds; ++i) {
      mine->write(Variant(static_cast<float>(i)));
      mine->setAccessMode(i % 2 ? VariableType::READ_ONLY : VariableType::READ_WRITE);
      mine->setProperty("debug", Variant(i % 3 == 0));
    }
  };
  std::thread one(work, reader.first);
  std::thread two(work, reader.second);
  one.join();
  two.join();

  EXPECT_EQ(2 * Rounds, reader.written.load());
  EXPECT_FLOAT_EQ(Rounds - 1, reader.first->read().toFloat());
  parent.removeChildObservable(reader.first.get());
  parent.removeChildObservable(reader.second.get());
}

TEST(ModelStress, LocksTakenInAddressOrderNeverDeadlock) {
  Program left(nullptr, 1);
  Program right(nullptr, 1);
  Program one(nullptr, 1);
  Program two(nullptr, 1);
  one.addParentProgram(&left);
  one.addParentProgram(&right);
  two.addParentProgram(&right);
  two.addParentProgram(&left);
  Program unit(&one, 1);

  int guarded = 0;
  std::atomic<int> ready{0};
  // Starts the three threads together, so that their locking overlaps from the first round.
  auto start = [&] {
    ++ready;
    while (ready.load() < 3) {
      std::this_thread::yield();
    }
  };
  auto edit = [&](Program& program) {
    start();
    for (int i = 0; i < LockRounds; ++i) {
      program.beginUpdate();
      ++guarded;
      program.endUpdate(i % 2 == 0);
    }
  };
  auto step = [&](Program& program) {
    start();
    for (int i = 0; i < LockRounds; ++i) {
      Program::ScopedLock lock;
      program.getSharedLock(lock, 1);
      ++guarded;
    }
  };
  std::thread a([&] { edit(one); });
  std::thread b([&] { step(two); });
  std::thread c([&] { step(unit); });
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(3 * LockRounds, guarded);
}

} // namespace
