/*
 * Builds and maintains the tree of devices, optional family rows and block variants that the
 * palette shows. refresh fills it through addDevice, which also connects each device's signals;
 * from then on the on_device slots change single rows. _devices maps each shown device to its
 * top-level item, which the tree owns, so the map and the tree have to change together. Blocks
 * added to or removed from the diagram arrive through on_dataChanged and end in
 * variantQuantityChanged, which updates the variant and has its rows drawn again.
 */
#include "canvo/componentlibrary/Library.h"

#include <functional>

#include <QMetaObject>
#include <QMimeData>

#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/componentlibrary/DeviceItem.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/DragActorDescriptor.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/sdf/model/Actor.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace componentlibrary {

Library::Library(sdf::model::Model* model) : QStandardItemModel(), _model(model) {
  setColumnCount(1);
  if (_model) {
    connect(_model, &sdf::model::Model::dataChanged, this, &Library::on_dataChanged);
  }
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Library::translate);
}

Library::~Library() = default;

void Library::refresh() {
  beginResetModel();
  for (auto it = _devices.constBegin(); it != _devices.constEnd(); ++it) {
    // Cuts every connection from the device to this library, so that addDevice can connect it
    // afresh without a slot running twice per signal.
    disconnect(it.key(), nullptr, this, nullptr);
  }
  // The map has to be empty before the loop below, because addDevice skips devices it already
  // holds; its values would also point to items that removeRows deletes.
  _devices.clear();
  removeRows(0, rowCount());
  if (_model && _model->project()) {
    for (const project::DevicePtr& device : _model->project()->devices()) {
      addDevice(device.get());
    }
  }
  endResetModel();
}

void Library::addDevice(project::Device* device) {
  // A null device, one already shown and one without a device instance are ignored, so a repeated
  // call adds neither a second row nor second connections.
  if (!device || _devices.contains(device) || !device->deviceInstance()) {
    return;
  }
  connect(device, &project::Device::nameChanged, this, &Library::on_deviceNameChanged);
  DeviceItem* const item = new DeviceItem(_model, device, device->deviceInstance().get(), nullptr);
  // A variable device goes to row 2 once two rows exist: with A, B and C present it lands between
  // B and C. With one row or none it is appended, as other devices are.
  if (item->isVariableDevice() && rowCount() > 1) {
    insertRow(2, item);
  } else {
    appendRow(item);
  }
  _devices.insert(device, item);
  // The variant slots look the item up in _devices, which holds it from here on.
  connect(device, &project::Device::variantInserted, this, &Library::on_deviceVariantInserted);
  connect(device, &project::Device::variantRemoved, this, &Library::on_deviceVariantRemoved);
  connect(device, &project::Device::variantRenamed, this, &Library::on_deviceVariantRenamed);
}

void Library::removeDevice(project::Device* device) {
  Q_ASSERT(device);
  QStandardItem* const item = _devices.value(device, nullptr);
  Q_ASSERT(item);
  if (!device || !item) {
    return;
  }
  disconnect(device, &project::Device::nameChanged, this, &Library::on_deviceNameChanged);
  disconnect(device, &project::Device::variantInserted, this, &Library::on_deviceVariantInserted);
  disconnect(device, &project::Device::variantRemoved, this, &Library::on_deviceVariantRemoved);
  disconnect(device, &project::Device::variantRenamed, this, &Library::on_deviceVariantRenamed);
  // removeRow counts top-level rows, which is where addDevice put the item, and deletes it; the
  // map entry has to go with it.
  removeRow(item->row());
  _devices.remove(device);
}

QStringList Library::mimeTypes() const {
  return QStringList(QString::fromLatin1(sdf::model::DragActorDescriptor::MIME_TYPE));
}

QMimeData* Library::mimeData(const QModelIndexList& indexes) const {
  // Returned even when no variant is among the indexes, so the result is never null; the caller
  // takes ownership.
  QMimeData* const mime = new QMimeData();
  for (const QModelIndex& index : indexes) {
    const ActorVariantItem* const variant = dynamic_cast<const ActorVariantItem*>(itemFromIndex(index));
    if (variant) {
      const sdf::model::DragActorDescriptor descriptor(_model, variant->getTypeId(), variant->variantId());
      // All variants use the same MIME type, so each call replaces the data of the one before.
      mime->setData(QString::fromLatin1(sdf::model::DragActorDescriptor::MIME_TYPE), descriptor.data());
    }
  }
  return mime;
}

namespace {

/// Depth first over the rows of `parent` (column 0): sub-devices are searched where they stand.
ActorVariantItem* findUnder(const QStandardItem* parent, const Library::VariantId& id) {
  for (int row = 0; row < parent->rowCount(); ++row) {
    QStandardItem* const child = parent->child(row, 0);
    if (DeviceItem* const device = dynamic_cast<DeviceItem*>(child)) {
      if (ActorVariantItem* const found = findUnder(device, id)) {
        return found;
      }
    } else if (ActorVariantItem* const variant = dynamic_cast<ActorVariantItem*>(child)) {
      if (variant->variantId() == id) {
        return variant;
      }
    } else if (child && child->hasChildren()) {
      // A family row of a device.
      if (ActorVariantItem* const found = findUnder(child, id)) {
        return found;
      }
    }
  }
  return nullptr;
}

/// The device row above an item, above its family row if there is one.
DeviceItem* owningDevice(QStandardItem* item) {
  // The walk starts at the parent, so the item itself is not considered. With sub-devices the
  // nearest device above is the answer, not the top-level one.
  for (QStandardItem* at = item ? item->parent() : nullptr; at; at = at->parent()) {
    if (DeviceItem* const device = dynamic_cast<DeviceItem*>(at)) {
      return device;
    }
  }
  return nullptr;
}

/// Takes the variant's row out of the tree, and the family row it leaves empty.
QList<QStandardItem*> takeVariantRow(ActorVariantItem* variant) {
  // Both callers find the variant below a device item, so it has a parent; for a top-level item
  // parent() would be null.
  QStandardItem* const parent = variant->parent();
  // takeRow detaches the items without deleting them: the caller owns the returned list and must
  // put it back into a tree or delete it.
  const QList<QStandardItem*> row = parent->takeRow(variant->row());
  // A device row stays when its last variant goes. Only a family row in between is removed, and
  // removeRow deletes it.
  if (parent->rowCount() == 0 && !dynamic_cast<DeviceItem*>(parent) && parent->parent()) {
    parent->parent()->removeRow(parent->row());
  }
  return row;
}

} // namespace

ActorVariantItem* Library::findActorVariantItem(const VariantId& id) const {
  return findUnder(invisibleRootItem(), id);
}

ActorVariantItem* Library::findActorVariantItem(const VariantId& id, const DeviceItem* under) const {
  return under ? findUnder(under, id) : nullptr;
}

project::Device* Library::getDevice(const QModelIndex& index, bool* own) const {
  if (own) {
    *own = false;
  }
  // The index must belong to this model: itemFromIndex answers null for a proxy's index, and the
  // result is then null too.
  const Item* const item = dynamic_cast<const Item*>(itemFromIndex(index));
  return item ? item->getDevice(own) : nullptr;
}

morlin::device::model::DeviceInstance* Library::getDeviceInstance(const QModelIndex& index) const {
  const Item* const item = dynamic_cast<const Item*>(itemFromIndex(index));
  return item ? item->getDeviceInstance() : nullptr;
}

void Library::on_dataChanged(const sdf::model::ModelIndex& index, sdf::model::DataRole role) {
  if ((role != sdf::model::ItemAddedRole && role != sdf::model::ItemRemovedRole) || !_model) {
    return;
  }
  // The index is resolved at once, also for a removal, while the model can still give the block;
  // only the plain id is carried on to the update.
  const auto block = boost::dynamic_pointer_cast<sdf::model::ActorItem>(_model->item(index));
  if (!block || block->type() != sdf::model::ActorType || !block->getActor()) {
    return;
  }
  const VariantId id = block->getActor()->getVariantId();
  if (role == sdf::model::ItemAddedRole) {
    variantQuantityChanged(id.toUnsignedInt());
  } else {
    // The removed block still holds its device resources now; they are free once the removal has
    // run to its end.
    QMetaObject::invokeMethod(this, "variantQuantityChanged", Qt::QueuedConnection,
                              Q_ARG(unsigned int, id.toUnsignedInt()));
  }
}

// Also called by name from on_dataChanged, so the name and the parameter type must match the
// string and the Q_ARG there. A plain unsigned int can be queued without registering a type of its
// own.
void Library::variantQuantityChanged(unsigned int variant) {
  ActorVariantItem* const item = findActorVariantItem(VariantId::fromUnsignedInt(variant));
  if (!item) {
    return;
  }
  item->updateDragStatus();
  // The root item stands in for a missing parent; its index is the invalid one, which denotes the
  // top level.
  QStandardItem* const parent = item->parent() ? item->parent() : invisibleRootItem();
  const QModelIndex parentIndex = parent->index();
  if (parent->rowCount() > 0) {
    // Covers all rows under the same parent, not just the variant's own, from the caption column
    // to the use count column.
    emit dataChanged(index(0, 0, parentIndex), index(parent->rowCount() - 1, Item::NUM_COLUMNS - 1, parentIndex));
  }
}

DeviceItem* Library::deviceItemOf(const project::DevicePtr& device) const {
  return dynamic_cast<DeviceItem*>(_devices.value(device.get(), nullptr));
}

void Library::on_deviceNameChanged(project::DevicePtr device) {
  Q_ASSERT(device);
  QStandardItem* const item = _devices.value(device.get(), nullptr);
  Q_ASSERT(item);
  if (item) {
    const QModelIndex at = item->index();
    emit dataChanged(at, at);
  }
}

void Library::on_deviceVariantInserted(project::DevicePtr device, project::Device::ActorVariantId id) {
  DeviceItem* const item = deviceItemOf(device);
  // Only this device's rows are searched, so a variant already listed is not added twice, while
  // the same id under another device does not count.
  if (item && !findActorVariantItem(id, item)) {
    item->addActor(id);
  }
}

void Library::on_deviceVariantRemoved(project::DevicePtr device, project::Device::ActorVariantId id) {
  DeviceItem* const item = deviceItemOf(device);
  if (!item) {
    return;
  }
  if (ActorVariantItem* const variant = findActorVariantItem(id, item)) {
    // The owner may be a sub-device below the item found above. It is looked up and told while the
    // variant still stands in the tree, since a taken row has no parent to follow.
    if (DeviceItem* const owner = owningDevice(variant)) {
      owner->forgetActor(id);
    }
    qDeleteAll(takeVariantRow(variant));
  }
}

void Library::on_deviceVariantRenamed(project::DevicePtr device, project::Device::ActorVariantId id) {
  DeviceItem* const item = deviceItemOf(device);
  if (!item) {
    return;
  }
  if (ActorVariantItem* const variant = findActorVariantItem(id, item)) {
    // The owner must be found before the row is taken out, as the walk upwards needs the variant's
    // parent.
    DeviceItem* const owner = owningDevice(variant);
    const QList<QStandardItem*> row = takeVariantRow(variant);
    Q_ASSERT(!row.isEmpty());
    if (owner && !row.isEmpty()) {
      // The same items go back to the device that held them, so the variant item survives a
      // rename, even if its former family row was removed.
      owner->addActor(row);
    } else {
      // Without an owner the detached items belong to nobody and are deleted here.
      qDeleteAll(row);
    }
  }
}

void Library::translate() {
  // Captions, tool tips and key words are worked out when asked for: every row is told that its
  // texts changed, so that the views draw them and the search filters them in the new language.
  std::function<void(const QModelIndex&)> touch = [&](const QModelIndex& parent) {
    // dataChanged can span only the rows of one parent, so each level with rows gets a signal of
    // its own, children before their parents. A row without children ends the recursion.
    const int rows = rowCount(parent);
    if (rows == 0) {
      return;
    }
    for (int row = 0; row < rows; ++row) {
      touch(index(row, 0, parent));
    }
    emit dataChanged(index(0, 0, parent), index(rows - 1, columnCount(parent) - 1, parent));
  };
  touch(QModelIndex());
}

} // namespace componentlibrary
} // namespace canvo
