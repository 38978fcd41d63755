/*
 * Holds the net of one source connector in two forms: a map from target connector to model edge,
 * and a tree of lines below a line container. traverseLines() walks that tree and finds targets at
 * the lines without children, whose end index leads through the model's lookup to a connector.
 * Targets can thus be read from the map for the whole net, or from the lines for the part below
 * one line. toXml() starts from the line tree and takes the edge id from the map.
 */
#include "canvo/sdf/model/NetItem.h"

#include <QQueue>

#include <xercesc/dom/DOM.hpp>

#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace canvo {
namespace sdf {
namespace model {

namespace {
const char* const NetModelNamespace = "http://vantel.invalid/schema/model";
}

NetItem::NetItem(Model* model, ModelItem* parent, ConnectorItem* source)
    : ModelItem(model, parent, NetType, nullptr), _fromConnector(source) {}

NetItemPtr NetItem::create(Model* model, ModelItem* parent, ConnectorItem* source, ConnectorItem* target,
                           const morlin::sdf::SDFedgeId& edgeId) {
  NetItemPtr net(new NetItem(model, parent, source));
  // The container becomes the net's child and is held by _lineContainer as well. It and the first
  // edge are set before the net is registered, so whoever finds the net in the lookup finds both.
  net->_lineContainer = ModelItem::create(model, net.get(), LineContainerType);
  net->_edgeIds[target] = edgeId;
  registerItem(model, net, parent, nullptr);
  return net;
}

// The map is ordered by connector address, so the order says nothing about the drawing and can
// differ between runs. getEdgeIds() walks the same map, so the two lists match by position while
// the map is unchanged.
QList<ConnectorItem*> NetItem::getToConnectors() const {
  QList<ConnectorItem*> connectors;
  for (const auto& entry : _edgeIds) {
    connectors.append(entry.first);
  }
  return connectors;
}

QList<ConnectorItem*> NetItem::getToConnectors(ModelItem* rootLine) const {
  QList<ConnectorItem*> connectors;
  traverseLines(nullptr, &connectors, nullptr, rootLine);
  return connectors;
}

morlin::sdf::SDFedgeId NetItem::getEdgeId(ConnectorItem* target) const {
  const auto found = _edgeIds.find(target);
  return found == _edgeIds.end() ? morlin::sdf::SDFedgeId() : found->second;
}

QList<morlin::sdf::SDFedgeId> NetItem::getEdgeIds() const {
  QList<morlin::sdf::SDFedgeId> ids;
  for (const auto& entry : _edgeIds) {
    ids.append(entry.second);
  }
  return ids;
}

void NetItem::traverseLines(QList<ModelItem*>* lines, QList<ConnectorItem*>* toConnectors,
                            QMap<ConnectorItem*, ModelItem*>* conToLines, ModelItem* firstLine) const {
  // Without any line child(0) is null and the walk ends with the outputs untouched. Results are
  // appended, so a list that already has entries keeps them.
  ModelItem* const start = firstLine ? firstLine : _lineContainer->child(0).get();
  if (!start) {
    return;
  }
  QQueue<ModelItem*> queue;
  queue.enqueue(start);
  while (!queue.isEmpty()) {
    ModelItem* const item = queue.dequeue();
    if (lines && item->type() == LineType) {
      lines->append(item);
    }
    if (item->hasChildren()) {
      for (const ModelItemPtr& child : item->children()) {
        queue.enqueue(child.get());
      }
    } else if (toConnectors) {
      // Just a line without children is asked for its end. A root line with two childless branches
      // gives three lines, root first, but at most two connectors; an end that is no connector
      // adds nothing.
      const ModelItemPtr end = model()->item(item->data(LineEndRole).value<ModelIndex>());
      if (auto* const connector = dynamic_cast<ConnectorItem*>(end.get())) {
        toConnectors->append(connector);
        if (conToLines) {
          // If two lines end at the same connector, the map keeps the later one, while the list
          // names the connector twice.
          conToLines->insert(connector, item);
        }
      }
    }
  }
}

QVariant NetItem::data(DataRole role) const {
  switch (role) {
  case NetLinesRole: {
    ModelIndexList indexes;
    for (const ModelItemPtr& line : _lineContainer->children()) {
      indexes.append(line->index());
    }
    return QVariant::fromValue(indexes);
  }
  case NetSourceRole:
    return QVariant::fromValue(_fromConnector ? _fromConnector->index() : ModelIndex::null);
  default:
    return ModelItem::data(role);
  }
}

void NetItem::toXml(DOMElement* parent,
                    const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) {
  DOMElement* const net = parent->getOwnerDocument()->createElementNS(util::XmlString(NetModelNamespace),
                                                                      util::XmlString("md:net"));
  // Appended before the checks below, so a net without a root line, or whose root line ends at no
  // connector, still leaves an empty element.
  parent->appendChild(net);
  const ModelItemPtr root = _lineContainer->child(0);
  if (!root) {
    return;
  }
  const ModelItemPtr end = model()->item(root->data(LineEndRole).value<ModelIndex>());
  auto* const connector = dynamic_cast<ConnectorItem*>(end.get());
  if (!connector) {
    return;
  }
  DOMElement* const edge = parent->getOwnerDocument()->createElementNS(util::XmlString(NetModelNamespace),
                                                                       util::XmlString("md:edge"));
  net->appendChild(edge);
  const std::string id = session ? session->getEdgeId(getEdgeId(connector)) : std::string();
  // A net naming no edge of the model part makes a file that cannot be read back.
  if (session && id.empty()) {
    // Both elements are already in the document here, so a caller that catches this holds a partly
    // written tree.
    throw util::Exception("The net into \"" + connector->data(NameRole).toString().toStdString() +
                          "\" shows an edge that the model part does not hold.");
  }
  edge->setAttributeNS(util::XmlString(NetModelNamespace), util::XmlString("md:edge"), util::XmlString(id));
}

} // namespace model
} // namespace sdf
} // namespace canvo
