#ifndef CANVO_SDF_MODEL_CONNECTORITEM_H
#define CANVO_SDF_MODEL_CONNECTORITEM_H

#include <QPointF>

#include "canvo/sdf/model/VariableItem.h"

namespace morlin {
namespace sdf {
class Connector;
}
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {

class ConnectorItem;
typedef boost::shared_ptr<ConnectorItem> ConnectorItemPtr;

/// The item of one input or output of a block: its place, lines and display, and the one variable
/// item whose value writes are recorded for undo and stored in the model.
class ConnectorItem : public VariableItem {
  Q_OBJECT
public:
  static ConnectorItemPtr create(Model* model, ModelItem* container, ActorItem* actor,
                                 const boost::shared_ptr<morlin::sdf::Connector>& connector);
  ~ConnectorItem() override;

  const boost::shared_ptr<morlin::sdf::Connector>& getConnector() const { return _connector; }
  /// 0 for an input, 1 for an output.
  int getDirection() const;
  QPointF position() const { return _position; }
  QString toolTipText() const;
  void updateActorItem();
  bool writeToModel() override;
  bool allowPropertyUndo(const std::string& name) override;

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* sender,
                 const tyk::core::variant::Variant& value) override;

public slots:
  void translate();

private:
  ConnectorItem(Model* model, ModelItem* container, ActorItem* actor,
                const boost::shared_ptr<morlin::sdf::Connector>& connector);
  void setDataLocked(const QVariant& value, DataRole role);
  /// A global-variable block sets its variable's type again, so that the type rules see the edge.
  void refreshGlobalVariableType();
  void recordDisplayChange(bool visible);

  ActorItem* _actor;
  boost::shared_ptr<morlin::sdf::Connector> _connector;
  ModelIndexList _lines;
  QPointF _position;
  bool _typeCastMark = false;

  /// False while an item itself changes a connector's display, so that only a plug-in's change is
  /// recorded for undo.
  static bool _callFromPlugin;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
