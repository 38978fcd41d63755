#ifndef KAVRIK_UNITS_BOUNDPORTS_H
#define KAVRIK_UNITS_BOUNDPORTS_H

#include <cstddef>
#include <vector>

#include "plugin/simulation/BoundVariable.h"

namespace kavrik {
namespace units {

/// A block's numbered ports of one kind, bound once each: one bound variable per name in `names`,
/// in their order. The names must live as long as the bindings (a table of string literals does).
template <std::size_t N>
std::vector<plugin::simulation::BoundVariable> boundPorts(plugin::simulation::VariableKind kind,
                                                          const char* const (&names)[N]) {
  std::vector<plugin::simulation::BoundVariable> ports;
  ports.reserve(N);
  for (const char* name : names) {
    ports.emplace_back(kind, name);
  }
  return ports;
}

} // namespace units
} // namespace kavrik

#endif
