/*
 * Undo command that sets the delay on the edge into an input connector and restores the former
 * delay on undo. The edge must exist when redo runs, so the command that makes the net has to come
 * first. No edge id is stored: redo and undo both find the edge through the input.
 */
#include "canvo/sdf/model/actions/AddDelay.h"

#include <QCoreApplication>

#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

namespace {

// Unchecked cast; the constructor's assertion on the item types is what it relies on.
ConnectorItem* connectorOf(const ModelItemPtr& item) { return static_cast<ConnectorItem*>(item.get()); }

/// The one edge at the input, or null when it carries none or several.
bool singleEdge(const ModelItemPtr& input, morlin::sdf::SDFedgeId* edgeId) {
  // The id is written only when the answer is true, so callers must not use it otherwise.
  const auto& connector = connectorOf(input)->getConnector();
  if (connector->getNumConnectedEdges() != 1) {
    return false;
  }
  *edgeId = *connector->getConnectedEdgesBegin();
  return true;
}

} // namespace

AddDelay::AddDelay(Model* model, const ModelItemPtr& con1, const ModelItemPtr& con2)
    : Action(model, ModelItemPtr(), AddDelayId, false), _con1(con1), _con2(con2) {
  Q_ASSERT(con1 && con1->type() == ConnectorType && con2 && con2->type() == ConnectorType);
  // Direction 0 is an input. After the swap _con1 is the output and _con2 the input, which redo
  // and undo count on.
  if (connectorOf(_con1)->getDirection() == 0) {
    std::swap(_con1, _con2);
  }
  setText(QCoreApplication::translate("canvo::sdf::model::actions::AddDelay",
                                      "Add delay between \"%1\" and \"%2\" in \"%3\".")
              .arg(_con1->data(NameRole).toString(), _con2->data(NameRole).toString(),
                   model->data(ModelIndex::null, NameRole).toString()));
}

void AddDelay::redo() {
  morlin::sdf::SDFedgeId edgeId;
  // Without the edge (its net could not be made) there is nothing to delay: the stack drops the
  // command.
  if (!singleEdge(_con2, &edgeId)) {
    setObsolete(true);
    return;
  }
  const auto& graph = _model->getModel()->getSDFGraph();
  const auto edge = graph->getEdge(edgeId);
  // Read before setDelay overwrites it, and again at each redo, so undo returns to the delay found
  // by the latest run.
  _oldDelay = graph->getDelay(edge);
  auto* const from = connectorOf(_con1);
  auto* const to = connectorOf(_con2);
  const std::uint32_t delay = graph->determineDelay(
      from->actorItem()->getActor(), to->actorItem()->getActor(), from->getConnector(), to->getConnector());
  graph->setDelay(edge, delay);
}

void AddDelay::undo() {
  morlin::sdf::SDFedgeId edgeId;
  if (!singleEdge(_con2, &edgeId)) {
    return;
  }
  const auto& graph = _model->getModel()->getSDFGraph();
  graph->setDelay(graph->getEdge(edgeId), _oldDelay);
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
