/*
 * Passes the input to a Python script through a temporary file and collects its merged output and
 * exit code; -1 stands for a script that could not be started or did not exit normally.
 */
#include "PythonCheck.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

PythonCheckResult runPythonCheck(const std::string& script, const std::string& input) {
  char inputPath[] = "/tmp/tyk_core_python_check_XXXXXX";
  const int fd = mkstemp(inputPath);
  if (fd < 0) {
    return {-1, "cannot create the input file"};
  }
  close(fd);
  {
    // The inner scope closes and flushes the stream before the command reads the file.
    std::ofstream out(inputPath, std::ios::binary);
    out << input;
  }
  const std::string command = std::string(TYK_CORE_TEST_PYTHON) + " " + TYK_CORE_TEST_SCRIPTS + "/" + script +
                              " < " + inputPath + " 2>&1";
  PythonCheckResult result{-1, std::string()};
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
      result.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::remove(inputPath);
  return result;
}
