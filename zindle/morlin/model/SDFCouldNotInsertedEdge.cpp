/*
 * Supplies the fixed text for an edge that could not be inserted.
 */
#include "morlin/model/SDFCouldNotInsertedEdge.h"

namespace morlin {

SDFCouldNotInsertedEdge::SDFCouldNotInsertedEdge()
    : util::Exception("Failed to insert edge into SDF graph.") {}

} // namespace morlin
