/*
 * Supplies the fixed text for an inconsistent graph, without further details.
 */
#include "morlin/model/SDFInconsistentGraph.h"

namespace morlin {

SDFInconsistentGraph::SDFInconsistentGraph() : util::Exception("The graph is inconsistent.") {}

} // namespace morlin
