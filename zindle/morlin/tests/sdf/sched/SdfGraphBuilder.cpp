/*
 * Builds scheduler graphs from short texts and turns results back into text. parseGraphText splits
 * the text and reports units and edges through two callbacks, so other targets than this builder
 * can use it too. Units are added on first mention, and their index links repetition counts back
 * to names.
 */
#include "sched/SdfGraphBuilder.h"

#include <sstream>

namespace sdftest {

namespace {
// Shared by all builders and never reset, so no two units in a test run have the same index.
std::uint64_t nextIndex = 1000;
}

morlin::sdf::SDFvertex SdfGraphBuilder::unit(const std::string& name) {
  const auto it = _vertices.find(name);
  if (it != _vertices.end()) {
    return it->second;
  }
  morlin::sdf::SDFvertexBundle bundle;
  bundle.index = nextIndex++;
  const auto v = add_vertex(bundle, graph);
  _vertices[name] = v;
  _names[bundle.index] = name;
  return v;
}

morlin::sdf::SDFedgeDescriptor SdfGraphBuilder::edge(const std::string& from, const std::string& to,
                                                     unsigned production, unsigned consumption,
                                                     unsigned delay) {
  // Two statements fix the order: the source of a new edge is added before its target and gets the
  // lower index.
  const auto u = unit(from);
  const auto v = unit(to);
  morlin::sdf::SDFedgeBundle bundle;
  bundle.production = production;
  bundle.consumption = consumption;
  bundle.delay = delay;
  return add_edge(u, v, bundle, graph).first;
}

void SdfGraphBuilder::parse(SdfGraphBuilder& b, const std::string& text) {
  parseGraphText(
      text, [&b](const std::string& name) { b.unit(name); },
      [&b](const std::string& from, const std::string& to, unsigned p, unsigned c, unsigned d) {
        b.edge(from, to, p, c, d);
      });
}

void parseGraphText(
    const std::string& text, const std::function<void(const std::string&)>& unit,
    const std::function<void(const std::string&, const std::string&, unsigned, unsigned, unsigned)>& edge) {
  std::istringstream in(text);
  std::string item;
  while (in >> item) {
    const auto arrow = item.find('>');
    if (arrow == std::string::npos) {
      unit(item);
      continue;
    }
    // For "A>B:2/3/0" the arrow is at 1 and the colon at 3, so the target is the 3 - 1 - 1 = 1
    // character after the arrow. Without a colon the length becomes huge and substr takes the rest
    // of the item, with rates 1/1 and delay 0.
    const auto colon = item.find(':');
    unsigned p = 1, c = 1, d = 0;
    if (colon != std::string::npos) {
      char slash;
      std::istringstream rates(item.substr(colon + 1));
      rates >> p >> slash >> c >> slash >> d;
    }
    edge(item.substr(0, arrow), item.substr(arrow + 1, colon - arrow - 1), p, c, d);
  }
}

std::string SdfGraphBuilder::name(morlin::sdf::SDFvertex v) const { return name(graph[v].index); }

std::string SdfGraphBuilder::name(std::uint64_t index) const {
  const auto it = _names.find(index);
  return it == _names.end() ? "?" : it->second;
}

std::string SdfGraphBuilder::describe(const morlin::sdf::SDFValidScheduler::FiringList& firings) const {
  std::string out;
  for (const auto& f : firings) {
    out += (out.empty() ? "" : " ") + name(f.vertex) + std::to_string(f.count);
  }
  return out;
}

std::string SdfGraphBuilder::describe(const morlin::sdf::SDFValidScheduler::Repetitions& reps) const {
  // Sorts by unit name, so the text does not depend on the order of the indices.
  std::map<std::string, std::string> byName;
  for (const auto& entry : reps) {
    std::string value = std::to_string(entry.second.numerator());
    // Whole counts print plainly as "A=3", others as a fraction such as "A=3/2".
    if (entry.second.denominator() != 1) {
      value += "/" + std::to_string(entry.second.denominator());
    }
    byName[name(entry.first)] = value;
  }
  std::string out;
  for (const auto& entry : byName) {
    out += (out.empty() ? "" : " ") + entry.first + "=" + entry.second;
  }
  return out;
}

} // namespace sdftest
