#ifndef CANVO_SDF_MODEL_NETITEM_H
#define CANVO_SDF_MODEL_NETITEM_H

#include <map>

#include <QList>
#include <QMap>

#include "canvo/sdf/model/ModelItem.h"
#include "morlin/sdf/model/SDFedgeBundle.h"

namespace canvo {
namespace sdf {
namespace model {

class ConnectorItem;
class NetItem;
typedef boost::shared_ptr<NetItem> NetItemPtr;

/// One connection drawn from a source connector: the model edge of each target and the lines.
class NetItem : public ModelItem {
  Q_OBJECT
public:
  typedef std::map<ConnectorItem*, morlin::sdf::SDFedgeId> EdgeIds;

  static NetItemPtr create(Model* model, ModelItem* parent, ConnectorItem* source, ConnectorItem* target,
                           const morlin::sdf::SDFedgeId& edgeId);

  const ModelItemPtr& lineContainer() const { return _lineContainer; }
  ConnectorItem* getFromConnector() const { return _fromConnector; }
  QList<ConnectorItem*> getToConnectors() const;
  QList<ConnectorItem*> getToConnectors(ModelItem* rootLine) const;
  /// A fresh id naming no edge for a connector that is no target of this net.
  morlin::sdf::SDFedgeId getEdgeId(ConnectorItem* target) const;
  QList<morlin::sdf::SDFedgeId> getEdgeIds() const;
  /// Breadth first from `firstLine` (the root line when null); every output may be null.
  void traverseLines(QList<ModelItem*>* lines, QList<ConnectorItem*>* toConnectors,
                     QMap<ConnectorItem*, ModelItem*>* conToLines, ModelItem* firstLine = nullptr) const;

  QVariant data(DataRole role) const override;
  void toXml(XERCES_CPP_NAMESPACE::DOMElement* parent,
             const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) override;

private:
  NetItem(Model* model, ModelItem* parent, ConnectorItem* source);

  ModelItemPtr _lineContainer;
  ConnectorItem* _fromConnector;
  EdgeIds _edgeIds;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
