// Concurrency of variables whose type changes while other threads use them; meant to run under
// ThreadSanitizer as well.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"

namespace {

using namespace morlin::model;
using namespace morlin::observer;
using tyk::core::variant::Variant;

const int Writes = 20000;
const int Creations = 2000;

class VariableStressTest : public modeltest::ValuesCatalogueTest {
protected:
  /// A template over int16 and string, standing for int16.
  TypePtr makeTemplate() const {
    const TypePtr t = TypeTemplate::create("T");
    for (const TypePtr& s : {int16, string}) {
      asTemplate(t)->addSpecialization(s->getId(true));
    }
    asTemplate(t)->setCurrentSpecializationId(int16->getId(true));
    return t;
  }
  static TypeTemplate* asTemplate(const TypePtr& t) { return static_cast<TypeTemplate*>(t.get()); }

  VariableTypePtr describe(const TypePtr& t) const {
    const VariableTypePtr description = VariableType::create(t, "x");
    asTemplate(t)->setCurrentSpecializationId(int16->getId(true));
    description->addInitialValue(t, "0");
    asTemplate(t)->setCurrentSpecializationId(string->getId(true));
    description->addInitialValue(t, "0");
    asTemplate(t)->setCurrentSpecializationId(int16->getId(true));
    return description;
  }

  /// Switches `t` between int16 and string until `done`. Each switch gives way to the other
  /// threads: a race detector that runs one thread at a time (helgrind) would otherwise let the
  /// switches crowd out the work they race with, and the run's length would depend on its
  /// scheduler's whims.
  void flipUntil(const TypePtr& t, const std::atomic<bool>& done) const {
    for (int i = 0; !done.load(); ++i) {
      asTemplate(t)->setCurrentSpecializationId((i % 2 ? int16 : string)->getId(true));
      std::this_thread::yield();
    }
  }
};

TEST_F(VariableStressTest, ATypeChangeNeverUndoesAConcurrentWrite) {
  const TypePtr t = makeTemplate();
  const VariablePtr variable = Variable::create(describe(t), t, VariableType::READ_WRITE);

  std::atomic<bool> done{false};
  std::thread flipper([&] { flipUntil(t, done); });
  // Both kinds keep the number's text, so a conversion of the latest value reads back the same
  // number; only the conversion of an older value, stored after a newer write, reads back less.
  int regressions = 0;
  for (int i = 1; i <= Writes; ++i) {
    variable->write(Variant(std::to_string(i)));
    if (std::stoi(variable->read().toString()) < i) {
      ++regressions;
    }
  }
  done = true;
  flipper.join();
  EXPECT_EQ(0, regressions);
  EXPECT_EQ(std::to_string(Writes), variable->read().toString());
}

/// A subclass with state of its own that type changes touch.
class CountingVariable : public Variable {
public:
  static boost::shared_ptr<CountingVariable> create(const VariableTypePtr& description, const TypePtr& type) {
    return observing(new CountingVariable(description, type));
  }
  void on_notify(const DataRole& role, const Observable* source, const Variant& value) override {
    ++typeChanges;
    Variable::on_notify(role, source, value);
  }
  std::atomic<int> typeChanges{0};

private:
  CountingVariable(const VariableTypePtr& description, const TypePtr& type)
      : Variable(description, type, VariableType::READ_WRITE) {}
};

TEST_F(VariableStressTest, TypeChangesReachOnlyCompletelyBuiltVariables) {
  const TypePtr t = makeTemplate();
  const VariableTypePtr description = describe(t);

  std::atomic<bool> done{false};
  std::thread flipper([&] { flipUntil(t, done); });
  // A variable still being built must not be called: ThreadSanitizer reports the call racing
  // with the constructor, and the subclass's members would be used before they exist. The
  // variables stay until the changes stop; safe teardown is the observer's own promise.
  std::vector<boost::shared_ptr<CountingVariable>> variables;
  for (int i = 0; i < Creations; ++i) {
    variables.push_back(CountingVariable::create(description, t));
  }
  done = true;
  flipper.join();
  // Every variable follows the changes once built: the last one still sees the next change.
  const int before = variables.back()->typeChanges.load();
  asTemplate(t)->setCurrentSpecializationId(string->getId(true));
  asTemplate(t)->setCurrentSpecializationId(int16->getId(true));
  EXPECT_EQ(before + 2, variables.back()->typeChanges.load());
}

} // namespace
