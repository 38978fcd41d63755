/*
 * Puts the clashing edge id into the message, the only place this class keeps it.
 */
#include "morlin/model/SDFEdgeAlreadyRegistered.h"

namespace morlin {

SDFEdgeAlreadyRegistered::SDFEdgeAlreadyRegistered(const std::string& edgeId)
    : util::Exception("The edge id " + edgeId + " is already in use in this graph.") {}

} // namespace morlin
