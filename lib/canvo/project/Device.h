#ifndef CANVO_PROJECT_DEVICE_H
#define CANVO_PROJECT_DEVICE_H

#include <QIcon>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "tyk/core/variant/VariantMetaType.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "plugin/plugin/DataRole.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/UniqueId.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
class DeviceType;
} // namespace model
} // namespace device
} // namespace morlin

namespace canvo {
namespace project {

class Device;
class Project;
typedef boost::shared_ptr<Device> DevicePtr;

/// The editor's side of one device instance of the project: its display name and icon, and its
/// notifications as Qt signals. What touches the GUI (connection state, plug-in messages) is
/// queued into the device's thread, since the instance may notify from any thread.
class Device : public QObject, public morlin::observer::Observer, public util::SharedForThisEnabled<Device> {
  Q_OBJECT
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> ActorVariantId;

  static DevicePtr create(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance,
                          Project* project);
  ~Device() override;

  boost::shared_ptr<morlin::device::model::DeviceInstance> deviceInstance() const { return _instance; }
  Project* project() const { return _project; }
  /// "Variables" for the global-variables device, the translated type word for "Generic" and
  /// "MyFuncBlocks", else the instance name.
  QString name() const;
  /// The type's icon; an icon of an empty pixmap without a type.
  QIcon icon() const;
  /// The null id without a type.
  util::UniqueId<morlin::device::model::DeviceType> deviceTypeId() const;

  /// Hands the buffered value histories to the device's widgets; the project's device timer calls
  /// it. The device has no widgets of its own yet, so there is nothing to hand on.
  void updateGui();
  /// The answer of the device's run-time connection to a direct request; empty without one.
  tyk::core::variant::Variant simulationDirectExec(const tyk::core::variant::Variant& request,
                                                   const tyk::core::variant::Variant& argument);

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

signals:
  void connected();
  void disconnected();
  void messageReceived(plugin::plugin::DataRole role, tyk::core::variant::Variant value);
  void nameChanged(canvo::project::DevicePtr device);
  void variantInserted(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void variantRemoved(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void variantRenamed(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void useCountChanged(canvo::project::DevicePtr device, int count);

public slots:
  void translate();

private:
  Device(const boost::shared_ptr<morlin::device::model::DeviceInstance>& instance, Project* project);

  Q_INVOKABLE void on_connected();
  Q_INVOKABLE void on_disconnected();
  Q_INVOKABLE void on_messageReceived(plugin::plugin::DataRole dataRole, tyk::core::variant::Variant value);

  boost::shared_ptr<morlin::device::model::DeviceInstance> _instance;
  Project* _project;
};

} // namespace project
} // namespace canvo

Q_DECLARE_METATYPE(canvo::project::DevicePtr)
Q_DECLARE_METATYPE(plugin::plugin::DataRole)
Q_DECLARE_METATYPE(canvo::project::Device::ActorVariantId)

#endif
