#include "canvo/device/DeviceTypeRegistry.h"

#include <QCoreApplication>

#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"

namespace canvo {
namespace device {

namespace {
bool started = false;
} // namespace

DeviceTypeRegistry* DeviceTypeRegistry::singleton() {
  static DeviceTypeRegistry registry;
  return &registry;
}

void DeviceTypeRegistry::init() { started = true; }

void DeviceTypeRegistry::done() { started = false; }

bool DeviceTypeRegistry::initialized() { return started; }

QString DeviceTypeRegistry::tr(const util::UniqueId<morlin::device::model::DeviceType>& id,
                               const QString& text) const {
  const QString xmlId = getXmlId(id);
  if (!xmlId.isNull()) {
    const QByteArray context = xmlId.toUtf8();
    const QByteArray source = text.toUtf8();
    const QString own = QCoreApplication::translate(context.constData(), source.constData());
    if (own != text) {
      return own;
    }
  }
  return sdf::ActorTypeRegistry::singleton()->tr(text);
}

QString DeviceTypeRegistry::getName(const util::UniqueId<morlin::device::model::DeviceType>& id) const {
  return tr(id, getXmlId(id));
}

QString DeviceTypeRegistry::getXmlId(const util::UniqueId<morlin::device::model::DeviceType>& id) const {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(id);
  if (!type) {
    return QString();
  }
  return QString::fromStdString(type->getXmlId().toStdString());
}

} // namespace device
} // namespace canvo
