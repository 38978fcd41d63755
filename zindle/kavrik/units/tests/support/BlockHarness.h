#ifndef KAVRIK_UNITS_TESTS_BLOCKHARNESS_H
#define KAVRIK_UNITS_TESTS_BLOCKHARNESS_H

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NamedValueCallback.h"
#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitDelegate.h"

namespace blocktest {

/// One block on a fake host, stepped by hand as the engine would fire it.
///
///   BlockHarness block = BlockHarness::of<Addition>();
///   block.set({{"s1", Variant(1.5f)}, {"s2", Variant(2.0f)}}).step();
///   EXPECT_EQ(block.output<float>("sum"), 3.5f);
class BlockHarness {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef std::function<plugin::simulation::Unit*(plugin::simulation::UnitDelegate&)> Create;

  /// The block made by `create` (which may return null: the harness then holds no block).
  explicit BlockHarness(const Create& create);
  template <class Block> static BlockHarness of() {
    return BlockHarness([](plugin::simulation::UnitDelegate& delegate) { return new Block(delegate); });
  }

  BlockHarness(BlockHarness&&) = default;
  BlockHarness& operator=(BlockHarness&&) = default;

  /// Null when the creation gave none.
  plugin::simulation::Unit* unit() const { return _unit.get(); }
  NamedValueCallback& host() { return *_host; }
  const NamedValueCallback& host() const { return *_host; }

  /// Sets the value an input answers from now on; an empty value stands for an unset input.
  BlockHarness& set(const std::string& input, const Variant& value);
  BlockHarness& set(std::initializer_list<std::pair<std::string, Variant>> values);
  /// Drops every input value.
  BlockHarness& clearInputs();

  // Each forgets the calls recorded before it, so that the host's calls are those of this one.
  void start();
  void step();
  void stop();

  /// The value last written to an output (empty when none was written).
  Variant output(const std::string& name) const;
  /// The value last written, read as exactly T; `ok` tells whether it was a T.
  template <class T> T output(const std::string& name, bool* ok = nullptr) const {
    return output(name).get<T>(ok);
  }
  Variant state(const std::string& name) const;
  template <class T> T state(const std::string& name, bool* ok = nullptr) const {
    return state(name).get<T>(ok);
  }
  /// The outputs written by the last call, in the order of writing (repeats kept).
  std::vector<std::string> written() const;

private:
  struct Remove {
    void operator()(plugin::simulation::Unit* unit) const;
  };

  void forget();

  std::unique_ptr<NamedValueCallback> _host;
  std::unique_ptr<plugin::simulation::UnitDelegate> _delegate;
  std::unique_ptr<plugin::simulation::Unit, Remove> _unit;
};

} // namespace blocktest

#endif
