// Start and end of the embedded interpreter as the programs do it: the module search path stored
// for the script blocks, the interpreter lock released for an execution thread, and the lock taken
// back at the end. One test: an interpreter starts once per process.
#include <Python.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tyk/core/PythonSetup.h"

namespace {

/// The interpreter's own answer, read with the C library rather than the code under test.
std::string modulePathFromPython() {
  FILE* pipe = popen("/usr/bin/python3 -c \"import sys; print(':'.join(p for p in sys.path if p))\"", "r");
  std::string text;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) {
    text += buffer;
  }
  if (pipe) {
    pclose(pipe);
  }
  while (!text.empty() && text.back() == '\n') {
    text.pop_back();
  }
  return text;
}

TEST(PythonSetupTest, StartsWithTheLockReleasedStoresTheModulePathAndEnds) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
  QCoreApplication::setOrganizationName("vantel-tests");
  QCoreApplication::setApplicationName("python-setup");
  ASSERT_FALSE(Py_IsInitialized());

  tyk::core::pythonSetup("\"/a/folder/that/selects/nothing\"");

  ASSERT_TRUE(Py_IsInitialized());
  const QSettings stored;
  const std::string path = stored.value("python-path").toString().toStdString();
  EXPECT_EQ(modulePathFromPython(), path);
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(std::string::npos, path.find("::")) << "empty lines are left out";
  EXPECT_EQ(":", stored.value("python-delimiter").toString().toStdString());
  EXPECT_EQ(0, PyGILState_Check()) << "the main thread released the lock";

  // Another thread takes the lock and runs Python code, as an execution thread does.
  std::packaged_task<long()> work([]() {
    const PyGILState_STATE gil = PyGILState_Ensure();
    PyObject* sum = PyNumber_Add(PyLong_FromLong(40), PyLong_FromLong(2));
    const long result = PyLong_AsLong(sum);
    Py_DECREF(sum);
    PyGILState_Release(gil);
    return result;
  });
  std::future<long> result = work.get_future();
  std::thread(std::move(work)).detach();
  ASSERT_EQ(std::future_status::ready, result.wait_for(std::chrono::seconds(20)));
  EXPECT_EQ(42, result.get());

  tyk::core::pythonDone();
  EXPECT_FALSE(Py_IsInitialized());
  tyk::core::pythonDone();
}

} // namespace
