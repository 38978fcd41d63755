#ifndef CANVO_SDF_SCHEMATIC_NETITEM_H
#define CANVO_SDF_SCHEMATIC_NETITEM_H

#include <QObject>
#include <QString>

#include "canvo/sdf/model/DataRole.h"

class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace canvo {
namespace sdf {
namespace schematic {

class ConnectorItem;
class GraphicsLineItem;
class Model;

/// The drawing of a new net: from a press on a port, a straight rubber line to the grid-snapped
/// mouse, ended by a click or release on a port that may be joined, or by Escape. While it runs,
/// undo, redo and the magnifier are off and the scene's key and mouse presses are its own.
class NetItem : public QObject {
  Q_OBJECT
public:
  explicit NetItem(Model* scene);
  /// Stops a drawing still running, so that undo, redo and the magnifier come back.
  ~NetItem() override;

  void start(const model::ModelIndex& connector);
  void stop();
  bool started() const { return _started; }
  const model::ModelIndex& startingConnector() const { return _startingConnector; }
  GraphicsLineItem* rubberLine() const { return _line; }

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void onKeyPress(QKeyEvent* event);
  void onMouseMove(QGraphicsSceneMouseEvent* event);
  void onMousePress(QGraphicsSceneMouseEvent* event);
  bool onMouseRelease(QGraphicsSceneMouseEvent* event);
  ConnectorItem* connectorAt(const QGraphicsSceneMouseEvent* event) const;
  /// Tells why a net to the connector under the pointer would be refused, once per refusal.
  void showRefusal(ConnectorItem* connector, const QGraphicsSceneMouseEvent* event);

  bool _started = false;
  Model* _scene;
  GraphicsLineItem* _line = nullptr;
  model::ModelIndex _startingConnector = model::ModelIndex::null;
  double _gridSize;
  QString _refusal;
};

} // namespace schematic
} // namespace sdf
} // namespace canvo

#endif
