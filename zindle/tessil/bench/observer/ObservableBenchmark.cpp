// Notifying ten observers of one role.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "tessil/observer/Observable.h"
#include "tessil/observer/Observer.h"
#include "tyk/core/variant/Variant.h"

namespace {

using tyk::core::variant::Variant;

enum Role { Changed = 1, Other = 2 };
typedef util::observer::Observable<Role, Variant> Observable;
typedef util::observer::Observer<Role, Variant> Observer;

class Sink : public Observer {
public:
  void on_notify(const Role&, const Observable*, const Variant& value) override {
    // Takes just the address, so the value is not copied and the measurement stays on the
    // notification itself.
    benchmark::DoNotOptimize(&value);
  }
};

// Five observers for the role and five for all roles.
void NotifyTenObservers(benchmark::State& state) {
  Observable observable;
  // The observable is given raw pointers: unique_ptr keeps each sink at its address while the
  // vector grows. Declared after the observable, the sinks are destroyed before it.
  std::vector<std::unique_ptr<Sink>> sinks;
  for (int i = 0; i < 10; ++i) {
    sinks.emplace_back(new Sink);
    if (i % 2 == 0) {
      observable.registerObserver(Changed, sinks.back().get());
    } else {
      observable.registerObserver(sinks.back().get());
    }
  }
  const Variant value = Variant::fromInt(7);
  for (auto _ : state) {
    // Changed matches the five sinks registered for it as well as the five registered without a
    // role.
    observable.notify(Changed, &observable, value);
  }
}
BENCHMARK(NotifyTenObservers);

} // namespace
