#ifndef CANVO_SDF_MODEL_LINEITEM_H
#define CANVO_SDF_MODEL_LINEITEM_H

#include "canvo/sdf/model/ModelItem.h"

namespace canvo {
namespace sdf {
namespace model {

class NetItem;
class LineItem;
typedef boost::shared_ptr<LineItem> LineItemPtr;

/// One drawn line of a net, between the positions of two items.
class LineItem : public ModelItem {
  Q_OBJECT
public:
  static LineItemPtr create(Model* model, ModelItem* parent, const ModelIndex& start, const ModelIndex& end);

  NetItem* netItem() const;
  const ModelIndex& start() const { return _start; }
  const ModelIndex& end() const { return _end; }

  void setData(const QVariant& value, DataRole role) override;
  QVariant data(DataRole role) const override;

private:
  LineItem(Model* model, ModelItem* parent, const ModelIndex& start, const ModelIndex& end);

  ModelIndex _start;
  ModelIndex _end;
};

} // namespace model
} // namespace sdf
} // namespace canvo

#endif
