/*
 * Keeps the editor's translations, icons and names for device types in step with the framework's
 * device-type registry. Once init() has registered the singleton as an observer, announcements
 * arrive in on_notify(), which resolves the XML id to a type and passes it to registered(),
 * attached() or detached(). Registration fills three maps, for the type and its sub-device types,
 * and the lookup methods read them later, falling back to the global translations or the folder
 * icon on a miss. Plugging and unplugging change the open projects instead and end in
 * pnpDevicesChanged.
 */
#include "canvo/device/DeviceTypeRegistry.h"

#include <functional>
#include <set>

#include <QApplication>
#include <QDebug>
#include <QStyle>

#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/RemoveDeviceInstance.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/PixmapGenerator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "tyk/qt/translation/Loader.h"

namespace canvo {
namespace device {

namespace {

// Records that init() ran without a later done(). It is kept apart from _observing, which start()
// and stop() use to pair registration with deregistration.
bool started = false;

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceTypePtr;

// The full path is also the key of _translationFiles, so types described in one file share one
// container.
QString descriptionFile(const morlin::device::model::DeviceType& type) {
  return QString::fromStdString((type.path() / type.fileName()).string());
}

// Reads through QImage and gives a null pixmap when there is no readable image. Callers test for
// that and choose their own fallback.
QPixmap readPixmap(const boost::filesystem::path& file) {
  const QImage image = sdf::PixmapGenerator::readImage(QString::fromStdString(file.string()));
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// An instance without a type matches no id.
bool hasType(const DeviceInstance& instance, const util::XmlString& xmlId) {
  const DeviceTypePtr type = instance.deviceType();
  return type && type->getXmlId() == xmlId;
}

// The sub-device walk, keeping the types already taken in on this path: a cycle ends there.
void takeInSubDevices(const DeviceTypePtr& parent, DeviceTypeRegistry::ContainerPtr container,
                      std::set<const void*>& visited,
                      const std::function<void(const DeviceTypePtr&, const DeviceTypePtr&,
                                               DeviceTypeRegistry::ContainerPtr&)>& step) {
  // The container comes in by value but goes to step by reference. A container that step puts in
  // its place therefore serves this sub-device's own subtree and the siblings after it, while the
  // caller's pointer stays as it was.
  const auto& table = parent->subdevices();
  for (auto it = table.begin(); it != table.end(); ++it) {
    const DeviceTypePtr& sub = morlin::device::model::DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    // Skips empty entries and types already on the path from the root. If A holds B and B holds A,
    // the walk steps into B, finds A visited and goes back.
    if (!sub || visited.count(sub.get())) {
      continue;
    }
    step(parent, sub, container);
    visited.insert(sub.get());
    takeInSubDevices(sub, container, visited, step);
    // Taking the type out again limits the set to the current path. If A holds B and C, and both
    // hold D, then D is handled twice, once with B as parent and once with C.
    visited.erase(sub.get());
  }
}

} // namespace

DeviceTypeRegistry::DeviceTypeRegistry() = default;

// After done() this does nothing, because _observing is already false.
DeviceTypeRegistry::~DeviceTypeRegistry() { stop(); }

DeviceTypeRegistry* DeviceTypeRegistry::singleton() {
  static DeviceTypeRegistry registry;
  return &registry;
}

void DeviceTypeRegistry::init() {
  singleton()->start();
  started = true;
}

void DeviceTypeRegistry::done() {
  singleton()->stop();
  started = false;
}

bool DeviceTypeRegistry::initialized() { return started; }

void DeviceTypeRegistry::start() {
  // The flag makes a repeated init() harmless: the observer is registered once and later
  // deregistered once.
  if (!_observing) {
    morlin::device::model::DeviceTypeRegistry::singleton()->registerObserver(this);
    _observing = true;
  }
}

void DeviceTypeRegistry::stop() {
  if (_observing) {
    morlin::device::model::DeviceTypeRegistry::singleton()->deregisterObserver(this);
    _observing = false;
  }
}

void DeviceTypeRegistry::on_notify(const morlin::observer::DataRole& role,
                                   const morlin::observer::Observable*,
                                   const tyk::core::variant::Variant& value) {
  // Other roles are dropped before the value is read, since it need not hold an XML id for them.
  if (role != morlin::observer::REGISTRY_CHANGED && role != morlin::observer::DEVICE_PLUGGED_IN &&
      role != morlin::observer::DEVICE_UNPLUGGED) {
    return;
  }
  util::XmlString xmlId;
  try {
    // A value that cannot be read as an XmlString throws here, and the notification is ignored.
    xmlId = value.get<util::XmlString>();
  } catch (const std::exception&) {
    return;
  }
  // A notification naming no registered type is passed over.
  const DeviceTypePtr type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(xmlId);
  if (!type) {
    return;
  }
  if (role == morlin::observer::REGISTRY_CHANGED) {
    registered(type);
  } else if (role == morlin::observer::DEVICE_PLUGGED_IN) {
    attached(type);
  } else {
    detached(type);
  }
}

// Stores the type's translations and icon, then does the same for its sub-devices, and announces
// the type last. A file already in _translationFiles is not read again. A file without
// translations, or one that fails to load, is not recorded there and is examined again at the next
// registration.
void DeviceTypeRegistry::registered(const DeviceTypePtr& type) {
  const QString file = descriptionFile(*type);
  ContainerPtr container;
  const auto known = _translationFiles.find(file);
  if (known != _translationFiles.end()) {
    container = known->second;
  } else if (!tyk::qt::translation::Loader::mayHoldTranslations(file)) {
    qDebug().noquote() << file + QStringLiteral(": file holds no translations element");
  } else {
    tyk::qt::translation::Loader loader;
    if (loader.load(file)) {
      container = loader.container();
      _translationFiles[file] = container;
    } else {
      qDebug().noquote() << (loader.currentError().isEmpty()
                                 ? file + QStringLiteral(": the file cannot be read")
                                 : loader.currentError());
    }
  }
  // Without a container an earlier entry for this id stays in place; with one, the newer container
  // replaces it.
  if (container) {
    if (_translators.count(type->getId())) {
      qDebug().noquote() << QStringLiteral("Overriding already registered translation for device %1.")
                                .arg(type->getXmlId().toQString());
    }
    _translators[type->getId()] = container;
  }
  // The icon's file name is relative to the type's directory. When no image can be read nothing is
  // stored, and getIcon() answers with the default icon unless an earlier one is held.
  const QPixmap icon = readPixmap(type->path() / type->guiInfo().icon());
  if (!icon.isNull()) {
    _icons[type->getId()] = QIcon(icon);
  }
  // The container just stored is shared, not copied, so translations merged in from sub-devices
  // also become visible under this type's id.
  loadSubDevices(type, container);
  // Sent last, so that a directly connected listener already finds the translations and icons of
  // the type and its sub-devices.
  emit deviceTypeAdded(type);
}

void DeviceTypeRegistry::loadSubDevices(const DeviceTypePtr& type, ContainerPtr container) {
  if (!type) {
    return;
  }
  // The walk starts with the type itself marked as visited, so a type that contains itself is not
  // taken in as its own sub-device.
  std::set<const void*> visited{type.get()};
  takeInSubDevices(type, container, visited,
                   [this](const DeviceTypePtr& parent, const DeviceTypePtr& sub, ContainerPtr& current) {
                     const QString file = descriptionFile(*sub);
                     ContainerPtr subContainer;
                     const auto known = _translationFiles.find(file);
                     if (known != _translationFiles.end()) {
                       subContainer = known->second;
                     } else {
                       tyk::qt::translation::Loader loader;
                       if (loader.load(file)) {
                         subContainer = loader.container();
                         // The sub-device's own file stands for the merged translations of its container.
                         _translationFiles[file] = current;
                       }
                     }
                     // A sub-device described in the same file as its parent can yield the very
                     // container in use; the comparison keeps it from being added to itself.
                     if (subContainer && subContainer != current) {
                       if (current) {
                         current->add(subContainer);
                       } else {
                         current = subContainer;
                       }
                     }
                     // emplace leaves an existing entry alone, so a sub-device type that already
                     // has a translator, for example from its own registration, keeps it.
                     _translators.emplace(sub->getId(), current);
                     // The icon is looked up in the parent's directory, not in the sub-device
                     // type's own.
                     const QPixmap icon = readPixmap(parent->path() / sub->guiInfo().icon());
                     _icons[sub->getId()] = icon.isNull() ? defaultIcon() : QIcon(icon);
                   });
}

// Visits the given instance and everything below it. The flag is written only where it differs, so
// a tree already in the wanted state returns false and gives the callers no reason to emit
// pnpDevicesChanged.
bool DeviceTypeRegistry::setHidden(DeviceInstance* instance, const util::XmlString& xmlId, bool hidden) {
  if (!instance) {
    return false;
  }
  bool changed = false;
  // Iterative over the instance tree, which a file may make deep.
  std::vector<DeviceInstance*> pending{instance};
  while (!pending.empty()) {
    DeviceInstance* current = pending.back();
    pending.pop_back();
    if (hasType(*current, xmlId) && current->hidden() != hidden) {
      current->setHidden(hidden);
      changed = true;
    }
    const auto& subdevices = current->subdevices();
    for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
      if (const auto& sub = morlin::device::model::DeviceInstanceSubdevices::instanceFromIterator(it)) {
        pending.push_back(sub.get());
      }
    }
  }
  return changed;
}

// A top-level type is marked as connected in every open project, and added to those that have no
// instance of it. For any other type the matching sub-device instances are shown again, which
// undoes the hiding done by detached().
void DeviceTypeRegistry::attached(const DeviceTypePtr& type) {
  bool changed = false;
  const util::XmlString xmlId = type->getXmlId();
  // Without a project manager the list is empty and the loops below do nothing.
  const QList<project::Project*> projects =
      project::Manager::singleton() ? project::Manager::singleton()->projects() : QList<project::Project*>();
  if (type->topLevel()) {
    // A top-level type counts as a change even when no project is open, so the signal goes out
    // regardless.
    changed = true;
    for (project::Project* project : projects) {
      bool found = false;
      for (const project::DevicePtr& device : project->devices()) {
        if (hasType(*device->deviceInstance(), xmlId)) {
          device->deviceInstance()->setConnected(true);
          found = true;
        }
      }
      if (!found) {
        // addDevice() can come back empty; there is then no instance to mark and the project is
        // passed over.
        if (const project::DevicePtr device = project->addDevice(type->getId())) {
          device->deviceInstance()->setConnected(true);
        }
      }
    }
  } else {
    for (project::Project* project : projects) {
      for (const project::DevicePtr& device : project->devices()) {
        // setHidden() has to stand on the left of the ||. The other way round, the first device
        // that changed would short-circuit the calls for all later ones and leave their flags as
        // they were.
        changed = setHidden(device->deviceInstance().get(), xmlId, false) || changed;
      }
    }
  }
  if (changed) {
    emit pnpDevicesChanged();
  }
}

// Top-level devices that nothing in the project refers to are removed, while sub-device instances
// are only hidden, so that attached() can show them again.
void DeviceTypeRegistry::detached(const DeviceTypePtr& type) {
  bool changed = false;
  const util::XmlString xmlId = type->getXmlId();
  const QList<project::Project*> projects =
      project::Manager::singleton() ? project::Manager::singleton()->projects() : QList<project::Project*>();
  if (type->topLevel()) {
    changed = true;
    for (project::Project* project : projects) {
      // The loop runs over its own copy of the list, because push() executes the removal at once
      // and can change the project's devices during the walk.
      const QList<project::DevicePtr> devices = project->devices();
      for (const project::DevicePtr& device : devices) {
        // A device still referenced in the project is kept, so that whatever uses it does not lose
        // its instance.
        if (hasType(*device->deviceInstance(), xmlId) &&
            !project->morlinProject()->isDeviceInstanceReferenced(device->deviceInstance())) {
          project->undoStack()->push(new project::actions::RemoveDeviceInstance(device));
        }
      }
      for (const project::DevicePtr& device : project->devices()) {
        if (hasType(*device->deviceInstance(), xmlId)) {
          device->deviceInstance()->setConnected(false);
          break;
        }
      }
    }
  } else {
    for (project::Project* project : projects) {
      for (const project::DevicePtr& device : project->devices()) {
        changed = setHidden(device->deviceInstance().get(), xmlId, true) || changed;
      }
    }
  }
  if (changed) {
    emit pnpDevicesChanged();
  }
}

void DeviceTypeRegistry::emitPnpDevicesChanged() { emit pnpDevicesChanged(); }

DeviceTypeRegistry::ContainerPtr DeviceTypeRegistry::translator(const DeviceTypeId& id) const {
  const auto found = _translators.find(id);
  return found == _translators.end() ? ContainerPtr() : found->second;
}

// Every translated lookup by type ends here. A null container, or one that lacks the text, sends
// the text to the global translations.
QString DeviceTypeRegistry::translate(const ContainerPtr& container, const QString& text) const {
  if (container && container->contains(text)) {
    return container->tr(text, true);
  }
  return tr(text);
}

QString DeviceTypeRegistry::tr(const DeviceTypeId& id, const QString& text) const {
  return translate(translator(id), text);
}

QString DeviceTypeRegistry::tr(const QString& text) const {
  return sdf::ActorTypeRegistry::singleton()->tr(text);
}

QString DeviceTypeRegistry::getName(const DeviceTypeId& id) const {
  const DeviceTypePtr type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(id);
  if (!type) {
    return QString();
  }
  return translate(translator(id), type->guiInfo().name().toQString());
}

QString DeviceTypeRegistry::getName(const DeviceInstance* instance) const {
  if (!instance) {
    return QString();
  }
  // The text looked up stays the name of the given instance; only the container changes on the way
  // up. A sub-device's name can therefore be translated by the description of the device that
  // contains it.
  const QString name = instance->instanceName().toQString();
  // The visited set ends a parent chain that a fault makes circular.
  std::set<const DeviceInstance*> visited;
  for (const DeviceInstance* current = instance; current && visited.insert(current).second;
       current = current->getParentDeviceInstance()) {
    if (const DeviceTypePtr type = current->deviceType()) {
      const ContainerPtr container = translator(type->getId());
      if (container && container->contains(name)) {
        return container->tr(name, true);
      }
    }
  }
  return tr(name);
}

QString DeviceTypeRegistry::getXmlId(const DeviceTypeId& id) const {
  const DeviceTypePtr type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(id);
  return type ? type->getXmlId().toQString() : QString();
}

QString DeviceTypeRegistry::getXmlId(const DeviceInstance* instance) const {
  if (!instance || !instance->deviceType()) {
    return QString();
  }
  return instance->deviceType()->getXmlId().toQString();
}

QString DeviceTypeRegistry::getActorVariantName(const morlin::sdf::ActorVariantRegistry& registry,
                                                const morlin::sdf::ActorVariantDescriptor::Id& id) const {
  const auto descriptor = registry.getType(id);
  if (!descriptor || !descriptor->deviceInstance()) {
    return QString();
  }
  const DeviceTypePtr type = descriptor->deviceInstance()->deviceType();
  // A device instance without a type leaves the container null, and translate() then uses the
  // global translations.
  const ContainerPtr container = type ? translator(type->getId()) : ContainerPtr();
  const QString variantName = descriptor->variantName().toQString();
  const sdf::ActorTypeRegistry* units = sdf::ActorTypeRegistry::singleton();
  // The caption is chosen in three steps. A variant named like its actor type takes that type's
  // name from the unit registry. Otherwise a display name is returned as it stands, and without
  // one the variant name is translated through the device type.
  if (variantName == units->getTypeName(descriptor->actorTypeId())) {
    return units->getName(descriptor->actorTypeId());
  }
  const util::XmlString& displayName = descriptor->guiInfo().name();
  if (displayName.toQString().isEmpty()) {
    return translate(container, variantName);
  }
  return displayName.toQString();
}

const QIcon& DeviceTypeRegistry::defaultIcon() const {
  if (!_defaultIcon) {
    _defaultIcon.reset(new QIcon);
    // The style exists only with a QApplication. Under a plain QCoreApplication the icon stays
    // empty, and since it is made just once it remains so afterwards.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyle* style = QApplication::style();
      _defaultIcon->addPixmap(style->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::Off);
      // Item views ask for the On state when a branch is expanded, which gives the open folder.
      _defaultIcon->addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::On);
    }
  }
  return *_defaultIcon;
}

const QIcon& DeviceTypeRegistry::getIcon(const DeviceTypeId& id) const {
  // Uses find() rather than operator[], so asking for an unknown id does not create an empty entry
  // that would hide the default icon.
  const auto found = _icons.find(id);
  return found == _icons.end() ? defaultIcon() : found->second;
}

} // namespace device
} // namespace canvo
