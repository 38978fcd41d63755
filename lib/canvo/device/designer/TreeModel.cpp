/*
 * Fills a tree once, in the constructor, from the registry of device types, and then answers which
 * type a row stands for. A map keyed on the item pointer ties the two together and grows as items
 * are appended. Sub-devices are added by recursion, so a type used under two parents gets an item
 * under each.
 */
#include "canvo/device/designer/TreeModel.h"

#include <string>

#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "tessil/Log.h"

using morlin::device::model::DeviceTypePtr;
using morlin::device::model::DeviceTypeSubdevices;

namespace canvo {
namespace device {
namespace designer {

namespace {
void logTreeNote(const std::string& text) { tessil::Log::singleton() << tessil::Log::Note << text << '\n'; }
} // namespace

TreeModel::TreeModel(QObject* parent) : QStandardItemModel(parent) {
  auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto it = registry->getByXmlIdBegin(); it != registry->getByXmlIdEnd(); ++it) {
    logTreeNote(std::string(63, '*'));
    logTreeNote("Device " + it->second->getXmlId().toStdString());
    on_deviceTypeAdded(it->second, nullptr);
  }
  // Connected after the fill, so nothing emitted while the rows are added is logged.
  connect(this, &QStandardItemModel::dataChanged, this, &TreeModel::on_dataChanged);
}

DeviceTypePtr TreeModel::deviceType(const QModelIndex& index) const {
  if (!index.isValid()) {
    return DeviceTypePtr();
  }
  const auto found = _types.find(itemFromIndex(index));
  return found == _types.end() ? DeviceTypePtr() : found->second;
}

void TreeModel::on_deviceTypeAdded(const DeviceTypePtr& type, QStandardItem* parent) {
  if (!type) {
    return;
  }
  logTreeNote("Adding : \"" + type->getXmlId().toStdString() + "\"");
  auto* const item = new QStandardItem(type->getXmlId().toQString());
  item->setEditable(false);
  (parent ? parent : invisibleRootItem())->appendRow(item);
  _types[item] = type;
  // The folder counts too, so files of the same name in different folders stay distinct. A
  // sub-device skipped for sharing this file takes its own sub-devices with it, since only the
  // recursive call would visit them.
  const auto file = type->path() / type->fileName();
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    const DeviceTypePtr& subtype = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // A sub-device described in the type's own file is part of that description: no item.
    if (subtype && subtype->path() / subtype->fileName() != file) {
      on_deviceTypeAdded(subtype, item);
    }
  }
}

void TreeModel::on_dataChanged() { logTreeNote("TreeModel: Signal dataChanged() emitted!"); }

} // namespace designer
} // namespace device
} // namespace canvo
