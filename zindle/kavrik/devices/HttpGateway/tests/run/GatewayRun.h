#ifndef KAVRIK_DEVICES_HTTPGATEWAY_TESTS_RUN_GATEWAYRUN_H
#define KAVRIK_DEVICES_HTTPGATEWAY_TESTS_RUN_GATEWAYRUN_H

#include <chrono>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QList>
#include <QString>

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

/// Writes the project to a temporary folder and runs it in the build tree's interpreter with
/// "<device>:ipAddress" set to the stub's address, processing events (the stub's output) until
/// the interpreter ends or 30 s have passed.
InterpreterRun runProject(const morlin::model::ProjectPtr& project, const std::string& device,
                          const GatewayStub& stub);

/// Appends a step that counts its cycles (20 ms each) in the float global "ticks" and ends after
/// `cycles` of them: the step before it ends without cutting short the requests it has just made.
void appendLingerStep(examples::ProjectBuilder& b, int cycles);

/// The compact JSON of each request body that is whole JSON (a request still in flight when the
/// program ended may reach the stub cut short).
std::vector<std::string> wholeBodies(const QList<QJsonObject>& requests);

} // namespace gatewaytest

#endif
