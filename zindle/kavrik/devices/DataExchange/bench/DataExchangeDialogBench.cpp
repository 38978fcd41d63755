// The data exchange dialogs in the editor host: one channel pair added with its undo step, "Add
// all channels" for 200 offered channels, a channel table of 1,000 channels received and offered
// as a menu, and a dialog built and translated (client, server, UDP). Each shows its limit as
// "limit_ms" beside its time; the plain Qt references (a table and a menu of 1,000 entries, the
// client dialog's controls bare) run beside them with the prototype's figure as "prototype_ms".
#include <memory>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QUndoStack>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace {

using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

/// A project with one device of the type and its dialog as the editor makes it.
struct Editor {
  // The undo stack is cleared at the end, so that adding the device does not count in the
  // benchmarks' checks of the number of steps.
  explicit Editor(const char* typeId) {
    project.reset(new canvo::project::Project);
    project->createPlainProject();
    const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString(typeId));
    device = project->addDevice(type->getId());
    project->undoStack()->clear();
  }
  // The device is let go before the project it was added to.
  ~Editor() {
    device.reset();
    project.reset();
  }
  // Null if the device's widget is missing or is no DialogWrapper, since qobject_cast gives null
  // for both.
  plugin::gui::DeviceWidget* dialog() {
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    return wrapper ? wrapper->deviceDialog() : nullptr;
  }
  // Hands the dialog a channel table under role 1001, the one its message handler takes as a
  // table. offer(200, "c") makes c0000 to c0199, with I32 for even numbers and FLOAT32 for odd
  // ones.
  void offer(int channels, const char* prefix) {
    dx::configuration::Configuration table;
    for (int i = 0; i < channels; ++i) {
      table.addItem(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0')),
                    i % 2 ? dx::FLOAT32 : dx::I32);
    }
    dialog()->on_messageReceived(static_cast<plugin::plugin::DataRole>(1001), Variant(table));
  }
  // Asks with the device item flag set. The client dialog then lists the "Add channel" menu first
  // and "Add all channels" second, which is what at(0) and at(1) below rely on.
  QList<QAction*> deviceActions() { return device->libraryActions(QString(), QStringLiteral("dev"), true); }

  std::unique_ptr<canvo::project::Project> project;
  canvo::project::DevicePtr device;
};

void BM_ChannelPairWithItsUndoStep(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(1, "c");
  // Fetched once and kept. Another call of deviceActions() would clear and refill the menu and so
  // delete this entry.
  QAction* const entry = editor.deviceActions().at(0)->menu()->actions().at(0);
  for (auto _ : state) {
    entry->trigger();
    state.PauseTiming();
    // Checked before undoing, as a pair split over two steps would still be timed but would not be
    // what the benchmark claims.
    if (editor.project->undoStack()->count() != 1) {
      state.SkipWithError("the pair was not one undo step");
      break;
    }
    // Undoing takes the pair out again, so each iteration adds to the same project. The undone
    // step still counts on the stack until clear() drops it.
    editor.project->undoStack()->undo();
    editor.project->undoStack()->clear();
    state.ResumeTiming();
  }
  state.counters["pairs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Only shown beside the time; a slower run does not fail.
  state.counters["limit_ms"] = 5;
}
BENCHMARK(BM_ChannelPairWithItsUndoStep)->Unit(benchmark::kMillisecond);

void BM_AddAllChannels200(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(200, "c");
  for (auto _ : state) {
    // The call of deviceActions() is inside the timing, so the figure includes refilling the menu
    // with its 200 entries.
    editor.deviceActions().at(1)->trigger();
    state.PauseTiming();
    if (editor.project->undoStack()->count() != 200) {
      state.SkipWithError("not 200 undo steps");
      break;
    }
    // All 200 steps are undone, because "Add all channels" skips channels already present and
    // would have nothing to do the next time.
    while (editor.project->undoStack()->canUndo()) {
      editor.project->undoStack()->undo();
    }
    editor.project->undoStack()->clear();
    state.ResumeTiming();
  }
  state.counters["channels"] = 200;
  state.counters["limit_ms"] = 300;
}
BENCHMARK(BM_AddAllChannels200)->Unit(benchmark::kMillisecond);

void BM_ChannelTable1000(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  // Asks for the dialog once, so that building it does not fall into the first timed iteration.
  editor.dialog();
  dx::configuration::Configuration table;
  for (int i = 0; i < 1000; ++i) {
    table.addItem(QStringLiteral("channel%1").arg(i, 4, 10, QLatin1Char('0')), dx::FLOAT32);
  }
  // Table and message are made outside the loop; only the dialog's handling of the message is
  // timed.
  const Variant message(table);
  for (auto _ : state) {
    editor.dialog()->on_messageReceived(static_cast<plugin::plugin::DataRole>(1001), message);
  }
  state.counters["channels"] = 1000;
  state.counters["limit_ms"] = 10;
}
BENCHMARK(BM_ChannelTable1000)->Unit(benchmark::kMillisecond);

void BM_ChannelMenu1000(benchmark::State& state) {
  Editor editor("TYK GmbH Data Exchange Client");
  editor.offer(1000, "channel");
  for (auto _ : state) {
    // The table is offered once, but the dialog clears and refills its menu in each call, so every
    // iteration makes all 1,000 entries.
    benchmark::DoNotOptimize(editor.deviceActions());
  }
  state.counters["entries"] = 1000;
  state.counters["limit_ms"] = 10;
}
BENCHMARK(BM_ChannelMenu1000)->Unit(benchmark::kMillisecond);

void BM_DialogBuiltAndTranslated(benchmark::State& state, const char* typeId) {
  Editor editor(typeId);
  for (auto _ : state) {
    QWidget* const window = editor.device->widget("dialog", true);
    state.PauseTiming();
    if (!window) {
      state.SkipWithError("no dialog");
      break;
    }
    // Deleted while the timing is paused, so that only building the dialog counts.
    delete window;
    state.ResumeTiming();
  }
  state.counters["limit_ms"] = 20;
}
// The second argument becomes part of the benchmark's name, the third is passed on as typeId.
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Client, "TYK GmbH Data Exchange Client")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Server, "TYK GmbH Data Exchange Server")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogBuiltAndTranslated, Udp, "TYK GmbH Data Exchange UDP")->Unit(benchmark::kMillisecond);

// The references: the same amount of plain Qt work, as the prototype measured it.

void BM_ReferencePlainTable1000(benchmark::State& state) {
  // One table serves all iterations, so creating the widget is not measured.
  QTableWidget table(0, 2);
  for (auto _ : state) {
    // Dropping to 0 rows deletes the items of the previous iteration, so each one fills an empty
    // table.
    table.setRowCount(0);
    table.setRowCount(1000);
    for (int i = 0; i < 1000; ++i) {
      auto* const name = new QTableWidgetItem(QStringLiteral("channel%1").arg(i, 4, 10, QLatin1Char('0')));
      name->setFlags(name->flags() & ~Qt::ItemIsEditable);
      auto* const type = new QTableWidgetItem(QStringLiteral("float"));
      type->setFlags(type->flags() & ~Qt::ItemIsEditable);
      // The table takes ownership of both items.
      table.setItem(i, 0, name);
      table.setItem(i, 1, type);
    }
  }
  state.counters["prototype_ms"] = 0.6;
}
BENCHMARK(BM_ReferencePlainTable1000)->Unit(benchmark::kMillisecond);

void BM_ReferencePlainMenu1000(benchmark::State& state) {
  for (auto _ : state) {
    // Made and destroyed in each iteration, so the figure includes deleting the 1,000 actions.
    QMenu menu;
    for (int i = 0; i < 1000; ++i) {
      menu.addAction(QStringLiteral("channel%1").arg(i, 4, 10, QLatin1Char('0')));
    }
    benchmark::DoNotOptimize(menu.actions().size());
  }
  state.counters["prototype_ms"] = 1.6;
}
BENCHMARK(BM_ReferencePlainMenu1000)->Unit(benchmark::kMillisecond);

/// The client dialog's controls without the dialog: address, buttons, check box, spin box, the
/// channel table and the log.
void BM_ReferenceBareControls(benchmark::State& state) {
  for (auto _ : state) {
    QWidget window;
    auto* const layout = new QVBoxLayout(&window);
    auto* const row = new QHBoxLayout;
    row->addWidget(new QLineEdit(QStringLiteral("127.0.0.1:9080")));
    row->addWidget(new QPushButton(QStringLiteral("Connect")));
    // Adding the row to the window's layout gives its widgets the window as parent. The window
    // then deletes all the controls at the end of the iteration, within the timing.
    layout->addLayout(row);
    layout->addWidget(new QCheckBox(QStringLiteral("Auto reconnect")));
    auto* const interval = new QSpinBox;
    interval->setRange(0, 10000);
    interval->setSingleStep(20);
    layout->addWidget(interval);
    auto* const table = new QTableWidget(0, 2);
    table->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("type")});
    layout->addWidget(table);
    layout->addWidget(new QTextEdit);
    benchmark::DoNotOptimize(&window);
  }
  // A constant shown beside the result for comparison, not something measured here.
  state.counters["prototype_ms"] = 1.4;
}
BENCHMARK(BM_ReferenceBareControls)->Unit(benchmark::kMillisecond);

} // namespace
