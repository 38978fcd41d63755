/*
 * Gives the variant rows of one family a common parent row, whose caption is translated through
 * the unit type passed at construction and whose device is that of the row above.
 */
#include "canvo/componentlibrary/FamilyItem.h"

#include "canvo/sdf/ActorTypeRegistry.h"

namespace canvo {
namespace componentlibrary {

FamilyItem::FamilyItem(sdf::model::Model* model, const QString& name, const morlin::sdf::ActorTypeId& type)
    : Item(model), _name(name), _type(type) {
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QString FamilyItem::name() const { return _name; }

QString FamilyItem::getCaption() const {
  return canvo::sdf::ActorTypeRegistry::singleton()->tr(_type, _name);
}

QStringList FamilyItem::getKeyWords() const {
  QStringList words(getCaption());
  // Where there is no translation the caption may equal the name, which is then listed once.
  if (!words.contains(_name)) {
    words << _name;
  }
  return words;
}

project::Device* FamilyItem::getDevice(bool* own) const {
  if (own) {
    *own = false;
  }
  const Item* const parentItem = dynamic_cast<const Item*>(parent());
  return parentItem ? parentItem->getDevice() : nullptr;
}

} // namespace componentlibrary
} // namespace canvo
