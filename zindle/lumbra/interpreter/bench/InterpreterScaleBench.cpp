// Run start and shutdown at scale: the built interpreter program runs a project of one chart step
// whose diagram holds a chain of N addition units (each adds its input to 0 and passes it on) and a
// step counter; the chart ends after 10 steps. Rows for N = 1000, 10 000 and 100 000. The project is
// written as XML into a temporary folder and run as a child process from the build tree, the way a
// user runs it. Counters, from the times at which the program's lines appear:
//   parse_s    "Loading project ..." to " success!" (reading and validating the XML)
//   create_s   " success!" to " done." (making the project from the document)
//   start_s    "Starting program..." to the first report of the step counter (session tree, start)
//   exit_s     "Program terminated." to the end of the process (stop, disconnect, release)
//   rss_mb     the program's peak resident memory
//   kb_per_unit  peak resident memory above that of the same project without the chain, per unit
// VANTEL_INTERPRETER names another build of the program to measure (for a before-and-after table).
#include <poll.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>

namespace {

namespace fs = boost::filesystem;
using Clock = std::chrono::steady_clock;

/// A project whose chart runs one step of 10 ms ten times: a diagram with `units` addition units
/// in a chain fed by the global variable "steps", and a counter that raises "steps" by one.
std::string chainProject(int units) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<md:model xmlns:md=\"http://vantel.invalid/schema/model\" "
         "xmlns:var=\"http://vantel.invalid/schema/variable\" "
         "xmlns:dev=\"http://vantel.invalid/schema/device\" "
         "xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
         "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"http://vantel.invalid/schema/model model.xsd\">\n"
         "<md:settings kv:key=\"settings\"><kv:item kv:key=\"generic\" kv:value=\"\">"
         "<kv:item kv:key=\"executionMode\" kv:value=\"simulation\"/></kv:item></md:settings>\n"
         "<md:variables>"
         "<md:variable var:type=\"float\" var:varname=\"steps\"><var:default var:val=\"0\"/></md:variable>"
         "<md:variable var:type=\"float\" var:varname=\"last\"><var:default var:val=\"0\"/></md:variable>"
         "</md:variables>\n"
         "<md:device><md:instance md:deviceType=\"Generic\" md:instanceName=\"Blocks\"/></md:device>\n"
         "<md:utspecs><md:utspec md:id=\"spec_add\"/><md:utspec "
         "md:id=\"spec_write\"/></md:utspecs>\n<md:sdfs><md:sdf md:id=\"sdf_chain\" md:name=\"Chain\" "
         "md:protected=\"0\"><md:units>\n";
  const char* const reader = "TYK GmbH Global Variable Reader Float";
  const char* const writer = "TYK GmbH Global Variable Writer Float";
  xml << "<md:unit md:deviceInstanceName=\"Variables\" md:id=\"u_steps\" md:name=\"steps\" md:type=\""
      << reader << "\" md:variantName=\"steps reader\"/>\n"
      << "<md:unit md:deviceInstanceName=\"Blocks\" md:id=\"u_inc\" md:name=\"inc\" "
         "md:type=\"TYK GmbH Basic Addition\" md:utspec=\"spec_add\" "
         "md:variantName=\"Addition\"><md:inVarExprs>"
         "<md:varExpr md:value=\"1\" md:varname=\"s2\"/></md:inVarExprs></md:unit>\n"
      << "<md:unit md:deviceInstanceName=\"Variables\" md:id=\"u_stepsw\" md:name=\"steps\" md:type=\""
      << writer
      << "\" md:utspec=\"spec_write\" md:variantName=\"steps writer\"><md:inVarExprs>"
         "<md:varExpr md:value=\"true\" md:varname=\"write_enable\"/></md:inVarExprs></md:unit>\n"
      << "<md:unit md:deviceInstanceName=\"Variables\" md:id=\"u_last\" md:name=\"last\" md:type=\"" << writer
      << "\" md:utspec=\"spec_write\" md:variantName=\"last writer\"><md:inVarExprs>"
         "<md:varExpr md:value=\"true\" md:varname=\"write_enable\"/></md:inVarExprs></md:unit>\n";
  for (int i = 0; i < units; ++i) {
    xml << "<md:unit md:deviceInstanceName=\"Blocks\" md:id=\"a" << i << "\" md:name=\"a" << i
        << "\" md:type=\"TYK GmbH Basic Addition\" md:variantName=\"Addition\"/>\n";
  }
  xml << "</md:units><md:edges>\n";
  int edge = 0;
  const auto connect = [&](const std::string& from, const char* out, const std::string& to, const char* in) {
    xml << "<md:edge md:cons=\"1\" md:delay=\"0\" md:id=\"e" << edge++
        << "\" md:prod=\"1\"><md:from md:con=\"" << out << "\" md:unit=\"" << from << "\"/><md:to md:con=\""
        << in << "\" md:unit=\"" << to << "\"/></md:edge>\n";
  };
  connect("u_steps", "value", "u_inc", "s1");
  connect("u_inc", "sum", "u_stepsw", "new_value");
  std::string previous = "u_steps";
  const char* previousOut = "value";
  for (int i = 0; i < units; ++i) {
    const std::string unit = "a" + std::to_string(i);
    connect(previous, previousOut, unit, "s1");
    previous = unit;
    previousOut = "sum";
  }
  connect(previous, previousOut, "u_last", "new_value");
  xml << "</md:edges></md:sdf></md:sdfs>\n"
         "<md:sfcs><md:sfc md:id=\"chart\"><md:sfcSequence>"
         "<md:sfcSimple md:id=\"s_run\" md:name=\"Run\" md:sdfModel=\"sdf_chain\">"
         "<md:timeslice md:nsec=\"10000000\" md:sec=\"0\"/></md:sfcSimple>"
         "<md:sfcTransition md:id=\"t_done\" md:guard=\"steps &gt;= 10\"/>"
         "<md:sfcSimple md:id=\"s_end\" md:name=\"End\"/>"
         "</md:sfcSequence></md:sfc></md:sfcs>\n</md:model>\n";
  return xml.str();
}

/// One run of the program: when each marker line first appeared, the exit code and the peak RSS.
struct ProgramRun {
  std::map<std::string, double> seconds; // marker -> seconds after the start
  double endSeconds = 0;
  int exitCode = -1;
  long maxRssKb = 0;
  std::string out;
};

ProgramRun runProgram(const fs::path& project, const fs::path& home) {
  static const std::vector<std::string> markers = {"Loading project",     " success!",
                                                   " success! done.\n\n", "Starting program...",
                                                   "## steps;;",          "Program terminated.\n"};
  ProgramRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return run;
  }
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("HOME", home.c_str(), 1);
    const char* const other = std::getenv("VANTEL_INTERPRETER");
    const char* const program = other && *other ? other : INTERPRETER_PROGRAM;
    execl(program, program, "-f", project.c_str(), "--global-variable-output-interval", "1",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    run.out.append(buffer, static_cast<std::size_t>(got));
    const double now = std::chrono::duration<double>(Clock::now() - start).count();
    for (const std::string& marker : markers) {
      if (!run.seconds.count(marker) && run.out.find(marker) != std::string::npos) {
        run.seconds[marker] = now;
      }
    }
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  run.endSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.maxRssKb = usage.ru_maxrss;
  return run;
}

double between(const ProgramRun& run, const std::string& from, const std::string& to) {
  const auto a = run.seconds.find(from);
  const auto b = run.seconds.find(to);
  return a == run.seconds.end() || b == run.seconds.end() ? -1.0 : b->second - a->second;
}

void BM_ChainRun(benchmark::State& state) {
  const int units = static_cast<int>(state.range(0));
  const fs::path folder = fs::temp_directory_path() / fs::unique_path("vantel-scale-bench-%%%%-%%%%");
  fs::create_directories(folder / "home");
  const fs::path project = folder / "chain.vtp2";
  const fs::path baseline = folder / "baseline.vtp2";
  std::ofstream(project.string()) << chainProject(units);
  std::ofstream(baseline.string()) << chainProject(0);
  const long baselineKb = runProgram(baseline, folder / "home").maxRssKb;
  ProgramRun run;
  for (auto _ : state) {
    run = runProgram(project, folder / "home");
  }
  boost::system::error_code ignored;
  fs::remove_all(folder, ignored);
  if (run.exitCode != 0 || !run.seconds.count("Program terminated.\n")) {
    state.SkipWithError(("the run failed:\n" + run.out.substr(0, 2000)).c_str());
    return;
  }
  state.counters["parse_s"] = between(run, "Loading project", " success!");
  state.counters["create_s"] = between(run, " success!", " success! done.\n\n");
  state.counters["start_s"] = between(run, "Starting program...", "## steps;;");
  state.counters["exit_s"] = run.endSeconds - run.seconds["Program terminated.\n"];
  state.counters["rss_mb"] = static_cast<double>(run.maxRssKb) / 1024.0;
  state.counters["kb_per_unit"] = static_cast<double>(run.maxRssKb - baselineKb) / units;
}

BENCHMARK(BM_ChainRun)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
