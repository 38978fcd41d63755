// Random diagrams exported with the scheduler's and the delay analysis' answers and checked by an
// independent Python oracle (null space of the topology matrix, greedy token simulation, replay
// of the firings, elementary cycles and reachability); the same for the schedule trees of
// diagram programs, the valid one and the nested one of the loop scheduler, replayed unrolled.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <boost/integer/common_factor_rt.hpp>
#include <unistd.h>

#include <gtest/gtest.h>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/model/SDFDelayAnalysis.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "morlin/sdf/sched/SDFScheduleLoops.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "sched/SchedProgram.h"
#include "sched/SdfGraphBuilder.h"

namespace {

using morlin::sdf::SDFValidScheduler;

/// A random diagram as graph text: mostly rates derived from hidden counts (so most graphs
/// balance), some rates drawn freely, delays from 0 to 3 so that cycles sometimes deadlock; at
/// most eight edges into one unit.
std::string randomGraph(std::mt19937& rng, int& units) {
  units = std::uniform_int_distribution<int>(1, 7)(rng);
  std::string text;
  std::vector<unsigned> hidden;
  std::vector<int> inputs(static_cast<std::size_t>(units), 0);
  for (int i = 0; i < units; ++i) {
    text += std::to_string(i) + " ";
    hidden.push_back(std::uniform_int_distribution<unsigned>(1, 4)(rng));
  }
  const int edges = std::uniform_int_distribution<int>(0, units + 3)(rng);
  for (int i = 0; i < edges; ++i) {
    const int u = std::uniform_int_distribution<int>(0, units - 1)(rng);
    const int v = std::uniform_int_distribution<int>(0, units - 1)(rng);
    unsigned p = 1, c = 1;
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
      p = std::uniform_int_distribution<unsigned>(1, 3)(rng);
      c = std::uniform_int_distribution<unsigned>(1, 3)(rng);
    } else {
      const unsigned k = std::uniform_int_distribution<unsigned>(1, 2)(rng);
      const unsigned g = boost::integer::gcd(hidden[u], hidden[v]);
      p = hidden[v] / g * k;
      c = hidden[u] / g * k;
    }
    const unsigned d = std::uniform_int_distribution<unsigned>(0, 3)(rng) *
                       std::uniform_int_distribution<unsigned>(0, 2)(rng);
    if (inputs[static_cast<std::size_t>(v)]++ < 8) {
      text += std::to_string(u) + ">" + std::to_string(v) + ":" + std::to_string(p) + "/" +
              std::to_string(c) + "/" + std::to_string(d) + " ";
    }
  }
  return text;
}

/// A file for the oracle's input, named after this process so that test runs of several trees
/// at once never write into each other's files.
std::string oracleFile(const std::string& stem) {
  return ::testing::TempDir() + stem + "_" + std::to_string(::getpid()) + ".txt";
}

/// Runs the oracle over the exported graphs; answers its report.
std::string runOracle(const std::string& path, int graphs) {
  const std::string command =
      std::string("/usr/bin/python3 ") + SDF_SCHED_TESTS_DIR + "/sdf_oracle.py " + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(nullptr, pipe);
  std::string report;
  if (!pipe) {
    return report;
  }
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
    report += buffer;
  }
  EXPECT_EQ(0, pclose(pipe)) << report;
  EXPECT_NE(std::string::npos, report.find("checked " + std::to_string(graphs) + " graphs")) << report;
  EXPECT_NE(std::string::npos, report.find(" 0 disagreements")) << report;
  // The generator must reach every outcome, or the comparison proves little.
  for (const char* kind : {" 0 deadlocked", " 0 inconsistent", " 0 scheduled"}) {
    EXPECT_EQ(std::string::npos, report.find(kind)) << report;
  }
  std::cerr << report;
  if (report.find(" 0 disagreements") != std::string::npos) {
    std::remove(path.c_str()); // kept otherwise, for a look at the failing graphs
  }
  return report;
}

TEST(SDFSchedulerOracleTest, RandomGraphsAgreeWithIndependentComputation) {
  const std::string path = oracleFile("sdf_oracle_graphs");
  std::ofstream out(path);
  std::mt19937 rng(20261213);
  for (int n = 0; n < 400; ++n) {
    sdftest::SdfGraphBuilder b;
    int units = 0;
    sdftest::SdfGraphBuilder::parse(b, randomGraph(rng, units));
    std::map<morlin::sdf::SDFvertex, int> number;
    out << "graph " << units << "\n";
    for (int i = 0; i < units; ++i) {
      number[b.unit(std::to_string(i))] = i;
    }
    for (const auto e : boost::make_iterator_range(edges(b.graph))) {
      out << "edge " << number[source(e, b.graph)] << " " << number[target(e, b.graph)] << " "
          << b.graph[e].production << " " << b.graph[e].consumption << " " << b.graph[e].delay << "\n";
    }
    SDFValidScheduler scheduler;
    try {
      SDFValidScheduler::Repetitions reps;
      scheduler.computeRepetitions(b.graph, reps);
      out << "reps";
      for (int i = 0; i < units; ++i) {
        const auto& r = reps[b.graph[b.unit(std::to_string(i))].index];
        EXPECT_EQ(1, r.denominator());
        out << " " << r.numerator();
      }
      out << "\n";
    } catch (const morlin::SDFInconsistentGraph&) {
    }
    try {
      const auto firings = scheduler.firingList(b.graph);
      out << "firings";
      for (const auto& f : firings) {
        out << " " << number[f.vertex] << ":" << f.count;
      }
      out << "\n";
    } catch (const morlin::SDFInconsistentGraph&) {
    }
    const int from = std::uniform_int_distribution<int>(0, units - 1)(rng);
    const int to = std::uniform_int_distribution<int>(0, units - 1)(rng);
    out << "delay " << from << " " << to << " "
        << morlin::sdf::SDFDelayAnalysis::determineDelay(b.graph, b.unit(std::to_string(from)),
                                                         b.unit(std::to_string(to)))
        << "\n";
    std::vector<morlin::sdf::SDFedgeDescriptor> unneeded;
    morlin::sdf::SDFDelayAnalysis::unneededDelay(b.graph, unneeded);
    out << "unneeded";
    for (const auto& e : unneeded) {
      int position = 0;
      for (const auto other : boost::make_iterator_range(edges(b.graph))) {
        if (other == e) {
          out << " " << position;
        }
        ++position;
      }
    }
    out << "\n";
    out << "end\n";
  }
  out.close();
  runOracle(path, 400);
}

/// Appends the firings of node, run once, with its loops unrolled.
void unroll(const morlin::sdf::SDFScheduleNode::Ptr& node,
            std::vector<std::pair<std::string, std::uint32_t>>& out) {
  for (std::uint32_t r = 0; r < node->getRepetitions(); ++r) {
    if (node->getActor()) {
      out.emplace_back(node->getActor()->getName().toStdString(), 1);
    }
    for (auto it = node->getChildrenBegin(); it != node->getChildrenEnd(); ++it) {
      unroll(*it, out);
    }
  }
}

void writeFirings(std::ostream& out, const char* key, const morlin::sdf::SDFScheduleNode::Ptr& root) {
  if (!root) {
    return;
  }
  std::vector<std::pair<std::string, std::uint32_t>> firings;
  unroll(root, firings);
  out << key;
  for (const auto& firing : firings) {
    out << " " << firing.first << ":" << firing.second;
  }
  out << "\n";
}

class SDFScheduleTreeOracleTest : public sdftest::SchedProgramTest {};

TEST_F(SDFScheduleTreeOracleTest, ProgramSchedulesReplayAgainstIndependentComputation) {
  const std::string path = oracleFile("sdf_oracle_trees");
  std::ofstream out(path);
  std::mt19937 rng(20261214);
  const int graphs = 150;
  for (int n = 0; n < graphs; ++n) {
    restart();
    int units = 0;
    const std::string text = randomGraph(rng, units);
    program->beginUpdate();
    build(text);
    program->endUpdate(true); // one rescheduling for the whole diagram
    out << "graph " << units << "\ntrees\n";
    const auto& g = sdfGraph()->getGraph();
    for (const auto e : boost::make_iterator_range(edges(g))) {
      out << "edge " << g[source(e, g)].actor->getName().toStdString() << " "
          << g[target(e, g)].actor->getName().toStdString() << " " << g[e].production << " "
          << g[e].consumption << " " << g[e].delay << "\n";
    }
    try {
      SDFValidScheduler::Repetitions reps;
      SDFValidScheduler().computeRepetitions(g, reps);
      out << "reps";
      for (int i = 0; i < units; ++i) {
        out << " " << reps[g[sdfGraph()->getVertex(unit(std::to_string(i)))].index].numerator();
      }
      out << "\n";
    } catch (const morlin::SDFInconsistentGraph&) {
    }
    writeFirings(out, "firings", program->getSchedule());
    try {
      writeFirings(out, "loops", morlin::sdf::SDFScheduleLoops().schedule(sdfGraph()));
    } catch (const morlin::SDFInconsistentGraph&) {
    }
    out << "end\n";
  }
  out.close();
  runOracle(path, graphs);
}

} // namespace
