#include "canvo/componentlibrary/FamilyItem.h"

namespace canvo {
namespace componentlibrary {

FamilyItem::FamilyItem(sdf::model::Model* model, const QString& caption) : Item(model), _caption(caption) {
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QString FamilyItem::getCaption() const { return _caption; }

project::Device* FamilyItem::getDevice(bool* own) const {
  if (own) {
    *own = false;
  }
  const Item* const parentItem = dynamic_cast<const Item*>(parent());
  return parentItem ? parentItem->getDevice() : nullptr;
}

} // namespace componentlibrary
} // namespace canvo
