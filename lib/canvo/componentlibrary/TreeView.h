#ifndef CANVO_COMPONENTLIBRARY_TREEVIEW_H
#define CANVO_COMPONENTLIBRARY_TREEVIEW_H

#include <QTreeView>

#include "morlin/device/model/DeviceInstance.h"


namespace canvo {
namespace project {
class Device;
}
namespace componentlibrary {

class Library;

/// The library's tree: drags variants out, selects the device for the buttons, opens device
/// dialogs and the context menu with help and the device's own actions.
class TreeView : public QTreeView {
  Q_OBJECT
public:
  explicit TreeView(QWidget* parent);

  /// The device of the index (null for none or one without a dialog of its own); emits both
  /// click signals. An invalid index selects nothing and emits nothing.
  project::Device* selectDevice(const QModelIndex& index, bool* own = nullptr);

signals:
  void deviceClicked(canvo::project::Device* device);
  void deviceInstanceClicked(morlin::device::model::DeviceInstance* instance);

public slots:
  void on_propertiesAction_triggered();
  void on_filterTermChanged(const QString& term);

protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  /// The library under the view's model and the index mapped into it.
  Library* library(QModelIndex* index) const;

  project::Device* _propertiesDevice = nullptr;
};

} // namespace componentlibrary
} // namespace canvo

#endif
