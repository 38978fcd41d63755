#include "canvo/project/Device.h"

#include <QAction>

#include "canvo/Actions.h"

#include <typeinfo>
#include <utility>

#include <QCoreApplication>
#include <QPixmap>

#include "canvo/device/DeviceTypeRegistry.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/VariableDevice.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {

namespace {

// The meta types the queued calls carry, registered once before the first device exists.
void registerMetaTypes() {
  static const bool registered = [] {
    qRegisterMetaType<plugin::plugin::DataRole>("plugin::plugin::DataRole");
    qRegisterMetaType<tyk::core::variant::Variant>("tyk::core::variant::Variant");
    qRegisterMetaType<DevicePtr>("canvo::project::DevicePtr");
    qRegisterMetaType<Device::ActorVariantId>("canvo::project::Device::ActorVariantId");
    return true;
  }();
  (void)registered;
}

} // namespace

DevicePtr Device::create(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                         Project* project) {
  registerMetaTypes();
  DevicePtr device(new Device(instance, project));
  // One registration for every role: registering reaches each descendant of the instance, so eight
  // registrations cost eight times as much; on_notify passes over the roles it does not handle.
  instance->registerObserver(device.get());
  return device;
}

Device::Device(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance, Project* project)
    : QObject(nullptr), _instance(instance), _project(project) {
  const auto type = _instance->deviceType();
  if (type && type->getXmlId().toStdString() == "TYK GmbH Rovalo") {
    // The upload needs a connected robot; the switching runs in the device's thread.
    QAction* const upload = &Actions::singleton()->uploadCurrentProgramAction;
    upload->setEnabled(false);
    connect(this, &Device::connected, this, [upload] { upload->setEnabled(true); });
    connect(this, &Device::disconnected, this, [upload] { upload->setEnabled(false); });
  }
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Device::translate);
  translate();
}

Device::~Device() {
  disconnect(this, nullptr, this, nullptr);
  // The instance may notify from other threads: no call may reach the members that go now.
  _instance->deregisterObserver(this);
  _instance.reset();
}

QString Device::name() const {
  if (typeid(*_instance) == typeid(morlin::device::model::VariableDevice)) {
    return QCoreApplication::translate("canvo::project::Device", "Variables");
  }
  if (const auto type = _instance->deviceType()) {
    const std::string xmlId = type->getXmlId().toStdString();
    if (xmlId == "Generic" || xmlId == "MyFuncBlocks") {
      return canvo::device::DeviceTypeRegistry::singleton()->tr(type->getId(), QString::fromStdString(xmlId));
    }
  }
  return QString::fromStdString(_instance->instanceName().toStdString());
}

QIcon Device::icon() const {
  const auto type = _instance->deviceType();
  if (!type) {
    return QIcon(QPixmap());
  }
  const boost::filesystem::path file = type->path() / type->guiInfo().icon();
  return QIcon(QPixmap(QString::fromStdString(file.string())));
}

util::UniqueId<morlin::device::model::DeviceType> Device::deviceTypeId() const {
  const auto type = _instance->deviceType();
  return type ? type->getId() : util::UniqueId<morlin::device::model::DeviceType>::null;
}

void Device::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                       const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::DEVICE_CONNECTED:
    QMetaObject::invokeMethod(this, "on_connected", Qt::QueuedConnection);
    emit connected();
    break;
  case morlin::observer::DEVICE_DISCONNECTED:
    QMetaObject::invokeMethod(this, "on_disconnected", Qt::QueuedConnection);
    emit disconnected();
    break;
  case morlin::observer::DEVICE_MESSAGE: {
    bool ok = false;
    const auto message = value.get<std::pair<plugin::plugin::DataRole, tyk::core::variant::Variant>>(&ok);
    if (!ok) {
      break;
    }
    QMetaObject::invokeMethod(this, "on_messageReceived", Qt::QueuedConnection,
                              Q_ARG(plugin::plugin::DataRole, message.first),
                              Q_ARG(tyk::core::variant::Variant, message.second));
    emit messageReceived(message.first, message.second);
    break;
  }
  case morlin::observer::DEVICE_RENAMED:
    emit nameChanged(getPtr());
    break;
  case morlin::observer::VARIANT_ADDED:
  case morlin::observer::VARIANT_REMOVED:
  case morlin::observer::VARIANT_RENAMED: {
    bool ok = false;
    const ActorVariantId id = value.get<ActorVariantId>(&ok);
    if (!ok || !id) {
      break;
    }
    if (role == morlin::observer::VARIANT_ADDED) {
      emit variantInserted(getPtr(), id);
    } else if (role == morlin::observer::VARIANT_REMOVED) {
      emit variantRemoved(getPtr(), id);
    } else {
      emit variantRenamed(getPtr(), id);
    }
    break;
  }
  case morlin::observer::VARIANT_USE_COUNT_CHANGED: {
    bool ok = false;
    const int count = value.get<int>(&ok);
    emit useCountChanged(getPtr(), ok ? count : 0);
    break;
  }
  default:
    break;
  }
}

void Device::translate() {}

void Device::updateGui() {}

tyk::core::variant::Variant Device::simulationDirectExec(const tyk::core::variant::Variant& request,
                                                         const tyk::core::variant::Variant& argument) {
  return _instance->simulationDirectExec(request, argument);
}

void Device::on_connected() {
  tessil::Log::singleton() << tessil::Log::Note << "Connected to device \""
                           << _instance->instanceName().toStdString() << "\"." << '\n';
}

void Device::on_disconnected() {
  tessil::Log::singleton() << tessil::Log::Note << "Disconnected from device \""
                           << _instance->instanceName().toStdString() << "\"." << '\n';
}

void Device::on_messageReceived(plugin::plugin::DataRole, tyk::core::variant::Variant) {}

} // namespace project
} // namespace canvo
