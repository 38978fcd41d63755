#ifndef CANVO_PROJECT_DIALOGWRAPPER_H
#define CANVO_PROJECT_DIALOGWRAPPER_H

#include <QWidget>

#include "canvo/project/Device.h"

class QLabel;

namespace plugin {
namespace gui {
class DeviceWidget;
}
} // namespace plugin

namespace canvo {
namespace project {

class Project;

/// The top-level window around a device's plug-in dialog: a header with the device's icon and name
/// above the dialog. It is owned by the main window when there is one, follows the device's renames,
/// and is hidden while another project is active; a project active again shows the dialogs that
/// were visible when it was left. It opens first beside or inside the main window's work area,
/// never over its menu or tool bar, and later where the user left it.
class DialogWrapper : public QWidget {
  Q_OBJECT
public:
  DialogWrapper(Device* device, ::plugin::gui::DeviceWidget* dialog);
  /// Deletes the plug-in dialog first, so that it leaves its bridge before the device, told by
  /// destroyed(), drops the bridge.
  ~DialogWrapper() override;

  ::plugin::gui::DeviceWidget* deviceDialog() const { return _dialog; }
  QLabel* iconLabel() const { return _iconLabel; }
  QLabel* nameLabel() const { return _nameLabel; }

public slots:
  void on_nameChanged(canvo::project::DevicePtr device);

protected:
  void showEvent(QShowEvent* event) override;

private slots:
  void on_activeProjectChanged(canvo::project::Project* project);

private:
  Device* _device;
  ::plugin::gui::DeviceWidget* _dialog;
  QLabel* _iconLabel;
  QLabel* _nameLabel;
  /// Visible when its project stopped being the active one: shown again when it is once more.
  bool _restore = false;
  /// Shown once: its place is the user's from then on.
  bool _placed = false;
};

} // namespace project
} // namespace canvo

#endif
