#ifndef CANVO_COMPONENTLIBRARY_LIBRARY_H
#define CANVO_COMPONENTLIBRARY_LIBRARY_H

#include <QMap>
#include <QModelIndexList>
#include <QStandardItemModel>
#include <QStringList>

#include "canvo/project/Device.h"
#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/ModelItem.h"
#include "tessil/UniqueId.h"

class QMimeData;

namespace canvo {
namespace componentlibrary {

class DeviceItem;
class ActorVariantItem;

/// The palette of one diagram: the project's devices with the block variants they offer to it,
/// their remaining quantities and use counts. Follows the diagram's blocks and the devices'
/// names and variants; drags carry the payload of a variant.
class Library : public QStandardItemModel {
  Q_OBJECT
public:
  typedef util::UniqueId<morlin::sdf::ActorVariantDescriptor> VariantId;

  explicit Library(sdf::model::Model* model);
  ~Library() override;

  sdf::model::Model* model() const { return _model; }

  /// Rebuilds the tree from the project's devices.
  void refresh();
  void addDevice(project::Device* device);
  void removeDevice(project::Device* device);

  QStringList mimeTypes() const override;
  /// The payload of the last variant among the indexes; no entry when there is none.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

  /// The first variant item with the id, in the whole tree or under one device item.
  ActorVariantItem* findActorVariantItem(const VariantId& id) const;
  ActorVariantItem* findActorVariantItem(const VariantId& id, const DeviceItem* under) const;

  project::Device* getDevice(const QModelIndex& index, bool* own = nullptr) const;
  morlin::device::model::DeviceInstance* getDeviceInstance(const QModelIndex& index) const;
  /// The top-level item of a shown device; null for another.
  QStandardItem* deviceItem(project::Device* device) const { return _devices.value(device, nullptr); }

public slots:
  void on_dataChanged(const canvo::sdf::model::ModelIndex& index, canvo::sdf::model::DataRole role);
  void on_deviceNameChanged(canvo::project::DevicePtr device);
  void on_deviceVariantInserted(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void on_deviceVariantRemoved(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  void on_deviceVariantRenamed(canvo::project::DevicePtr device, canvo::project::Device::ActorVariantId id);
  /// Every text is produced on request: nothing to do.
  void translate();

private:
  Q_INVOKABLE void variantQuantityChanged(unsigned int variant);
  DeviceItem* deviceItemOf(const canvo::project::DevicePtr& device) const;

  sdf::model::Model* _model;
  QMap<project::Device*, QStandardItem*> _devices;
};

} // namespace componentlibrary
} // namespace canvo

#endif
