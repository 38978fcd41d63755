// Random diagrams exported with the scheduler's and the delay analysis' answers and checked by an
// independent Python oracle (null space of the topology matrix, greedy token simulation, replay
// of the firings, elementary cycles and reachability).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <boost/integer/common_factor_rt.hpp>
#include <gtest/gtest.h>

#include "morlin/model/SDFInconsistentGraph.h"
#include "morlin/sdf/model/SDFDelayAnalysis.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"
#include "sched/SdfGraphBuilder.h"

namespace {

using morlin::sdf::SDFValidScheduler;

/// A random diagram: mostly rates derived from hidden counts (so most graphs balance), some
/// rates drawn freely, delays from 0 to 3 so that cycles sometimes deadlock.
void randomGraph(std::mt19937& rng, sdftest::SdfGraphBuilder& b, int& units) {
  units = std::uniform_int_distribution<int>(1, 7)(rng);
  std::vector<unsigned> hidden;
  for (int i = 0; i < units; ++i) {
    b.unit(std::to_string(i));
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
    b.edge(std::to_string(u), std::to_string(v), p, c, d);
  }
}

TEST(SDFSchedulerOracleTest, RandomGraphsAgreeWithIndependentComputation) {
  const std::string path = ::testing::TempDir() + "sdf_oracle_graphs.txt";
  std::ofstream out(path);
  std::mt19937 rng(20261213);
  for (int n = 0; n < 400; ++n) {
    sdftest::SdfGraphBuilder b;
    int units = 0;
    randomGraph(rng, b, units);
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
  const std::string command =
      std::string("/usr/bin/python3 ") + SDF_SCHED_TESTS_DIR + "/sdf_oracle.py " + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string report;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
    report += buffer;
  }
  const int status = pclose(pipe);
  EXPECT_EQ(0, status) << report;
  EXPECT_NE(std::string::npos, report.find("checked 400 graphs")) << report;
  EXPECT_NE(std::string::npos, report.find(" 0 disagreements")) << report;
  // The generator must reach every outcome, or the comparison proves little.
  for (const char* kind : {" 0 deadlocked", " 0 inconsistent", " 0 scheduled"}) {
    EXPECT_EQ(std::string::npos, report.find(kind)) << report;
  }
  std::cerr << report;
  std::remove(path.c_str());
}

} // namespace
