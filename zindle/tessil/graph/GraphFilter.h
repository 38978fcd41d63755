#ifndef TESSIL_GRAPH_GRAPHFILTER_H
#define TESSIL_GRAPH_GRAPHFILTER_H

// Filtered views of a graph and the predicates that select their vertices.
#include "tessil/graph/FilterPredicate.h"
#include "tessil/graph/Graph.h"
#include "tessil/graph/VertexLowerBoundPredicate.h"
#include "tessil/graph/VertexPropertyMapPredicate.h"
#include "tessil/graph/VertexSubsetPredicate.h"
#include "tessil/graph/WholeGraphFilterPredicate.h"
#include "tessil/graph/impl/GraphFilter.h"

#endif
