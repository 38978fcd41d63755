#ifndef MORLIN_SDF_MODEL_SDFDELAYANALYSIS_H
#define MORLIN_SDF_MODEL_SDFDELAYANALYSIS_H

#include <vector>

#include "morlin/sdf/model/SDFAdjacencyList.h"

namespace morlin {
namespace sdf {

/// What a diagram graph answers about delays: whether an edge between two units needs one
/// because they lie on a common cycle that carries none, and which delays lie on no cycle.
class SDFDelayAnalysis {
public:
  /// 1 for a self-loop, and when some elementary cycle through both vertices carries no delay
  /// (between two neighbours of the cycle the smallest delay of their parallel edges counts);
  /// 0 otherwise. Only edges without delay are searched and the search stops at the first such
  /// cycle, so a dense graph does not make it enumerate every cycle.
  static unsigned determineDelay(const SDFAdjacencyList& g, SDFvertex from, SDFvertex to);

  /// Appends, in edge order, every edge with a delay whose source cannot be reached from its
  /// target (the edge lies on no cycle, so its delay is not needed).
  static void unneededDelay(const SDFAdjacencyList& g, std::vector<SDFedgeDescriptor>& edges);
};

} // namespace sdf
} // namespace morlin

#endif
