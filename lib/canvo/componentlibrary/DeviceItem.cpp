/*
 * Builds one branch of the library's tree: a row for a device instance, with rows for its
 * sub-devices and for the variants bound to the diagram below it. The constructor recurses into
 * the sub-devices, then hands the variant ids to addActor, which looks each one up, makes a row of
 * items and places it. Captions, keywords and tooltips are worked out on request, whereas the icon
 * and the skill are read once at construction. Rows with a project device also listen for its
 * connection signals, to be repainted.
 */
#include "canvo/componentlibrary/DeviceItem.h"

#include <QPixmap>

#include "canvo/componentlibrary/ActorVariantItem.h"
#include "canvo/componentlibrary/FamilyItem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace canvo {
namespace componentlibrary {

using morlin::device::model::DeviceInstance;

// Device and instance are kept as raw pointers and not owned, so both must outlive the row. With a
// null parent the row is left for the caller to insert.
DeviceItem::DeviceItem(sdf::model::Model* model, project::Device* device, DeviceInstance* instance,
                       QStandardItem* parent)
    : QObject(), Item(model), _device(device), _instance(instance) {
  Q_ASSERT(instance);
  const auto type = _instance->deviceType();
  if (type) {
    const auto& info = type->guiInfo();
    if (!info.icon().empty()) {
      const QPixmap pixmap(QString::fromStdString((type->path() / info.icon()).string()));
      // A picture that is missing or can't be read gives a null pixmap; the item's icon is then
      // left unset.
      if (!pixmap.isNull()) {
        setIcon(pixmap);
      }
    }
    _skill = static_cast<unsigned int>(info.annotations().getIntegerValue("skill", 0));
  }
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);

  // The row must be in the tree before variant rows are sorted against their captions.
  if (parent) {
    parent->appendRow(this);
  }
  const auto& subdevices = _instance->subdevices();
  for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
    const auto& sub = (*it)->second;
    // Only a hidden type keeps a sub-device out of the tree. A sub-device whose instance is hidden
    // still gets a row, which reports it through isHidden, so it can be shown later without
    // building the row anew.
    if (sub && !(sub->deviceType() && sub->deviceType()->hidden())) {
      // The new item appends itself to this row, which then owns it.
      new DeviceItem(model, nullptr, sub.get(), this);
    }
  }
  // Only the variants bound to this diagram: a device holds those of every diagram of the
  // project, and walking them all for each diagram's library made opening a project take time
  // with the square of its diagrams.
  const morlin::sdf::Model* const diagram = model && model->getModel() ? model->getModel().get() : nullptr;
  for (const auto& variant : _instance->boundActorVariants().ofProgram(diagram)) {
    if (variant) {
      addActor(variant->id());
    }
  }
  if (_device) {
    connect(_device, &project::Device::connected, this, &DeviceItem::on_device_connected);
    connect(_device, &project::Device::disconnected, this, &DeviceItem::on_device_disconnected);
  }
}

DeviceItem::~DeviceItem() = default;

int DeviceItem::type() const { return DEVICE_ITEM_TYPE; }

bool DeviceItem::isVariableDevice() const {
  return dynamic_cast<const morlin::device::model::VariableDevice*>(_instance) != nullptr;
}

// A project device shows its own name, which can differ between devices of one type; a sub-device
// takes its name from the type registry.
QString DeviceItem::getCaption() const {
  if (_device) {
    return _device->name();
  }
  return canvo::device::DeviceTypeRegistry::singleton()->getName(_instance);
}

QString DeviceItem::getXmlId() const {
  const QString id = canvo::device::DeviceTypeRegistry::singleton()->getXmlId(_instance);
  return id.isNull() ? QString("") : id;
}

unsigned int DeviceItem::getSkill() const { return _skill; }

// Sets own to true only when the result is this row's own device. A device without a type, or of
// type "MyFuncBlocks" or "Generic", gives null unless it is the variable device. A sub-device asks
// the rows above it and leaves own false, because that device belongs to another row.
project::Device* DeviceItem::getDevice(bool* own) const {
  if (own) {
    *own = false;
  }
  if (_device) {
    if (!isVariableDevice()) {
      const auto type = _instance->deviceType();
      if (!type || type->getXmlId() == "MyFuncBlocks" || type->getXmlId() == "Generic") {
        return nullptr;
      }
    }
    if (own) {
      *own = true;
    }
    return _device;
  }
  // The qualifier is needed because QObject has a parent() too. A top-level row has no parent
  // item, and the result is null.
  const Item* const parentItem = dynamic_cast<const Item*>(QStandardItem::parent());
  return parentItem ? parentItem->getDevice() : nullptr;
}

DeviceInstance* DeviceItem::getDeviceInstance() const { return _instance; }

QStringList DeviceItem::getKeyWords() const {
  QStringList words(getCaption());
  const auto type = _instance->deviceType();
  if (!type) {
    return words;
  }
  const auto& annotations = type->guiInfo().annotations();
  const auto found = annotations.find("keywords");
  if (found != annotations.end()) {
    const util::KeyValue& keys = util::KeyValue::childrenFromIterator(found);
    // Only the keys under "keywords" count; their values are not read. Each key is translated in
    // the context of this device type.
    for (auto it = keys.beginInOrder(); it != keys.endInOrder(); ++it) {
      words << canvo::device::DeviceTypeRegistry::singleton()->tr(
          type->getId(), QString::fromStdString(util::KeyValue::keyFromIterator(it)));
    }
  }
  return words;
}

// With the name "Lamp" and the description "Gives light" the tip reads "Lamp: Gives light". If
// either is empty the other stands alone, without the colon.
QString DeviceItem::getToolTip() const {
  const auto type = _instance->deviceType();
  if (!type) {
    return QString();
  }
  auto* const registry = canvo::device::DeviceTypeRegistry::singleton();
  const QString name = registry->getName(type->getId());
  const std::string description = type->guiInfo().annotations().getValue("description", std::string());
  if (description.empty()) {
    return name;
  }
  const QString text = registry->tr(type->getId(), QString::fromStdString(description));
  return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
}

bool DeviceItem::isConnected() const { return _device && _device->isConnected(); }

bool DeviceItem::isHidden() const { return _instance->hidden(); }

// Does nothing when the diagram has no project or the variant is unknown, invisible or bound to
// another diagram, so callers need not check first.
void DeviceItem::addActor(const VariantId& id) {
  morlin::sdf::Model* const program = _model ? _model->getModel().get() : nullptr;
  if (!program || !program->getProject()) {
    return;
  }
  const auto variant = program->getProject()->actorVariantRegistry()->getType(id);
  if (!variant || !variant->guiInfo().isVisible() || variant->sdfModel() != program) {
    return;
  }
  QList<QStandardItem*> row;
  for (int column = 0; column < NUM_COLUMNS; ++column) {
    row << new ActorVariantItem(_model, variant, this);
  }
  // The first item stands for the whole row. It may end up under a family row, so it is not always
  // a direct child of this one.
  _variants[id] = row.first();
  addActor(row);
  // Done after the insertion, when the items have their place in the tree.
  for (QStandardItem* item : row) {
    static_cast<ActorVariantItem*>(item)->updateDragStatus();
  }
}

void DeviceItem::addActor(const QList<QStandardItem*>& row) {
  Q_ASSERT(!row.isEmpty());
  if (rowCount() > 0 && isVariableDevice()) {
    const QString caption = static_cast<Item*>(row.first())->getCaption();
    int low = 0;
    int high = rowCount() - 1;
    // Binary search, which relies on the rows being sorted by caption already. For D among A, C,
    // E: mid 1 is C, so low becomes 2; mid 2 is E, so high becomes 1, and the row goes in at 2,
    // before E.
    while (high >= low) {
      const int mid = (low + high) / 2;
      const Item* const at = dynamic_cast<const Item*>(child(mid, 0));
      Q_ASSERT(at);
      const QString other = at ? at->getCaption() : QString();
      if (other < caption) {
        low = mid + 1;
      } else {
        high = mid - 1;
        if (other == caption) {
          break;
        }
      }
    }
    insertRow(low, row);
    return;
  }
  // Blocks whose types name a family go under that family's row, the families in the order
  // their first blocks come.
  const ActorVariantItem* const variant = static_cast<ActorVariantItem*>(row.first());
  const QString family = variant->familyName();
  if (family.isEmpty() || isVariableDevice()) {
    appendRow(row);
    return;
  }
  for (int at = 0; at < rowCount(); ++at) {
    // The cast skips sub-device and variant rows, which share this level. Families are compared by
    // their untranslated name, so the language does not matter.
    FamilyItem* const group = dynamic_cast<FamilyItem*>(child(at, 0));
    if (group && group->name() == family) {
      group->appendRow(row);
      return;
    }
  }
  // The first block's type goes along because the family's caption is translated in the context of
  // that type.
  FamilyItem* const group = new FamilyItem(_model, family, variant->getTypeId());
  appendRow(group);
  group->appendRow(row);
}

// Erases the map entry without deleting the item; an unknown id changes nothing.
void DeviceItem::forgetActor(const VariantId& id) { _variants.erase(id); }

// The colour that marks a connected device is computed in data(), so it is enough to make the
// views ask again.
void DeviceItem::on_device_connected() { emitDataChanged(); }

void DeviceItem::on_device_disconnected() { emitDataChanged(); }

} // namespace componentlibrary
} // namespace canvo
