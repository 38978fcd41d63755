#ifndef MORLIN_SDF_MODEL_SDFADJACENCYLIST_H
#define MORLIN_SDF_MODEL_SDFADJACENCYLIST_H

#include <boost/graph/adjacency_list.hpp>

#include "morlin/sdf/model/SDFedgeBundle.h"
#include "morlin/sdf/model/SDFvertexBundle.h"
#include "tessil/graph/GraphFilter.h"

namespace morlin {
namespace sdf {

/// The adjacency structure of a diagram: in- and out-edges known, vertices and edges in linked
/// lists so that handles stay valid across edits and every traversal sees insertion order.
typedef boost::adjacency_list<boost::listS, boost::listS, boost::bidirectionalS, SDFvertexBundle,
                              SDFedgeBundle>
    SDFAdjacencyList;
typedef boost::graph_traits<SDFAdjacencyList>::vertex_descriptor SDFvertex;
typedef boost::graph_traits<SDFAdjacencyList>::edge_descriptor SDFedgeDescriptor;

/// A filtered view of a diagram's structure, as schedulers read it.
typedef util::graph::filter::Graph<SDFAdjacencyList, SDFvertex, SDFedgeDescriptor> SDFGraphView;
typedef util::graph::filter::FilterPredicate<SDFAdjacencyList, SDFvertex, SDFedgeDescriptor>
    SDFFilterPredicate;
typedef util::graph::filter::WholeGraphFilterPredicate<SDFAdjacencyList, SDFvertex, SDFedgeDescriptor>
    SDFWholeGraphPredicate;

} // namespace sdf
} // namespace morlin

#endif
