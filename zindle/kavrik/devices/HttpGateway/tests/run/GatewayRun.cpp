/*
 * Runs a project in a separate interpreter process against the gateway stub and helps to prepare
 * and judge such runs. The project is written to a temporary folder, the interpreter is started on
 * it, and events are processed until it ends or is killed; the result then goes to endedNormally.
 * A linger step is appended while the project is still being built, and wholeBodies reads the
 * stub's requests afterwards.
 */
#include "GatewayRun.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "ExampleProjects.h"
#include "ShippedUnits.h"

namespace gatewaytest {

InterpreterRun runProject(const morlin::model::ProjectPtr& project, const std::string& device,
                          const GatewayStub& stub) {
  ensureApplication();
  // Returned as it is when the run cannot start: `ended` false and exit code -1 make endedNormally
  // fail.
  InterpreterRun run;
  QTemporaryDir folder;
  if (!folder.isValid()) {
    ADD_FAILURE() << "no temporary folder";
    return run;
  }
  const std::string path = folder.filePath("gateway_run.vtpx").toStdString();
  examples::writeExample(project, path);
  // Becomes HOME below, so the interpreter does not use the home directory of whoever runs the
  // tests.
  QDir(folder.path()).mkdir("home");

  QProcess interpreter;
  interpreter.setProgram(QString(VANTEL_BUILD_TREE) + "/bin/vantel_interpreter");
  interpreter.setArguments({"-f", QString::fromStdString(path), "--set",
                            QString::fromStdString(device) + ":ipAddress=" + stub.address()});
  // Starts from the system's environment because setProcessEnvironment replaces the whole of it.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", folder.filePath("home"));
  interpreter.setProcessEnvironment(environment);
  interpreter.setWorkingDirectory(folder.path());
  const auto started = std::chrono::steady_clock::now();
  interpreter.start();
  if (!interpreter.waitForStarted(10000)) {
    ADD_FAILURE() << "the interpreter did not start";
    return run;
  }
  // The stub is served while the program runs, so events are processed while waiting.
  run.ended = waitFor([&] { return interpreter.state() == QProcess::NotRunning; }, 30000);
  // `ended` stays false after a kill, but the output so far is still collected for the failure
  // text.
  if (!run.ended) {
    interpreter.kill();
    interpreter.waitForFinished(5000);
  }
  run.ran = std::chrono::steady_clock::now() - started;
  run.out = QString::fromUtf8(interpreter.readAllStandardOutput());
  run.errors = QString::fromUtf8(interpreter.readAllStandardError());
  run.exitCode = interpreter.exitCode();
  return run;
}

InterpreterRun runShippedProject(const std::function<morlin::model::ProjectPtr()>& make,
                                 const std::string& device, const GatewayStub& stub) {
  // Comes before make(), which needs the unit types loaded. A problem fails the test without
  // stopping the run.
  for (const std::string& line : blocktest::ShippedUnits::loadProblems()) {
    ADD_FAILURE() << line;
  }
  return runProject(make(), device, stub);
}

::testing::AssertionResult endedNormally(const InterpreterRun& run) {
  if (run.ended && run.exitCode == 0 && run.out.contains("Program terminated.")) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << (run.ended ? "" : "no end within 30 s; ") << "exit code " << run.exitCode
                                       << "\n" << run.out.toStdString() << run.errors.toStdString();
}

void appendLingerStep(examples::ProjectBuilder& b, int cycles) {
  // Each 20 ms cycle adds 1, so with `cycles` 50 the step lasts about a second.
  b.global("ticks", "float", Variant(0.0f));
  const auto linger = b.diagram("Linger");
  const auto add = b.block(linger, "TYK GmbH Basic Addition", "add");
  b.connect(b.reader(linger, "ticks"), "value", add, "s1");
  b.preset(add, "s2", Variant(1.0f));
  b.connect(add, "sum", b.writer(linger, "ticks"), "new_value");
  b.step("Linger", linger, util::XTime(0.02));
  b.transition("ticks >= " + std::to_string(cycles));
}

std::vector<std::string> wholeBodies(const QList<QJsonObject>& requests) {
  std::vector<std::string> bodies;
  for (const QJsonObject& request : requests) {
    const QJsonDocument body = QJsonDocument::fromJson(request.value("body").toString().toUtf8());
    // A body cut short parses to a null document and is left out, so the result can be shorter
    // than `requests`.
    if (!body.isNull()) {
      bodies.push_back(body.toJson(QJsonDocument::Compact).toStdString());
    }
  }
  return bodies;
}

} // namespace gatewaytest
