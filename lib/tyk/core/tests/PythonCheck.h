#ifndef TYK_CORE_TESTS_LIBRARY_PYTHONCHECK_H
#define TYK_CORE_TESTS_LIBRARY_PYTHONCHECK_H

#include <string>

/// What a reference script said about the lines it was given.
struct PythonCheckResult {
  int exitCode;
  std::string output;
};

/// Runs a script of this folder with the system Python, feeding it the given
/// input on stdin; its stdout and stderr come back in output.
PythonCheckResult runPythonCheck(const std::string& script, const std::string& input);

#endif
