/*
 * Keeps the tree of items and the model's index lookup in step. Registering puts an item into its
 * parent's children first and into the lookup second; taking it out goes in the same order and
 * notes the row, which reregister() hands back. Parents own their children through shared
 * pointers, while the links to parent and predecessor are raw and the one to the model is a
 * QPointer that turns null once the model is gone.
 */
#include "canvo/sdf/model/ModelItem.h"

#include <algorithm>

#include "canvo/sdf/model/Model.h"

namespace canvo {
namespace sdf {
namespace model {

ModelItem::ModelItem(Model* model, ModelItem* parent, ItemType type, ModelItem* predecessor)
    : _index(), _parent(parent), _predecessor(predecessor), _type(type), _model(model) {}

ModelItem::~ModelItem() { forgetDescendants(); }

void ModelItem::forgetDescendants() {
  // An item that outlives its model (held by someone after the model's project was closed) finds
  // it null here rather than reading the freed model.
  if (!_model || _model->isBeingDestroyed()) {
    return;
  }
  // Without recursion: line trees may be deep.
  QList<ModelItem*> pending;
  // The destructor's body runs before the members go, so _children still owns the items and the
  // raw pointers queued here stay valid during the walk.
  for (const ModelItemPtr& child : _children) {
    pending.append(child.get());
  }
  while (!pending.isEmpty()) {
    ModelItem* const item = pending.takeLast();
    _model->forgetItem(item->_index, item);
    for (const ModelItemPtr& child : item->_children) {
      pending.append(child.get());
    }
  }
}

ModelItemPtr ModelItem::create(Model* model, ModelItem* parent, ItemType type, ModelItem* predecessor) {
  ModelItemPtr item(new ModelItem(model, parent, type, predecessor));
  registerItem(model, item, parent, predecessor);
  return item;
}

void ModelItem::registerItem(Model* model, const ModelItemPtr& item, ModelItem* parent,
                             ModelItem* predecessor, int row) {
  if (parent) {
    // A predecessor outranks the row. The row is capped at the number of children, so row 5 in a
    // parent with 3 children inserts at 3, the end.
    if (!predecessor && row >= 0) {
      parent->_children.insert(std::min(row, parent->_children.size()), item);
    } else if (predecessor) {
      int position = 0;
      for (int i = 0; i < parent->_children.size(); ++i) {
        if (parent->_children[i].get() == predecessor) {
          position = i + 1;
          break;
        }
      }
      parent->_children.insert(position, item);
    } else {
      parent->_children.append(item);
    }
  }
  model->registerItem(item->_index, item);
}

void ModelItem::reregister(const ModelItemPtr& item) {
  registerItem(item->_model, item, item->_parent, item->_predecessor, item->_removedRow);
}

void ModelItem::unregisterItem() {
  // Keeps the item alive while its parent lets it go and the removal is announced.
  const ModelItemPtr self = shared_from_this();
  if (_parent) {
    // Backwards, so that removeAt() does not shift entries still to be visited.
    for (int i = _parent->_children.size() - 1; i >= 0; --i) {
      if (_parent->_children[i].get() == this) {
        _parent->_children.removeAt(i);
        _removedRow = i;
      }
    }
  }
  _model->unregisterItem(_index);
}

ModelItemPtr ModelItem::getPtr() const { return _model ? _model->item(_index) : ModelItemPtr(); }

void ModelItem::dataChanged(DataRole role) {
  if (_model) {
    _model->emitDataChanged(_index, role);
  }
}

Model* ModelItem::model() const { return _model.data(); }

ModelItemPtr ModelItem::child(int position) const {
  return position >= 0 && position < _children.size() ? _children[position] : ModelItemPtr();
}

int ModelItem::row() const {
  if (!_parent) {
    return 0;
  }
  for (int i = 0; i < _parent->_children.size(); ++i) {
    if (_parent->_children[i].get() == this) {
      return i;
    }
  }
  // Zero also stands for an item its parent no longer lists, so a row of 0 alone does not prove
  // that the item is the first child.
  return 0;
}

void ModelItem::setData(const QVariant&, DataRole) {}

QVariant ModelItem::data(DataRole role) const {
  switch (role) {
  case IndexRole:
    return QVariant::fromValue(_index);
  case ItemTypeRole:
    return QVariant(static_cast<int>(_type));
  default:
    return QVariant();
  }
}

void ModelItem::toXml(XERCES_CPP_NAMESPACE::DOMElement*,
                      const boost::shared_ptr<morlin::gen::session::SerializationIdSession>&) {}

} // namespace model
} // namespace sdf
} // namespace canvo
