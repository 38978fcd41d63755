#ifndef KAVRIK_DEVICES_HTTPGATEWAY_TESTS_RUN_GATEWAYRUN_H
#define KAVRIK_DEVICES_HTTPGATEWAY_TESTS_RUN_GATEWAYRUN_H

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

#include "GatewayStub.h"
#include "ProjectBuilder.h"
#include "morlin/model/Project.h"

namespace gatewaytest {

/// The headless interpreter's run of a project against the gateway stub: its output, error output
/// and exit code, and how long it ran.
struct InterpreterRun {
  QString out;
  QString errors;
  int exitCode = -1;
  bool ended = false;
  std::chrono::steady_clock::duration ran{};
};

/// A copyable example of a block page and the request it must make: the page, the example's words,
/// the request's path and its body as compact JSON with its members in name order.
struct PageExample {
  const char* page;
  const char* example;
  const char* path;
  const char* body;
};

/// Writes the project to a temporary folder and runs it in the build tree's interpreter with
/// "<device>:ipAddress" set to the stub's address, processing events (the stub's output) until
/// the interpreter ends or 30 s have passed.
InterpreterRun runProject(const morlin::model::ProjectPtr& project, const std::string& device,
                          const GatewayStub& stub);
/// runProject on the project that `make` builds once the shipped unit types are loaded (a type
/// that fails to load fails the test).
InterpreterRun runShippedProject(const std::function<morlin::model::ProjectPtr()>& make,
                                 const std::string& device, const GatewayStub& stub);
/// Whether the run ended by itself with code 0 after "Program terminated."; else what it printed.
::testing::AssertionResult endedNormally(const InterpreterRun& run);

/// Appends a step that counts its cycles (20 ms each) in the float global "ticks" and ends after
/// `cycles` of them: the step before it ends without cutting short the requests it has just made.
void appendLingerStep(examples::ProjectBuilder& b, int cycles);

/// The compact JSON of each request body that is whole JSON (a request still in flight when the
/// program ended may reach the stub cut short).
std::vector<std::string> wholeBodies(const QList<QJsonObject>& requests);

} // namespace gatewaytest

#endif
