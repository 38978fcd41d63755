/*
 * Keeps a tree of items and the sub-device declarations of the types behind them in step. Adding
 * clones a registered type or creates a blank one, appends its item and declares it in the
 * parent's type; removeItem undoes both. Not every type has an item, because sub-devices from
 * their owner's file are reachable only through that owner. Lookups and renames therefore walk the
 * items with forItems and each item's sub-device tree with forTree. Items hold a DeviceTypeWrapper
 * instead of text, so a rename needs only a repaint signal for them.
 */
#include "canvo/device/designer/NewDeviceTreeModel.h"

#include <functional>
#include <set>
#include <string>

#include "canvo/device/designer/DeviceTypeWrapper.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginInfo.h"

using morlin::device::model::DeviceTypePtr;
using morlin::device::model::DeviceTypeSubdevices;

namespace canvo {
namespace device {
namespace designer {

namespace {

void logNewDeviceNote(const std::string& text) {
  tessil::Log::singleton() << tessil::Log::Note << text << '\n';
}

// A missing item, an item without data and data that is no wrapper all give null, so callers need
// one check.
DeviceTypePtr typeOf(const QStandardItem* item) {
  if (!item) {
    return DeviceTypePtr();
  }
  const QVariant value = item->data(Qt::DisplayRole);
  return value.canConvert<DeviceTypeWrapper>() ? value.value<DeviceTypeWrapper>().deviceType()
                                               : DeviceTypePtr();
}

/// Calls `visit` for the type and every type of its sub-device tree.
void forTree(const DeviceTypePtr& type, const std::function<void(const DeviceTypePtr&)>& visit,
             std::set<const morlin::device::model::DeviceType*>& seen) {
  // The set holds object addresses: a type reached twice is visited once, and a cycle of
  // sub-devices ends here. Callers share one set across all items, since a child item's type can
  // turn up again in its parent's sub-device tree.
  if (!type || !seen.insert(type.get()).second) {
    return;
  }
  visit(type);
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    forTree(DeviceTypeSubdevices::subdeviceTypeFromIterator(it), visit, seen);
  }
}

// Visits each item before its children but leaves out `item` itself, so passing the invisible root
// covers the whole tree.
void forItems(QStandardItem* item, const std::function<void(QStandardItem*)>& visit) {
  for (int row = 0; row < item->rowCount(); ++row) {
    if (QStandardItem* const child = item->child(row)) {
      visit(child);
      forItems(child, visit);
    }
  }
}

// Folder and file name are compared together, so a/x.xml and b/x.xml are different files. Both
// pointers must be non-null.
bool sameFile(const DeviceTypePtr& a, const DeviceTypePtr& b) {
  return a->path() / a->fileName() == b->path() / b->fileName();
}

} // namespace

NewDeviceTreeModel::NewDeviceTreeModel(QObject* parent) : QStandardItemModel(parent) {
  DeviceTypeWrapper::registerMetaType();
  // The invalid parent makes this a top-level item, which row 0 must hold from the start.
  on_deviceTypeAdded(QStringLiteral("New Device"), QModelIndex());
}

DeviceTypePtr NewDeviceTreeModel::deviceType(const QModelIndex& index) const {
  return index.isValid() ? typeOf(itemFromIndex(index)) : DeviceTypePtr();
}

// Compares objects, not ids: a registered type is not owned even if its clone here has the same
// XML id. Null is never owned, because forTree skips it.
bool NewDeviceTreeModel::owns(const DeviceTypePtr& type) const {
  bool found = false;
  std::set<const morlin::device::model::DeviceType*> seen;
  forItems(invisibleRootItem(), [&](QStandardItem* item) {
    forTree(
        typeOf(item), [&](const DeviceTypePtr& each) { found = found || each == type; }, seen);
  });
  return found;
}

// Compares ids, so it also finds a sub-device that is declared in a type but has no item.
bool NewDeviceTreeModel::bears(const QString& xmlId) const {
  const util::XmlString id(xmlId);
  bool found = false;
  std::set<const morlin::device::model::DeviceType*> seen;
  forItems(invisibleRootItem(), [&](QStandardItem* item) {
    forTree(
        typeOf(item), [&](const DeviceTypePtr& each) { found = found || each->getXmlId() == id; }, seen);
  });
  return found;
}

// Collects the types that declare `type`, lets the registry do the rename, then rewrites those
// declarations and signals the repaint. When the registry refuses, the method returns before it
// has touched a declaration.
bool NewDeviceTreeModel::renameDeviceType(const DeviceTypePtr& type, const QString& xmlId) {
  if (!owns(type)) {
    return false;
  }
  // The old id is copied up front because the entries named after it must still be recognised once
  // the rename has gone through.
  const util::XmlString oldId = type->getXmlId();
  const util::XmlString newId(xmlId);
  // Whoever declares the type as a sub-device follows the new id: the entry named after the old
  // id is named after the new one, another name is kept.
  std::set<const morlin::device::model::DeviceType*> seen;
  std::vector<DeviceTypePtr> declaring;
  forItems(invisibleRootItem(), [&](QStandardItem* item) {
    forTree(
        typeOf(item),
        [&](const DeviceTypePtr& each) {
          const DeviceTypeSubdevices& subdevices = each->subdevices();
          for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
            if (DeviceTypeSubdevices::subdeviceTypeFromIterator(it) == type) {
              declaring.push_back(each);
              // One match is enough to list the parent; all its matching entries are gathered
              // after the rename.
              break;
            }
          }
        },
        seen);
  });
  if (!morlin::device::model::DeviceTypeRegistry::singleton()->renameDeviceType(type, newId)) {
    return false;
  }
  for (const DeviceTypePtr& parent : declaring) {
    // The names are gathered first because the second loop changes the very entries this one
    // iterates over.
    std::vector<util::XmlString> names;
    const DeviceTypeSubdevices& subdevices = parent->subdevices();
    for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
      if (DeviceTypeSubdevices::subdeviceTypeFromIterator(it) == type) {
        names.push_back(DeviceTypeSubdevices::instanceNameFromIterator(it));
      }
    }
    for (const util::XmlString& name : names) {
      // With Motor renamed to Drive, an entry named Motor is removed and added again as Drive,
      // while an entry named left keeps its name and now refers to Drive.
      if (name == oldId) {
        parent->removeSubdevice(name);
        parent->addSubdevice(newId, type, newId);
      } else {
        parent->addSubdevice(newId, type, name);
      }
    }
  }
  // The items paint the id they read from their types.
  forItems(invisibleRootItem(), [&](QStandardItem* item) {
    if (typeOf(item) == type) {
      emit dataChanged(item->index(), item->index());
    }
  });
  return true;
}

void NewDeviceTreeModel::on_deviceTypeAdded(const QString& xmlId, const QModelIndex& parent) {
  QStandardItem* const parentItem = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
  if (!parentItem) {
    return;
  }
  const util::XmlString id(xmlId);
  // The invisible root stands for no type, so a top-level add skips both the duplicate check and
  // the declaration.
  const DeviceTypePtr parentType = parentItem != invisibleRootItem() ? typeOf(parentItem) : DeviceTypePtr();
  if (parentType) {
    // A declaration replaces one of the same name: a second add would show two children of
    // which only one is saved.
    const DeviceTypeSubdevices& subdevices = parentType->subdevices();
    for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
      // Name and id are both compared: if the parent has an entry named left for the id Motor,
      // adding Motor is refused as well.
      if (DeviceTypeSubdevices::instanceNameFromIterator(it) == id ||
          DeviceTypeSubdevices::subdeviceIdFromIterator(it) == id) {
        logNewDeviceNote("Device \"" + id.toStdString() + "\" is already a sub-device of \"" +
                         parentType->getXmlId().toStdString() + "\".");
        return;
      }
    }
  }
  DeviceTypePtr type;
  if (const DeviceTypePtr registered =
          morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(id)) {
    type = registered->clone();
  } else {
    type = _createNewDeviceType(QStringLiteral("New Device"), true, false, QStringLiteral("Choose Path"),
                                QStringLiteral("Choose Filename"));
  }
  logNewDeviceNote("Adding device " + type->getXmlId().toStdString());
  QStandardItem* const item = appendType(type, parentItem);
  if (parentType) {
    parentType->addSubdevice(id, type, id);
  }
  appendSubdevicesFromOtherFiles(type, item);
  emit dataChanged(item->index(), item->index());
  emit layoutChanged();
}

// The parent item takes ownership of the new one. QStandardItem keeps one value for the display
// and edit roles, which is why NewDeviceDelegate finds the wrapper under Qt::EditRole.
QStandardItem* NewDeviceTreeModel::appendType(const DeviceTypePtr& type, QStandardItem* parent) {
  auto* const item = new QStandardItem;
  item->setData(QVariant::fromValue(DeviceTypeWrapper(type)), Qt::DisplayRole);
  item->setEditable(false);
  parent->appendRow(item);
  return item;
}

void NewDeviceTreeModel::appendSubdevicesFromOtherFiles(const DeviceTypePtr& type, QStandardItem* item) {
  // The clone holds its own copies of the sub-devices, already declared: their items show those
  // copies, so the saved type declares each sub-device once.
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    const DeviceTypePtr& subtype = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // For a type in a.xml with sub-devices in b.xml and a.xml, only the first gets an item. The
    // other is not descended into either, so its own sub-devices get no items. The null test comes
    // first because sameFile dereferences both pointers.
    if (subtype && !sameFile(subtype, type)) {
      logNewDeviceNote("Adding device " + subtype->getXmlId().toStdString());
      appendSubdevicesFromOtherFiles(subtype, appendType(subtype, item));
    }
  }
}

void NewDeviceTreeModel::on_deviceTypeRemoved(const QModelIndex& index) {
  if (!index.isValid() || !itemFromIndex(index)) {
    logNewDeviceNote("invalid QModelIndex!!");
    return;
  }
  removeItem(itemFromIndex(index));
}

void NewDeviceTreeModel::removeItem(QStandardItem* item) {
  // Rows are taken from the last to the first, since each call removes its row and would shift the
  // ones after it.
  for (int row = item->rowCount() - 1; row >= 0; --row) {
    removeItem(item->child(row));
  }
  // Qt reports no parent for a top-level item, so null here means the item hangs from the
  // invisible root.
  QStandardItem* const parent = item->parent();
  if (!parent) {
    // The replacement is appended before the old row goes, so the tree is not empty even in
    // between. With a single top-level item the new one starts in row 1 and moves up to row 0.
    on_deviceTypeAdded(QStringLiteral("New Device"), QModelIndex());
  } else if (const DeviceTypePtr parentType = typeOf(parent)) {
    const DeviceTypePtr type = typeOf(item);
    // Names are collected before anything is removed, so the iteration does not run over a
    // changing container. A type declared under several names loses all of those entries.
    std::vector<util::XmlString> names;
    const DeviceTypeSubdevices& subdevices = parentType->subdevices();
    for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
      if (DeviceTypeSubdevices::subdeviceTypeFromIterator(it) == type) {
        names.push_back(DeviceTypeSubdevices::instanceNameFromIterator(it));
      }
    }
    // If no entry refers to this very object, its XML id serves as the entry name, as
    // on_deviceTypeAdded uses the id for both.
    if (names.empty() && type) {
      names.push_back(type->getXmlId());
    }
    for (const util::XmlString& name : names) {
      parentType->removeSubdevice(name);
    }
  }
  (parent ? parent : invisibleRootItem())->removeRow(item->row());
}

DeviceTypePtr NewDeviceTreeModel::_createNewDeviceType(const QString& xmlId, bool topLevel, bool autoConnect,
                                                       const QString&, const QString&) {
  const DeviceTypePtr type = morlin::device::model::DeviceType::create(util::XmlString(xmlId), {}, {});
  type->setTopLevel(topLevel);
  type->setAutoConnect(autoConnect);
  type->setPluginInfo(util::PluginInfo::create(boost::filesystem::path(), nullptr, "dev",
                                               {util::XmlString("simulation"), util::XmlString("dialog")}));
  return type;
}

} // namespace designer
} // namespace device
} // namespace canvo
