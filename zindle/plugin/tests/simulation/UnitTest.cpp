/*
 * Checks that a Unit passes its data calls through a UnitDelegate to whichever host the delegate
 * holds at that moment. A test calls the unit, the fake host records what arrives, and
 * expectForwarded or the call counts compare the two ends. BindingHost and BoundUnit do the same
 * for variables that are looked up once and then reached by number, including the return to names
 * when no number can be had. Hosts are held by pointer, so each must outlive its use by the
 * delegate.
 */
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "DataOperation.h"
#include "FakeDeviceCallback.h"
#include "FakeUnitCallback.h"
#include "plugin/simulation/DummyUnit.h"
#include "plugin/simulation/PluginException.h"

namespace {

using namespace plugin::simulation;
using namespace plugin_test;
using tyk::core::variant::Variant;

/// A unit that overrides only step().
class StepOnlyUnit : public Unit {
public:
  explicit StepOnlyUnit(UnitDelegate& delegate, UnitBehavior_t behavior = STEP_ON_CHANGE)
      : Unit(delegate, behavior) {}
  void step() override { ++steps; }
  // Hands the unit out as the type that DataOperation::invoke takes.
  DataCallback& data() { return *this; }
  int steps = 0;
};

// The member order matters: the delegate takes the host's address and the unit takes the delegate,
// so each is built after what it refers to and destroyed before it.
class UnitTest : public testing::Test {
protected:
  FakeUnitCallback host;
  UnitDelegate delegate{&host};
  StepOnlyUnit unit{delegate};
};

TEST_F(UnitTest, EachDataOperationReachesTheHostAsGivenAndReturnsItsAnswer) {
  for (const DataOperation& op : dataOperations()) {
    // expectForwarded demands exactly one call, so those of the previous operation must go first.
    host.calls.clear();
    const Variant sent(42);
    const Outcome outcome = op.invoke(unit.data(), sent);
    expectForwarded(op, host.calls, outcome, sent, host.reply, host.setterReply);
  }
}

TEST_F(UnitTest, SwitchingTheDelegateRedirectsTheNextCall) {
  // The host may switch through the unit delegate itself or through a base Delegate reference.
  const std::function<void(UnitDelegate&, UnitCallback*)> switches[] = {
      [](UnitDelegate& d, UnitCallback* c) { d.setSimCallback(c); },
      [](UnitDelegate& d, UnitCallback* c) { static_cast<Delegate&>(d).setSimCallback(c); },
  };
  for (const auto& switchTo : switches) {
    FakeUnitCallback other;
    // Differs from the flag that host would give and from the default in Outcome, both false, so a
    // true answer shows that this host was asked.
    other.setterReply = true;
    switchTo(delegate, &other);
    EXPECT_EQ(unit.getSimCallback(), &other);
    for (const DataOperation& op : dataOperations()) {
      other.calls.clear();
      const Variant sent(7);
      const Outcome outcome = op.invoke(unit.data(), sent);
      expectForwarded(op, other.calls, outcome, sent, other.reply, other.setterReply);
    }
    EXPECT_TRUE(host.calls.empty());
    // `other` dies at the end of this round; without the switch back the delegate would keep a
    // dangling pointer.
    switchTo(delegate, &host);
  }
}

TEST_F(UnitTest, LifecycleDefaultsDoNothing) {
  unit.start();
  unit.stop();
  unit.cleanup();
  EXPECT_EQ(unit.steps, 0);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(UnitTest, VariantNameVisibilityAndDeviceComeFromTheHost) {
  FakeDeviceCallback device;
  // All three values differ from the fake's defaults, so an answer that ignored the host would
  // fail.
  host.variantName = "left arm";
  host.guiVisible = false;
  host.deviceCallback = &device;
  EXPECT_STREQ(unit.getVariantName(), "left arm");
  EXPECT_FALSE(unit.isGuiVisible());
  EXPECT_EQ(unit.getDeviceCallback(), &device);
}

/// A host that binds the variables it holds: a number is its own serial, its epoch and the
/// variable's position. forget() starts a new epoch, as a host whose variables changed does.
class BindingHost : public FakeUnitCallback {
public:
  explicit BindingHost(int serial) : _serial(serial) {}

  VariableHandle bindVariable(VariableKind kind, const char* name) override {
    // Recorded before the lookup, so failed attempts count in count("bindVariable") too.
    record("bindVariable", {std::to_string(kind), text(name)}, Variant());
    const auto found = values.find(key(kind, name));
    if (found == values.end()) {
      return -1;
    }
    // Binding a variable again adds a second entry; its earlier number stays valid until forget().
    _bound.push_back(found->first);
    // The position fills the low 20 bits, the epoch the next 20 and the serial the rest. Serial 2,
    // epoch 1 and the second bound variable give (2 << 40) | (1 << 20) | 1. The casts come before
    // the shifts because an int is too narrow for them. Epoch and position must stay below 1048576
    // or they spill into the next field.
    return (VariableHandle(_serial) << 40) | (VariableHandle(_epoch) << 20) |
           VariableHandle(_bound.size() - 1);
  }
  // `known` tells a refused number from a bound variable whose value is empty; the returned
  // Variant alone could not.
  Variant readBound(VariableHandle handle, bool& known) const override {
    const std::string* bound = find(handle);
    record("readBound", {bound ? *bound : "refused"}, Variant());
    known = bound != nullptr;
    return bound ? values.at(*bound) : Variant();
  }
  bool writeBound(VariableHandle handle, const Variant& value) override {
    const std::string* bound = find(handle);
    record("writeBound", {bound ? *bound : "refused"}, value);
    if (bound) {
      values[*bound] = value;
    }
    return bound != nullptr;
  }
  // Positions start at 0 again, so the epoch must rise as well: otherwise an old number would
  // reach whatever variable is later bound at its position. The values themselves stay.
  void forget() {
    ++_epoch;
    _bound.clear();
  }
  int count(const std::string& operation) const {
    int n = 0;
    for (const Call& call : calls) {
      n += call.operation == operation;
    }
    return n;
  }

  // The kind's number leads the key, so an input and an output of the same name stay apart.
  static std::string key(VariableKind kind, const std::string& name) { return std::to_string(kind) + name; }
  std::map<std::string, Variant> values;

private:
  // Takes the number apart again and gives null if it is negative, from another host, from an
  // older epoch or past the end. The pointer leads into _bound, so it holds only until the next
  // binding or forget().
  const std::string* find(VariableHandle handle) const {
    const std::size_t position = static_cast<std::size_t>(handle & 0xfffff);
    if (handle < 0 || (handle >> 40) != _serial || ((handle >> 20) & 0xfffff) != _epoch ||
        position >= _bound.size()) {
      return nullptr;
    }
    return &_bound[position];
  }

  int _serial;
  int _epoch = 0;
  std::vector<std::string> _bound;
};

/// Copies "in" to "out" through bound variables, as a block does in its step.
class BoundUnit : public Unit {
public:
  explicit BoundUnit(UnitDelegate& delegate) : Unit(delegate, STEP_ON_CHANGE) {}
  // The read is finished before the write starts, which gives the call order the tests below rely
  // on.
  void step() override { write(out, read(in)); }
  Variant get(BoundVariable& variable) { return read(variable); }
  BoundVariable in{INPUT_VARIABLE, "in"};
  BoundVariable out{OUTPUT_VARIABLE, "out"};
};

class BoundVariableTest : public testing::Test {
protected:
  // The inputs differ, 1 in the first host and 2 in the second, so the copied output tells which
  // host a step reached.
  BoundVariableTest() {
    for (BindingHost* h : {&first, &second}) {
      h->values[BindingHost::key(INPUT_VARIABLE, "in")] = Variant::fromInt(h == &first ? 1 : 2);
      h->values[BindingHost::key(OUTPUT_VARIABLE, "out")] = Variant();
    }
  }
  /// The output as an int (0 for none): values compare by their change stamps too.
  int out(const BindingHost& h) const {
    return h.values.at(BindingHost::key(OUTPUT_VARIABLE, "out")).toInt();
  }

  BindingHost first{1};
  BindingHost second{2};
  UnitDelegate delegate{&first};
  BoundUnit unit{delegate};
};

TEST_F(BoundVariableTest, AVariableIsBoundOnceThenReachedByItsNumberOnly) {
  for (int i = 0; i < 3; ++i) {
    unit.step();
  }
  EXPECT_EQ(1, out(first));
  EXPECT_EQ(2, first.count("bindVariable")) << "one binding for each of the two variables";
  EXPECT_EQ(3, first.count("readBound"));
  EXPECT_EQ(3, first.count("writeBound"));
  EXPECT_EQ(0, first.count("readInput") + first.count("writeOutput")) << "nothing went by name";
}

TEST_F(BoundVariableTest, ANewHostOrAForgottenNumberBindsTheVariableAgain) {
  unit.step();
  // The host changes between two calls into the unit: the first host's numbers are no longer
  // the unit's to use, even though the second host could not tell them apart by their shape.
  delegate.setSimCallback(&second);
  unit.step();
  EXPECT_EQ(2, out(second)) << "the new host's own variables";
  EXPECT_EQ(1, first.count("writeBound")) << "nothing more reached the old host";
  EXPECT_EQ(2, second.count("bindVariable"));

  // The host's variables changed: it refuses its old numbers once, and the unit binds again.
  second.forget();
  second.values[BindingHost::key(INPUT_VARIABLE, "in")] = Variant::fromInt(5);
  // Both old numbers are refused, so "in" and "out" are each bound once more: 2 bindings before
  // and 2 now make the 4 expected below.
  unit.step();
  EXPECT_EQ(5, out(second));
  EXPECT_EQ(4, second.count("bindVariable"));

  delegate.setSimCallback(&first);
  unit.step();
  EXPECT_EQ(1, out(first));
}

TEST_F(BoundVariableTest, AHostThatBindsNothingOrLacksTheNameIsReachedByName) {
  FakeUnitCallback plain;
  delegate.setSimCallback(&plain);
  unit.step();
  unit.step();
  // Two steps make one read and one write each. This host does not override bindVariable, so
  // attempts to bind leave no record here.
  ASSERT_EQ(4u, plain.calls.size());
  EXPECT_EQ("readInput", plain.calls[0].operation);
  EXPECT_EQ(std::vector<std::string>{"in"}, plain.calls[0].arguments);
  EXPECT_EQ("writeOutput", plain.calls[1].operation);
  EXPECT_EQ(plain.reply, plain.calls[1].value);

  delegate.setSimCallback(&first);
  // The host holds no value under this key, so bindVariable answers -1 and each get() ends in
  // readStateVariable, which gives the fake's reply.
  BoundVariable missing{STATE_VARIABLE, "count"};
  EXPECT_EQ(first.reply, unit.get(missing));
  EXPECT_EQ(first.reply, unit.get(missing));
  EXPECT_EQ(2, first.count("bindVariable")) << "the host is asked again: its variables may have changed";
  EXPECT_EQ(2, first.count("readStateVariable"));

  UnitDelegate none(nullptr);
  BoundUnit orphan(none);
  EXPECT_THROW(orphan.step(), PluginException);
}

TEST(UnitBehaviorTest, BehaviourIsKeptAndACopySharesTheDelegate) {
  for (const UnitBehavior_t behavior : {STEP_ON_CHANGE, STEP_EVERY_CYCLE}) {
    FakeUnitCallback first;
    FakeUnitCallback second;
    UnitDelegate delegate(&first);
    const StepOnlyUnit unit(delegate, behavior);
    // Made before the switch below: it can follow to the second host only by sharing the delegate,
    // not by keeping the callback of this moment.
    const StepOnlyUnit copy(unit);
    EXPECT_EQ(unit.behavior(), behavior);
    EXPECT_EQ(copy.behavior(), behavior);
    delegate.setSimCallback(&second);
    EXPECT_EQ(copy.getSimCallback(), &second);
  }
}

TEST(DummyUnitTest, StepsEveryCycleAndDoesNothing) {
  FakeUnitCallback host;
  UnitDelegate delegate(&host);
  DummyUnit unit(delegate);
  EXPECT_EQ(unit.behavior(), STEP_EVERY_CYCLE);
  unit.step();
  EXPECT_TRUE(host.calls.empty());
}

TEST(UnitWithoutCallbackTest, DataOperationsThrowInsteadOfDereferencingNull) {
  UnitDelegate delegate(nullptr);
  StepOnlyUnit unit(delegate);
  for (const DataOperation& op : dataOperations()) {
    // Names the operation in a failure, as the loop runs the same check for each of them.
    SCOPED_TRACE(op.name);
    EXPECT_THROW(op.invoke(unit.data(), Variant()), PluginException);
  }
  EXPECT_THROW(unit.getVariantName(), PluginException);
}

} // namespace
