// One dialog refresh of 50 variables: the host fills a bundle with 10 values and a property
// buffer per variable, flushes it, and the dialog shows each newest value in a value editor
// (painting excluded). The pieces are measured beside it for reference.
#include <QLineEdit>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GuiHostStub.h"
#include "HostStub.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitDialog.h"
#include "plugin/gui/widgets/ValueEdit.h"

namespace {

using namespace plugin::gui;
using tyk::core::variant::Variant;

// With 10 values each, one refresh carries 500 values and 50 property buffers.
constexpr int VARIABLES = 50;
constexpr int VALUES = 10;

std::vector<std::string> variableNames() {
  std::vector<std::string> names;
  for (int i = 0; i < VARIABLES; ++i) {
    names.push_back("in" + std::to_string(i));
  }
  return names;
}

/// What the host does between two refreshes: a fresh history and property buffer per variable.
void fill(UnitHistoryBundle& bundle, const std::vector<std::string>& names, float base) {
  for (const std::string& name : names) {
    // Buffers are made anew for each variable on every call, so their allocation is part of the
    // measured time.
    auto history = VariableHistoryBuffer::create(VALUES);
    for (int v = 0; v < VALUES; ++v) {
      // The newest value goes in last: base 3 gives 3 to 12, and last() then yields 12.
      history->insert(Variant(base + static_cast<float>(v)));
    }
    auto properties = PropertyBuffer::create();
    (*properties)["visible"] = Variant(true);
    bundle.addInputHistory(name.c_str(), history);
    bundle.addInputPropertyHistory(name.c_str(), properties);
  }
}

/// Shows the newest value of every variable in its own value editor.
class ValuesDialog : public UnitDialog {
public:
  // Names and editors are filled in the same order, so one index serves both lists. The editors
  // are created with the dialog as parent, which deletes them; the list only points to them.
  ValuesDialog(UnitDelegate& delegate, const std::vector<std::string>& names)
      : UnitDialog(delegate), _names(names) {
    for (const std::string& name : names) {
      _edits.push_back(new widgets::ValueEdit(Variant(0.0f), "float", true, false, this));
      delegate.registerInput(name.c_str(), VALUES);
    }
  }
  void update(const UnitHistoryBundle& bundle) override {
    for (std::size_t i = 0; i < _names.size(); ++i) {
      // A variable without a history in this bundle is skipped and its editor keeps what it shows.
      if (const VariableHistoryBuffer* history = bundle.getInputHistory(_names[i].c_str())) {
        _edits[i]->update(history->last(), "float", true);
      }
    }
  }
  using UnitDialog::update;

private:
  std::vector<std::string> _names;
  std::vector<widgets::ValueEdit*> _edits;
};

void BM_Refresh(benchmark::State& state) {
  plugin_bench::HostStub sim;
  plugin_bench::GuiHostStub gui;
  UnitDelegate delegate(&sim, &gui);
  const std::vector<std::string> names = variableNames();
  // Must exist before the loop: its constructor registers the inputs, and flush() has a dialog to
  // update.
  ValuesDialog dialog(delegate, names);
  float base = 0;
  for (auto _ : state) {
    fill(delegate.bundle(), names, base);
    delegate.flush();
    // Moves the newest value on each time, 9, then 10, then 11, so no refresh shows the same
    // number as the one before.
    base += 1;
  }
  // The rate divides by the time and the inversion turns it over, leaving microseconds per
  // refresh: 1000 iterations in 0.05 s give 0.001 / 0.05 = 0.02, inverted 50.
  state.counters["refresh_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Refresh)->Unit(benchmark::kMicrosecond);

// The history lives across iterations, so after the first ten insertions the rest go into a buffer
// that has already received its full number of values.
void BM_HistoryInsert(benchmark::State& state) {
  auto history = VariableHistoryBuffer::create(VALUES);
  const Variant value(1.0f);
  for (auto _ : state) {
    history->insert(value);
  }
}
BENCHMARK(BM_HistoryInsert);

void BM_BundleFillReadClear(benchmark::State& state) {
  UnitHistoryBundle bundle;
  const std::vector<std::string> names = variableNames();
  for (auto _ : state) {
    fill(bundle, names, 0);
    for (const std::string& name : names) {
      // The result is used without a null check because fill() has just added each of these names.
      benchmark::DoNotOptimize(bundle.getInputHistory(name.c_str())->last());
    }
    // Part of the measured cycle, and it lets each fill start from an emptied bundle.
    bundle.clear();
  }
}
BENCHMARK(BM_BundleFillReadClear)->Unit(benchmark::kMicrosecond);

void BM_LineEditSetText50(benchmark::State& state) {
  std::vector<QLineEdit*> edits;
  // Owns the line edits as their Qt parent and deletes them at the end; the vector only points to
  // them.
  QWidget parent;
  for (int i = 0; i < VARIABLES; ++i) {
    edits.push_back(new QLineEdit(&parent));
  }
  int n = 0;
  for (auto _ : state) {
    for (QLineEdit* edit : edits) {
      // The counter runs on across edits and iterations, so each text differs from the last one in
      // that edit: the first goes from 0.5 to 25.5.
      edit->setText(QString::number(++n * 0.5, 'g', 7));
    }
  }
}
BENCHMARK(BM_LineEditSetText50)->Unit(benchmark::kMicrosecond);

} // namespace
