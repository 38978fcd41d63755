/*
 * Answers for one line of a net by asking others: the model for its two ends, and the net above it
 * for edges and targets. Only the two end indexes are stored here, so positions and type names are
 * current at each call.
 */
#include "canvo/sdf/model/LineItem.h"

#include <QCoreApplication>
#include <QLineF>

#include "canvo/sdf/model/ConnectorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/NetItem.h"

namespace canvo {
namespace sdf {
namespace model {

LineItem::LineItem(Model* model, ModelItem* parent, const ModelIndex& start, const ModelIndex& end)
    : ModelItem(model, parent, LineType, nullptr), _start(start), _end(end) {}

LineItemPtr LineItem::create(Model* model, ModelItem* parent, const ModelIndex& start,
                             const ModelIndex& end) {
  LineItemPtr line(new LineItem(model, parent, start, end));
  registerItem(model, line, parent, nullptr);
  return line;
}

// Climbs the parents until a net is found, since a line can lie below another line. Null when no
// net is above it.
NetItem* LineItem::netItem() const {
  for (ModelItem* item = parent(); item; item = item->parent()) {
    if (auto* const net = dynamic_cast<NetItem*>(item)) {
      return net;
    }
  }
  return nullptr;
}

void LineItem::setData(const QVariant& value, DataRole role) {
  if (role == LineStartRole) {
    _start = value.value<ModelIndex>();
  } else if (role == LineEndRole) {
    _end = value.value<ModelIndex>();
  }
}

QVariant LineItem::data(DataRole role) const {
  switch (role) {
  case NameRole: {
    NetItem* const net = netItem();
    // A line has an edge number only if it leads to exactly one target; a piece shared by several
    // edges gives an empty name.
    const QList<ConnectorItem*> targets =
        net ? net->getToConnectors(const_cast<LineItem*>(this)) : QList<ConnectorItem*>();
    if (targets.size() != 1) {
      return QString(QLatin1String(""));
    }
    return QString::number(net->getEdgeId(targets.first()).toUnsignedInt());
  }
  case LineStartRole:
    return QVariant::fromValue(_start);
  case LineEndRole:
    return QVariant::fromValue(_end);
  case LineGeometryRole:
    // Computed from the ends at each call, so a moved block needs no update here.
    return QLineF(model()->data(_start, PositionRole).toPointF(),
                  model()->data(_end, PositionRole).toPointF());
  case ToolTipRole: {
    // A net between different types converts every value it carries.
    const QString from = model()->data(_start, TypeNameRole).toString();
    const QString to = model()->data(_end, TypeNameRole).toString();
    if (from.isEmpty() || to.isEmpty() || from == to) {
      return QString(QLatin1String(""));
    }
    return QCoreApplication::translate("canvo::sdf::model::LineItem", "Converts %1 to %2.").arg(from, to);
  }
  case LineNetRole:
    return QVariant::fromValue(netItem() ? netItem()->index() : ModelIndex::null);
  case LineReachesAllTargetsRole: {
    NetItem* const net = netItem();
    if (!net) {
      return false;
    }
    // Passing null asks for the targets of the whole net, so equal counts mean that this line lies
    // on the part shared by all its edges.
    return net->getToConnectors(const_cast<LineItem*>(this)).size() == net->getToConnectors(nullptr).size();
  }
  default:
    return ModelItem::data(role);
  }
}

} // namespace model
} // namespace sdf
} // namespace canvo
