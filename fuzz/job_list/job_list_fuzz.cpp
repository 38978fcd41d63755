// Loads job-list messages into a job list under Qt's model tester: the input is split at the first
// 0xff byte into two messages, loaded one after the other, so merges are tried as well.
#include <cstddef>
#include <cstdint>

#include <QAbstractItemModelTester>
#include <QGuiApplication>

#include "FuzzJsonLeaks.h"
#include "FuzzQuiet.h"
#include "tyk/taskra/JobContainer.h"

namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "job_list_fuzz";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  application();
  const QByteArray all(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const int split = all.indexOf(char(0xff));
  tyk::taskra::JobContainer jobs;
  // Fatal: a broken model rule aborts, which the fuzzer reports.
  QAbstractItemModelTester tester(&jobs, QAbstractItemModelTester::FailureReportingMode::Fatal);
  jobs.load(split < 0 ? all : all.left(split));
  if (split >= 0) {
    jobs.load(all.mid(split + 1));
  }
  for (int row = 0; row <= jobs.rowCount(); ++row) {
    for (int role : {0, 1, 13, 257, 262, 263, 300}) {
      jobs.data(jobs.index(row, 0), role);
    }
  }
  tyk::taskra::JobContainer copy(jobs);
  return 0;
}
