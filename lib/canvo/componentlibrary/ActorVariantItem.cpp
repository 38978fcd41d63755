/*
 * Presents one actor variant as an item of the component library and answers for its caption,
 * icon, quantities, search words and tool tip. The constructor settles what stays fixed: the
 * global variable behind a variable-device variant, whether it reads or writes, and the skill.
 * Most other answers are looked up on each call, while the icon and the caption's prefix are
 * cached in mutable members. Quantity and use count come from the device instance found by walking
 * up the parents, so they apply only once the item sits below a device row.
 */
#include "canvo/componentlibrary/ActorVariantItem.h"

#include <QCoreApplication>

#include "canvo/componentlibrary/DeviceItem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"

namespace canvo {
namespace componentlibrary {

namespace {

// Goes from the descriptor over its program to the project, and gives null when either is missing.
// The pointer does not own the registry, so callers use it at once and do not keep it.
const morlin::sdf::ActorVariantRegistry* registryOf(const morlin::sdf::ActorVariantDescriptor& avd) {
  morlin::sdf::Model* const program = avd.sdfModel();
  return program && program->getProject() ? program->getProject()->actorVariantRegistry().get() : nullptr;
}

// The two entries of a global variable ("speed reader", "speed writer"), marked for the
// translation tools.
const char* const Reader = QT_TRANSLATE_NOOP("canvo::componentlibrary::ActorVariantItem", "reader");
const char* const Writer = QT_TRANSLATE_NOOP("canvo::componentlibrary::ActorVariantItem", "writer");

// The marked texts are only looked up here, at run time, so a caption follows the current
// language. The context must be the same string as in the markers, or no translation is found.
QString translated(const char* text) {
  return QCoreApplication::translate("canvo::componentlibrary::ActorVariantItem", text);
}

} // namespace

// The parent argument is not used. parent() is set when the item is inserted into a row, so
// nothing in here can ask for the owning device.
ActorVariantItem::ActorVariantItem(sdf::model::Model* model,
                                   const boost::shared_ptr<morlin::sdf::ActorVariantDescriptor>& avd,
                                   QStandardItem*)
    : Item(model), _avd(avd) {
  Q_ASSERT(_avd);
  // The picture is made when the caption column is first drawn: the quantity and use-count items
  // of the row never show one, and a refresh draws only what is in view.
  setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
  if (dynamic_cast<morlin::device::model::VariableDevice*>(_avd->deviceInstance())) {
    // The variable device names its variants "<variable> reader" and "<variable> writer".
    const std::string name = _avd->variantName().toStdString();
    // Both endings have 7 characters with their space: "speed reader" has 12, which leaves
    // "speed". The length test keeps the unsigned subtraction from wrapping.
    if (name.size() >= 7 && _avd->sdfModel() && _avd->sdfModel()->getProject()) {
      _variable = _avd->sdfModel()->getProject()->globalVariableByName(name.substr(0, name.size() - 7));
    }
    // A name with any other ending counts as a writer.
    _reader = name.size() >= 6 && name.compare(name.size() - 6, 6, "reader") == 0;
  }
  if (const auto type = _avd->actorType()) {
    if (const auto info = type->info()) {
      // The skill stays 0 without an actor type, its info or the annotation.
      _skill = static_cast<unsigned int>(info->annotations().getIntegerValue("skill", 0));
    }
  }
}

int ActorVariantItem::type() const { return ACTOR_VARIANT_ITEM_TYPE; }

const QIcon& ActorVariantItem::icon() const {
  if (!_iconMade) {
    // Set before the picture is fetched, so that a call of icon() from within setIcon() does not
    // start over. It stays set without a registry too, so the picture is tried for just once.
    _iconMade = true;
    if (const auto* registry = registryOf(*_avd)) {
      const_cast<ActorVariantItem*>(this)->setIcon(
          canvo::sdf::ActorTypeRegistry::singleton()->getLibraryPixmap(*registry, _avd->id()));
    }
  }
  return Item::icon();
}

QString ActorVariantItem::getCaption() const {
  Q_ASSERT(_avd);
  // The caption uses the variable's present name and so follows a rename. Once the variable is
  // gone the lock fails and the registry's name is used.
  if (const auto variable = _variable.lock()) {
    // The prefix is rebuilt only when the name has changed; the empty test covers the first call.
    if (variable->getVarName() != _lastName || _prefix.isEmpty()) {
      _lastName = variable->getVarName();
      _prefix = QString::fromStdString(_lastName) + ' ';
    }
    return _prefix + translated(_reader ? Reader : Writer);
  }
  const auto* registry = registryOf(*_avd);
  return registry ? canvo::device::DeviceTypeRegistry::singleton()->getActorVariantName(*registry, _avd->id())
                  : _avd->variantName().toQString();
}

// Intermediate rows such as a family are passed over; the result is null for an item that is in no
// row or below no device.
const DeviceItem* ActorVariantItem::owningDevice() const {
  for (const QStandardItem* at = parent(); at; at = at->parent()) {
    if (const DeviceItem* const device = dynamic_cast<const DeviceItem*>(at)) {
      return device;
    }
  }
  return nullptr;
}

int ActorVariantItem::getQuantity() const {
  const DeviceItem* const device = owningDevice();
  if (!device || !_avd) {
    return QUANTITY_NOT_APPLICABLE;
  }
  const int remaining = device->getDeviceInstance()->getRemainingQuantity(_avd);
  // A negative remainder stands for no limit, while 0 is kept and means that none is left.
  return remaining < 0 ? QUANTITY_INFINITE : remaining;
}

int ActorVariantItem::getUseCount() const {
  const DeviceItem* const device = owningDevice();
  if (!device || !_avd) {
    return QUANTITY_NOT_APPLICABLE;
  }
  return device->getDeviceInstance()->getUseCount(_avd);
}

QString ActorVariantItem::getTypeName() const {
  Q_ASSERT(_avd);
  return canvo::sdf::ActorTypeRegistry::singleton()->getTypeName(_avd->actorTypeId());
}

QString ActorVariantItem::getXmlId() const {
  if (!_avd) {
    return QString("");
  }
  const auto type = _avd->actorType();
  return type ? type->getXmlId().toQString() : QString("");
}

unsigned int ActorVariantItem::getSkill() const { return _skill; }

project::Device* ActorVariantItem::getDevice(bool* own) const {
  // The item never owns the device it reports; the answer comes from its parent item.
  if (own) {
    *own = false;
  }
  const Item* const parentItem = dynamic_cast<const Item*>(parent());
  return parentItem ? parentItem->getDevice() : nullptr;
}

// The caption always comes first, and stays the only word when the type info or the registry is
// missing.
QStringList ActorVariantItem::getKeyWords() const {
  QStringList words(getCaption());
  const auto type = _avd ? _avd->actorType() : morlin::sdf::ActorTypePtr();
  const auto info = type ? type->info() : boost::shared_ptr<morlin::sdf::ActorTypeInfo>();
  const auto* registry = _avd ? registryOf(*_avd) : nullptr;
  if (!info || !registry) {
    return words;
  }
  const auto& annotations = info->annotations();
  const auto found = annotations.find("keywords");
  if (found != annotations.end()) {
    const util::KeyValue& keys = util::KeyValue::childrenFromIterator(found);
    // The search words are the keys of the annotation's children, not their values, taken in
    // stored order and translated.
    for (auto it = keys.beginInOrder(); it != keys.endInOrder(); ++it) {
      words << canvo::sdf::ActorTypeRegistry::singleton()->tr(
          *registry, _avd->id(), QString::fromStdString(util::KeyValue::keyFromIterator(it)));
    }
  }
  // The type's own name and a family's name, translated and as the type gives them, find the
  // block in either language ("logic", "Logik").
  const QString name = info->name().toQString();
  for (const QString& word : {name, family(), familyName()}) {
    // When the translation equals the untranslated family name, the word is entered once.
    if (!word.isEmpty() && !words.contains(word)) {
      words << word;
    }
  }
  return words;
}

QString ActorVariantItem::getToolTip() const {
  if (!_avd) {
    return QString();
  }
  const canvo::sdf::ActorTypeRegistry* const registry = canvo::sdf::ActorTypeRegistry::singleton();
  const QString name = registry->getName(_avd->actorTypeId());
  const QString description = registry->getDescription(_avd->actorTypeId());
  if (description.isEmpty()) {
    return name;
  }
  // With both parts present the tip reads "name: description"; with one missing the other stands
  // alone, without the colon.
  return name.isEmpty() ? description : name + QStringLiteral(": ") + description;
}

QString ActorVariantItem::familyName() const {
  const auto type = _avd ? _avd->actorType() : morlin::sdf::ActorTypePtr();
  if (!type || !type->info()) {
    return QString();
  }
  return QString::fromStdString(type->info()->annotations().getValue("family", std::string()));
}

QString ActorVariantItem::family() const {
  const QString name = familyName();
  // A name that is not empty implies a descriptor, so _avd needs no test of its own here.
  return name.isEmpty() ? name : canvo::sdf::ActorTypeRegistry::singleton()->tr(_avd->actorTypeId(), name);
}

QString ActorVariantItem::actorVariantName() const {
  return _avd ? _avd->variantName().toQString() : QString();
}

ActorVariantItem::VariantId ActorVariantItem::variantId() const {
  Q_ASSERT(_avd);
  // Where assertions are compiled out, a missing descriptor gives the null id.
  return _avd ? _avd->id() : VariantId::null;
}

morlin::sdf::ActorTypeId ActorVariantItem::getTypeId() const {
  return _avd ? _avd->actorTypeId() : morlin::sdf::ActorTypeId::null;
}

void ActorVariantItem::updateDragStatus() {
  // Only the drag bit changes; the other flags are kept. The flag reflects the quantity at the
  // time of the call, so call this again after the quantity has changed.
  setFlags(getQuantity() != 0 ? flags() | Qt::ItemIsDragEnabled : flags() & ~Qt::ItemIsDragEnabled);
}

} // namespace componentlibrary
} // namespace canvo
