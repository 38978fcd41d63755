#ifndef CANVO_DEVICE_DEVICETYPEREGISTRY_H
#define CANVO_DEVICE_DEVICETYPEREGISTRY_H

#include <map>
#include <memory>

#include <QIcon>
#include <QObject>
#include <QString>

#include "morlin/device/model/DeviceTypePtr.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tyk/qt/translation/Container.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sdf {
class ActorVariantRegistry;
}
} // namespace morlin

namespace canvo {
namespace device {

/// The editor's side of the device-type registry: translations (a type's own merged with those of
/// its sub-device types), icons and names of device types, device instances and device-provided
/// unit variants; and the reactions to devices plugged in and unplugged. Learns of device types
/// only from the framework registry's announcements after `init`. GUI thread only.
class DeviceTypeRegistry : public QObject, public morlin::observer::Observer {
  Q_OBJECT

public:
  typedef util::UniqueId<morlin::device::model::DeviceType> DeviceTypeId;
  typedef tyk::qt::translation::ContainerPtr ContainerPtr;

  static DeviceTypeRegistry* singleton();
  /// Starts observing the framework's device-type registry.
  static void init();
  /// Stops observing; the stored data stays.
  static void done();
  static bool initialized();

  ~DeviceTypeRegistry() override;

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  /// Takes in the sub-device types of `type`, merging their translations into `container`.
  void loadSubDevices(const morlin::device::model::DeviceTypePtr& type, ContainerPtr container);
  /// Sets the hidden flag of every instance of the type `xmlId` in the tree of `instance`; true
  /// when any flag changed.
  bool setHidden(morlin::device::model::DeviceInstance* instance, const util::XmlString& xmlId, bool hidden);

  /// Null when none is stored.
  ContainerPtr translator(const DeviceTypeId& id) const;
  /// The translated display name; a null text for a type the framework does not know.
  QString getName(const DeviceTypeId& id) const;
  /// The instance's name, translated by the first type along its parent chain that knows it.
  QString getName(const morlin::device::model::DeviceInstance* instance) const;
  /// The XML id; a null text for a type the framework does not know.
  QString getXmlId(const DeviceTypeId& id) const;
  QString getXmlId(const morlin::device::model::DeviceInstance* instance) const;
  /// The caption of a unit variant provided by a device instance; a null text for any other.
  QString getActorVariantName(const morlin::sdf::ActorVariantRegistry& registry,
                              const morlin::sdf::ActorVariantDescriptor::Id& id) const;
  /// The type's icon, or the folder icon when none is stored. Stays valid while the registry lives.
  const QIcon& getIcon(const DeviceTypeId& id) const;
  const QIcon& defaultIcon() const;
  /// The text in the device type's own translations when they hold it, else in the global ones.
  QString tr(const DeviceTypeId& id, const QString& text) const;
  /// The global translation. Pass a QString: a string literal alone reaches the meta-object
  /// macro's static tr instead.
  QString tr(const QString& text) const;

  void emitPnpDevicesChanged();

signals:
  void deviceTypeAdded(morlin::device::model::DeviceTypePtr type);
  /// Never emitted; declared for listeners.
  void deviceTypeRemoved(morlin::device::model::DeviceTypePtr type);
  void pnpDevicesChanged();

private:
  DeviceTypeRegistry();

  void start();
  void stop();
  void registered(const morlin::device::model::DeviceTypePtr& type);
  void attached(const morlin::device::model::DeviceTypePtr& type);
  void detached(const morlin::device::model::DeviceTypePtr& type);
  QString translate(const ContainerPtr& container, const QString& text) const;

  // Node-based maps: the getters hand out references into them.
  std::map<DeviceTypeId, ContainerPtr> _translators;
  std::map<QString, ContainerPtr> _translationFiles;
  std::map<DeviceTypeId, QIcon> _icons;
  // Made on first use: the style's pixmaps need the GUI application.
  mutable std::unique_ptr<QIcon> _defaultIcon;
  bool _observing = false;
};

} // namespace device
} // namespace canvo

#endif
