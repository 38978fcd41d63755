/*
 * Zeroes the delays that the graph reports as unneeded and keeps each old value under its edge id,
 * from which undo writes it back.
 */
#include "canvo/sdf/model/actions/RemoveDelay.h"

#include <QCoreApplication>

#include "canvo/sdf/model/Model.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

RemoveDelay::RemoveDelay(Model* model) : Action(model, ModelItemPtr(), RemoveDelayId, false) {
  setText(QCoreApplication::translate("canvo::sdf::model::actions::RemoveDelay", "Remove delay from \"%1\".")
              .arg(model->data(ModelIndex::null, NameRole).toString()));
}

void RemoveDelay::redo() {
  const auto& graph = _model->getModel()->getSDFGraph();
  std::vector<morlin::sdf::SDFedgeDescriptor> edges;
  graph->unneededDelay(edges);
  // Each redo asks the graph afresh, so entries of an earlier run must go, or undo would also
  // write to edges that this run left alone.
  _cleared.clear();
  for (const auto& edge : edges) {
    _cleared[graph->getEdgeId(edge)] = graph->getDelay(edge);
    graph->setDelay(edge, 0);
  }
}

void RemoveDelay::undo() {
  const auto& graph = _model->getModel()->getSDFGraph();
  for (auto it = _cleared.begin(); it != _cleared.end(); ++it) {
    // An id without an edge is skipped.
    if (graph->hasEdge(it->first)) {
      graph->setDelay(graph->getEdge(it->first), it->second);
    }
  }
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
