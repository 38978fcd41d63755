// The editor project on the large project of the file benchmarks (20 diagrams of 100 units, 30
// devices, 200 global variables): opening and saving it against the model part's own read and write
// in the same run, the error of a 10 MB file without layout part, the upload's packing, a global
// variable's value command against a trivial command, and the undo permission walk over a macro
// of 10,000 commands.
#include <algorithm>
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>

#include "BenchProject.h"
#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ProjectFile.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using benchproject::Environment;
using morlin::model::ProjectFile;

// The model part as the framework writes it, with the editor's layout part appended, so that the
// editor opens it (its subprograms get empty editing models).
QString editorFile(const char* name) {
  Environment& environment = Environment::get();
  const std::string path = environment.file(name).string();
  // The shared scratch file model.vtp2 is written anew on each call, then read back as text so
  // that the layout part can be spliced in.
  ProjectFile::write(environment.project(), environment.file("model.vtp2"));
  QFile model(QString::fromStdString(environment.file("model.vtp2").string()));
  model.open(QIODevice::ReadOnly);
  QByteArray text = model.readAll();
  // The layout goes in just before the closing tag, which makes it the last child of the root
  // element.
  text.replace("</md:model>", "<md:layout><md:sdfs/><md:sfcs/></md:layout></md:model>");
  QFile file(QString::fromStdString(path));
  file.open(QIODevice::WriteOnly);
  file.write(text);
  // Both QFile objects close as the function returns, so the buffered text is on disk before a
  // caller opens the path.
  return QString::fromStdString(path);
}

// Turns the iteration count into seconds per file: kIsRate divides it by the elapsed time and
// kInvert takes the reciprocal. 20 iterations in 5 s give a rate of 4 and a counter of 0.25. The
// benchmarks that call this use UseRealTime, so the time is wall-clock time.
void perFile(benchmark::State& state) {
  state.counters["seconds_per_file"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The reference for BM_EditorOpen: it parses the same text, layout part included, but builds only
// the model project from the root element. Each iteration has its own serializer and id session,
// so nothing parsed earlier is reused through them.
void BM_ModelRead(benchmark::State& state) {
  const QString path = editorFile("open.vtp2");
  for (auto _ : state) {
    util::XmlSerializer serializer;
    XERCES_CPP_NAMESPACE::DOMDocument* document = ProjectFile::loadDocument(serializer, path.toStdString());
    const auto project = morlin::model::Project::create(
        document->getDocumentElement(), morlin::gen::session::SerializationIdSession::create(),
        ProjectFile::defaultTimeSlice());
    benchmark::DoNotOptimize(project.get());
    // A Xerces document has to be released explicitly, or every iteration would leak a whole DOM
    // tree. The project is destroyed only after this line, so it must not hold on to nodes of the
    // document.
    document->release();
  }
  perFile(state);
}
BENCHMARK(BM_ModelRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorOpen(benchmark::State& state) {
  const QString path = editorFile("open.vtp2");
  for (auto _ : state) {
    // Declared inside the loop, so the project's construction and destruction are timed along with
    // the opening.
    canvo::project::Project project;
    if (!project.createExistingProject(QFileInfo(path))) {
      state.SkipWithError("the project does not open");
      break;
    }
    benchmark::DoNotOptimize(&project);
  }
  perFile(state);
}
BENCHMARK(BM_EditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 10 MB file that lacks the layout part: the error has to come within 2 s.
void BM_EditorOpenBroken10MB(benchmark::State& state) {
  Environment& environment = Environment::get();
  ProjectFile::write(environment.project(), environment.file("broken.vtp2"));
  const QString path = QString::fromStdString(environment.file("broken.vtp2").string());
  QFile model(path);
  model.open(QIODevice::ReadOnly);
  QByteArray text = model.readAll();
  // The same path is opened again for writing below, so the reading handle is closed first.
  model.close();
  // Fills up to 10,485,760 bytes: a text of 1,485,760 bytes gets 9,000,000 spaces, and the comment
  // marks add 7 bytes more. A text already over the size gets no padding, since the count is held
  // at 0.
  const int padding = std::max(0, 10 * 1024 * 1024 - text.size());
  // The padding sits in an XML comment of spaces, so the file stays well-formed and the parser
  // still has to read through all of it.
  text.replace("</md:model>", "<!--" + QByteArray(padding, ' ') + "--></md:model>");
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  // Closed explicitly because the loop opens the file while this object is still in scope;
  // buffered text could otherwise be missing from it.
  file.close();
  for (auto _ : state) {
    canvo::project::Project project;
    // The test is reversed here: a successful opening is the error. The time until the refusal is
    // reported as seconds_per_file and is not compared with a limit.
    if (project.createExistingProject(QFileInfo(path))) {
      state.SkipWithError("a file without layout part opened");
      break;
    }
  }
  state.counters["megabytes"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
  perFile(state);
}
BENCHMARK(BM_EditorOpenBroken10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The upload's packing of the large project: gzip, Base64 and the JSON text.
void BM_UploadBody(benchmark::State& state) {
  const QString path = editorFile("upload.vtp2");
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(path))) {
    state.SkipWithError("the project does not open");
    return;
  }
  // Saved once outside the timing, only to report the size of the XML that goes into the packing.
  const QByteArray xml = project.saveToMem();
  for (auto _ : state) {
    int size = 0;
    const QByteArray body = canvo::project::Manager::uploadBody(project, &size);
    benchmark::DoNotOptimize(body.data());
  }
  state.counters["xml_megabytes"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_UploadBody)->Unit(benchmark::kMillisecond)->UseRealTime();

// The project's XML alone, which the upload's packing includes.
void BM_SaveToMem(benchmark::State& state) {
  const QString path = editorFile("mem.vtp2");
  canvo::project::Project project;
  if (!project.createExistingProject(QFileInfo(path))) {
    state.SkipWithError("the project does not open");
    return;
  }
  for (auto _ : state) {
    const QByteArray xml = project.saveToMem();
    benchmark::DoNotOptimize(xml.data());
  }
}
BENCHMARK(BM_SaveToMem)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference for BM_EditorSaveAsGzip: the model part alone, written to a .vtpx file as well.
// Each iteration overwrites the same file.
void BM_ModelWriteGzip(benchmark::State& state) {
  Environment& environment = Environment::get();
  for (auto _ : state) {
    ProjectFile::write(environment.project(), environment.file("model.vtpx"));
  }
  perFile(state);
}
BENCHMARK(BM_ModelWriteGzip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EditorSaveAsGzip(benchmark::State& state) {
  canvo::project::Project project;
  // Opened once before the loop, so only the saving is timed. The target has a different name,
  // which leaves the opened file untouched.
  if (!project.createExistingProject(QFileInfo(editorFile("save.vtp2")))) {
    state.SkipWithError("the project does not open");
    return;
  }
  const QFileInfo target(QString::fromStdString(Environment::get().file("editor.vtpx").string()));
  for (auto _ : state) {
    if (!project.saveAs(target)) {
      state.SkipWithError("the project does not save");
      break;
    }
  }
  perFile(state);
}
BENCHMARK(BM_EditorSaveAsGzip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Does next to nothing in redo and undo, so that BM_TrivialCommand measures the undo stack's own
// cost, the base for BM_SetGlobalVariableValue.
class TrivialCommand : public QUndoCommand {
public:
  void redo() override { ++_count; }
  void undo() override { --_count; }

private:
  int _count = 0;
};

// Push, undo and redo of one command per iteration; the stack is emptied now and then outside the
// timing so that it does not grow without bound.
template <class Make> void pushUndoRedo(benchmark::State& state, QUndoStack& stack, Make make) {
  int pushed = 0;
  for (auto _ : state) {
    // The stack takes ownership of the command, and push already runs its redo. A TrivialCommand's
    // count therefore goes to 1 here, to 0 with the undo and back to 1 with the redo, which leaves
    // the stack at its top for the next push.
    stack.push(make());
    stack.undo();
    stack.redo();
    if (++pushed == 1000) {
      state.PauseTiming();
      // Deletes the commands without undoing them, so their effects stay in place.
      stack.clear();
      pushed = 0;
      state.ResumeTiming();
    }
  }
  // Three operations per iteration: push, undo and redo. 1,000 iterations in 3 ms come out as one
  // microsecond per operation.
  state.counters["operations"] =
      benchmark::Counter(3.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TrivialCommand(benchmark::State& state) {
  QUndoStack stack;
  pushUndoRedo(state, stack, [] { return new TrivialCommand; });
}
BENCHMARK(BM_TrivialCommand);

void BM_SetGlobalVariableValue(benchmark::State& state) {
  // Called for its effect alone, before the project is created; the result is not used.
  Environment::get();
  canvo::project::Project project;
  project.createPlainProject();
  // Pushing runs the command, so the variable exists for the lookup on the next line. The later
  // clearing of the stack drops this command too, but does not undo it, so the variable remains.
  project.undoStack()->push(new canvo::project::actions::AddGlobalVariable("speed", "int16", &project));
  const canvo::project::GlobalVariablePtr speed = project.getGlobalVariable("speed");
  // Has the variable's own width and changes with every command, so no command repeats the value
  // before it. After 32,767 it goes on at -32,768.
  std::int16_t value = 0;
  pushUndoRedo(state, *project.undoStack(), [&] {
    return new canvo::project::actions::SetGlobalVariableValue(speed, tyk::core::variant::Variant(++value));
  });
}
BENCHMARK(BM_SetGlobalVariableValue);

class IdCommand : public QUndoCommand {
public:
  // Passing the parent to QUndoCommand appends the command to the parent's children and makes the
  // parent its owner.
  IdCommand(int id, QUndoCommand* parent) : QUndoCommand(parent), _id(id) {}
  int id() const override { return _id; }

private:
  int _id;
};

std::unique_ptr<QUndoCommand> largeMacro() {
  std::unique_ptr<QUndoCommand> macro(new QUndoCommand);
  for (int i = 0; i < 10000; ++i) {
    // Not a leak, as the macro owns its children and deletes them with itself. The ids run from 21
    // to 40 and repeat: i = 0 gives 21, i = 19 gives 40, i = 20 gives 21 again.
    new IdCommand(21 + i % 20, macro.get());
  }
  return macro;
}

// The bare cost of visiting every child and calling its virtual id(), to set beside
// BM_IsActionPermittedMacro. None of the ids is 6, so the count stays 0 and all 10,000 children
// are visited.
void BM_MacroWalk(benchmark::State& state) {
  const auto macro = largeMacro();
  for (auto _ : state) {
    int found = 0;
    for (int i = 0; i < macro->childCount(); ++i) {
      found += macro->child(i)->id() == 6 ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_MacroWalk)->Unit(benchmark::kMicrosecond);

void BM_IsActionPermittedMacro(benchmark::State& state) {
  const auto macro = largeMacro();
  canvo::project::Project project;
  // Only the mode is set and no program is started. The macro is never pushed either: the loop
  // just asks whether it would be permitted.
  project.setMode(canvo::project::Project::RunMode);
  QString reason;
  for (auto _ : state) {
    benchmark::DoNotOptimize(project.isActionPermitted(macro.get(), &reason));
  }
}
BENCHMARK(BM_IsActionPermittedMacro)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plug-in while QApplication is constructed, so this has to come first;
  // with "offscreen" no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The notes of every save would otherwise fill the output.
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  // Discards all Qt messages, warnings included. Take it out when a benchmark fails and Qt's own
  // messages are needed.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Runs after QApplication has taken its own options out of argc and argv.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
