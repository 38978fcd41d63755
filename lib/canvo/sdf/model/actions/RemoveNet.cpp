/*
 * Takes a net out of the diagram and puts it back with its numbers. The constructor reads
 * production, consumption and delay from the graph, so the action has to be built while the edges
 * still exist; redo removes the net, and undo hands the recorded maps to addNet.
 */
#include "canvo/sdf/model/actions/RemoveNet.h"

#include <QCoreApplication>

#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/NetItem.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"

namespace canvo {
namespace sdf {
namespace model {
namespace actions {

RemoveNet::RemoveNet(Model* model, const ModelItemPtr& net) : Action(model, net, RemoveNetId, false) {
  Q_ASSERT(net && NetType == net->type());
  setText(QCoreApplication::translate("canvo::sdf::model::actions::RemoveNet", "Remove net from \"%1\".")
              .arg(model->data(ModelIndex::null, NameRole).toString()));
  auto* const item = static_cast<NetItem*>(net.get());
  const auto& graph = _model->getModel()->getSDFGraph();
  for (ConnectorItem* const target : item->getToConnectors(nullptr)) {
    const morlin::sdf::SDFedgeId edgeId = item->getEdgeId(target);
    // A target without an edge in the graph gets no entry in the three maps.
    if (!graph->hasEdge(edgeId)) {
      continue;
    }
    const auto edge = graph->getEdge(edgeId);
    // The target connector is the key in all three maps.
    const ModelItemPtr key = target->shared_from_this();
    _productions.insert(key, graph->getProduction(edge));
    _consumptions.insert(key, graph->getConsumption(edge));
    _delays.insert(key, graph->getDelay(edge));
  }
}

void RemoveNet::redo() { _model->removeNet(_modelItem); }

void RemoveNet::undo() {
  // A refusal by addNet goes to the log, since undo has no return value to report it.
  if (!_model->addNet(_modelItem, _productions, _consumptions, _delays)) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("canvo::sdf::model::actions::RemoveNet",
                                            "The removed net could not be put back into \"%1\".")
                                    .arg(_model->data(ModelIndex::null, NameRole).toString().toStdString())
                             << '\n';
  }
}

} // namespace actions
} // namespace model
} // namespace sdf
} // namespace canvo
