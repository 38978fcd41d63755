/*
 * Lays out one device type as rows of a label and a value, and repeats the layout below each
 * sub-device. Most value cells hold only the type, and PropertiesDelegate picks the property by
 * the label beside it. Changing the type or the editing rule discards all rows and builds them
 * again, because whether an XML id is editable is fixed when its row is built.
 */
#include "canvo/device/designer/PropertiesTreeModel.h"

#include "canvo/device/designer/DeviceTypeWrapper.h"
#include "morlin/device/model/DeviceType.h"
#include "tessil/pluginloader/PluginInfo.h"

using morlin::device::model::DeviceTypePtr;
using morlin::device::model::DeviceTypeSubdevices;

namespace canvo {
namespace device {
namespace designer {

namespace {

// These labels are also the keys that PropertiesDelegate compares, so they are neither translated
// nor editable.
QStandardItem* descriptionItem(const QString& text) {
  auto* const item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

QStandardItem* valueItem(const DeviceTypePtr& type, bool editable = true) {
  auto* const item = new QStandardItem;
  item->setData(QVariant::fromValue(DeviceTypeWrapper(type)), Qt::DisplayRole);
  item->setEditable(editable);
  return item;
}

} // namespace

PropertiesTreeModel::PropertiesTreeModel(const DeviceTypePtr& type) : QStandardItemModel(nullptr) {
  DeviceTypeWrapper::registerMetaType();
  setColumnCount(2);
  setHorizontalHeaderLabels({tr("Type"), tr("Value")});
  _type = type;
  _buildTree(type, QModelIndex());
}

void PropertiesTreeModel::setDeviceType(const DeviceTypePtr& type) {
  removeDeviceType();
  _type = type;
  _buildTree(type, QModelIndex());
}

// Must leave _type alone: setIdEditing passes _type by reference to setDeviceType, which calls
// this before it reads the argument, so a reset here would empty the pane. Removing rows, unlike
// clear(), also keeps the columns and header labels.
void PropertiesTreeModel::removeDeviceType() { removeRows(0, rowCount()); }

void PropertiesTreeModel::setIdEditing(const EditablePredicate& editable, const Renamer& renamer) {
  _editable = editable;
  _renamer = renamer;
  // Rows built before take the rule as well.
  setDeviceType(_type);
}

bool PropertiesTreeModel::renameDeviceType(const DeviceTypePtr& type, const QString& xmlId) {
  // The renamer is tested first because calling an empty std::function throws.
  return _renamer && type && _renamer(type, xmlId);
}

void PropertiesTreeModel::_buildTree(const DeviceTypePtr& type, const QModelIndex& parent) {
  if (!type) {
    return;
  }
  QStandardItem* const root = parent.isValid() ? itemFromIndex(parent) : invisibleRootItem();
  if (!root) {
    return;
  }
  // The XML id of a registered type is never edited here: the registry's entries stay as loaded.
  const bool idEditable = _editable && _editable(type);
  root->appendRow({descriptionItem(QStringLiteral("XmlId")), valueItem(type, idEditable)});
  root->appendRow({descriptionItem(QStringLiteral("Path")), valueItem(type)});
  root->appendRow({descriptionItem(QStringLiteral("Filename")), valueItem(type)});
  root->appendRow({descriptionItem(QStringLiteral("Toplevel")), valueItem(type)});
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    const DeviceTypePtr& subtype = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // The id is stored as plain text, which the delegate draws directly. A declaration without a
    // type object shows its declared id and gets no rows below it.
    auto* const id =
        new QStandardItem(subtype ? subtype->getXmlId().toQString()
                                  : DeviceTypeSubdevices::subdeviceIdFromIterator(it).toQString());
    id->setEditable(false);
    QStandardItem* const description = descriptionItem(QStringLiteral("Subdevice"));
    root->appendRow({description, id});
    // The row must already be in the model at this point. An item outside a model has an invalid
    // index, and _buildTree would then put the sub-device's rows at the root.
    _buildTree(subtype, description->index());
  }
  QStandardItem* const plugins = descriptionItem(QStringLiteral("Plugin Info"));
  root->appendRow(plugins);
  // Without plug-in info the "Plugin Info" row stays in place and simply has no children.
  if (const auto& info = type->getPluginInfo()) {
    for (auto it = info->begin(); it != info->end(); ++it) {
      // The kind cell keeps the editable default of a standard item.
      plugins->appendRow(
          {new QStandardItem(util::PluginInfo::typeFromIterator(it).toQString()), valueItem(type)});
    }
  }
  QStandardItem* const gui = descriptionItem(QStringLiteral("Gui Info"));
  root->appendRow(gui);
  gui->appendRow({descriptionItem(QStringLiteral("Name")), valueItem(type)});
  gui->appendRow({descriptionItem(QStringLiteral("Detailed")), valueItem(type)});
  gui->appendRow({descriptionItem(QStringLiteral("Icon")), valueItem(type)});
}

} // namespace designer
} // namespace device
} // namespace canvo
