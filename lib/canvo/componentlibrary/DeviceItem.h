#ifndef CANVO_COMPONENTLIBRARY_DEVICEITEM_H
#define CANVO_COMPONENTLIBRARY_DEVICEITEM_H

#include <map>

#include <QList>
#include <QObject>

#include "canvo/componentlibrary/Item.h"
#include "tessil/UniqueId.h"

namespace morlin {
namespace sdf {
class ActorVariantDescriptor;
}
} // namespace morlin

namespace canvo {
namespace componentlibrary {

class ActorVariantItem;

/// A device of the project, or one of its sub-devices, with the variants it offers to the diagram.
class DeviceItem : public QObject, public Item {
  Q_OBJECT
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> VariantId;

  /// `device` is null for a sub-device; `instance` is never null.
  DeviceItem(sdf::model::Model* model, project::Device* device, morlin::device::model::DeviceInstance* instance,
             QStandardItem* parent);
  ~DeviceItem() override;

  int type() const override;
  QString getCaption() const override;
  QString getXmlId() const override;
  unsigned int getSkill() const override;
  project::Device* getDevice(bool* own = nullptr) const override;
  morlin::device::model::DeviceInstance* getDeviceInstance() const override;
  QStringList getKeyWords() const override;
  QString getToolTip() const override;
  bool isConnected() const override;
  bool isHidden() const override;

  project::Device* device() const { return _device; }
  bool isVariableDevice() const;

  /// Adds the variant's row when the variant is registered, visible and bound to this diagram.
  void addActor(const VariantId& id);
  /// Inserts a row of variant items: sorted by caption for the variable device, under the row of
  /// its type's family when the type names one, else appended.
  void addActor(const QList<QStandardItem*>& row);
  /// Drops the variant's entry from the lookup (its row is removed by the caller).
  void forgetActor(const VariantId& id);

private slots:
  void on_device_connected();
  void on_device_disconnected();

private:
  project::Device* _device;
  morlin::device::model::DeviceInstance* _instance;
  std::map<VariantId, QStandardItem*> _variants;
  unsigned int _skill = 0;
};

} // namespace componentlibrary
} // namespace canvo

#endif
