/*
 * Keeps a tree of diagram items in step with the scene's lookup from index to item. Construction
 * appends the item to its parent and registers its index; destruction undoes both and takes the
 * whole subtree along, so deleting one item is enough.
 */
#include "canvo/sdf/schematic/ModelItem.h"

#include "canvo/sdf/schematic/Model.h"

namespace canvo {
namespace sdf {
namespace schematic {

const QColor ModelItem::selectedColor(253, 216, 137, 255);
const QColor ModelItem::selectedColorDark(229, 151, 0);
const QColor ModelItem::deselectedColor(198, 214, 239);
const QColor ModelItem::deselectedColorDark(107, 133, 220);
const double ModelItem::lineItemZValue = 10.0;
const double ModelItem::lineItemSelectedZValue = 20.0;
const double ModelItem::actorItemZValue = 0.0;
// A selected block at 11 rises above unselected lines at 10, yet stays below selected lines at 20.
const double ModelItem::actorItemSelectedZValue = 11.0;

ModelItem::ModelItem() = default;

ModelItem::ModelItem(Model* scene, ModelItem* parent, const model::ModelIndex& index)
    : _scene(scene), _index(index), _parent(parent) {
  if (_parent) {
    _parent->_children.append(this);
  }
  // Registration runs before any derived constructor body, so the scene may store the pointer here
  // but not rely on overrides.
  if (_index && _scene) {
    _scene->registerItem(_index, this);
  }
}

ModelItem::~ModelItem() {
  if (_parent) {
    _parent->_children.removeOne(this);
  }
  // Each child's destructor shrinks this list, so the loop refetches the first entry instead of
  // iterating.
  while (!_children.isEmpty()) {
    ModelItem* const first = _children.first();
    delete first;
    // A child that did not take itself out (it never happens for items of this tree) must not
    // be deleted twice.
    _children.removeOne(first);
  }
  if (_index && _scene) {
    _scene->unregisterItem(_index);
  }
}

void ModelItem::dataChanged(const QVariant& value, model::DataRole role) {
  Q_UNUSED(value);
  Q_UNUSED(role);
}

void ModelItem::translate() {
  for (ModelItem* child : _children) {
    child->translate();
  }
}

int ModelItem::row() const { return _parent ? _parent->_children.indexOf(const_cast<ModelItem*>(this)) : 0; }

void ModelItem::setShadow(QGraphicsItem* item, bool on) {
  Q_UNUSED(item);
  Q_UNUSED(on);
}

} // namespace schematic
} // namespace sdf
} // namespace canvo
