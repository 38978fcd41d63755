#ifndef MORLIN_SIM_RUNFAILURE_H
#define MORLIN_SIM_RUNFAILURE_H

#include "tessil/Exception.h"
#include "tyk/core/Message.h"

namespace morlin {
namespace sim {

/// The messages a run ends with when something throws, made in one place for the run and for the
/// devices it stops: each carries what was thrown as a message of its own (its reason).
namespace failure {

inline tyk::core::Message unknownException() {
  return TYK_MESSAGE("morlin::sim::Simulation", "unknown exception");
}

/// Anything thrown that is no plug-in's error.
inline tyk::core::Message generic(const tyk::core::Message& reason) {
  return TYK_MESSAGE("morlin::sim::Simulation", "Simulation failed with the following generic error: %1")
      .arg(reason);
}

/// A plug-in's error while the run stops.
inline tyk::core::Message stopping(const std::exception& e) {
  return TYK_MESSAGE("morlin::sim::Simulation", "Simulation failed with the following message: %1")
      .arg(util::Exception::reasonOf(e));
}

} // namespace failure

} // namespace sim
} // namespace morlin

#endif
