#ifndef MORLIN_TESTS_SDF_SCHED_SDFGRAPHBUILDER_H
#define MORLIN_TESTS_SDF_SCHED_SDFGRAPHBUILDER_H

#include <functional>
#include <map>
#include <string>

#include "morlin/sdf/model/SDFAdjacencyList.h"
#include "morlin/sdf/sched/SDFValidScheduler.h"

namespace sdftest {

/// Reads a graph text like "A>B:2/3/0 B>A:1/1/1 C": edges as from>to:p/c/d (rates and delay
/// optional, 1/1/0 by default) and lone names as units, in order of appearance.
void parseGraphText(
    const std::string& text, const std::function<void(const std::string&)>& unit,
    const std::function<void(const std::string&, const std::string&, unsigned, unsigned, unsigned)>& edge);

/// Builds a diagram's adjacency structure from unit letters and rates, without units behind
/// the vertices, and names vertices back in results.
class SdfGraphBuilder {
public:
  /// A vertex named name; added once, in first-mention order.
  morlin::sdf::SDFvertex unit(const std::string& name);

  /// An edge from -> to with the given rates and delay, added after all earlier edges.
  morlin::sdf::SDFedgeDescriptor edge(const std::string& from, const std::string& to, unsigned production = 1,
                                      unsigned consumption = 1, unsigned delay = 0);

  /// Builds a graph from a text like "A>B:2/3/0 B>A:1/1/1 C": edges as from>to:p/c/d (rates
  /// and delay optional), lone names as units.
  static void parse(SdfGraphBuilder& b, const std::string& text);

  std::string name(morlin::sdf::SDFvertex v) const;
  std::string name(std::uint64_t index) const;

  /// "A3 B2" for the firings A x3, B x2.
  std::string describe(const morlin::sdf::SDFValidScheduler::FiringList& firings) const;
  /// "A=3 B=2" in name order, whole counts only.
  std::string describe(const morlin::sdf::SDFValidScheduler::Repetitions& reps) const;

  morlin::sdf::SDFAdjacencyList graph;

private:
  std::map<std::string, morlin::sdf::SDFvertex> _vertices;
  std::map<std::uint64_t, std::string> _names;
};

} // namespace sdftest

#endif
