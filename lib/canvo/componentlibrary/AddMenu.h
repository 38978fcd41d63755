#ifndef CANVO_COMPONENTLIBRARY_ADDMENU_H
#define CANVO_COMPONENTLIBRARY_ADDMENU_H

#include <QMenu>

#include "morlin/device/model/DeviceTypePtr.h"

namespace canvo {
namespace componentlibrary {

class Buttons;

/// The Add button's menu: the top-level device types in load order, then the types of the current
/// device's hidden sub-devices, and last "Global variable...", which asks for a new global
/// variable's name and type. Rebuilt each time it opens.
class AddMenu : public QMenu {
  Q_OBJECT
public:
  explicit AddMenu(Buttons* buttons);

  /// Adds an action for the type; a type without a name is not offered.
  void addDeviceType(const morlin::device::model::DeviceTypePtr& type);
  void removeDeviceType(const morlin::device::model::DeviceTypePtr& type);
  /// The entry that adds a global variable, null while the menu has none (no project).
  QAction* globalVariableAction() const { return _globalVariable; }

public slots:
  void on_aboutToShow();
  void on_deviceTypeAdded(morlin::device::model::DeviceTypePtr type);
  void on_deviceTypeRemoved(morlin::device::model::DeviceTypePtr type);

private:
  Buttons* _buttons;
  QAction* _globalVariable = nullptr;
};

} // namespace componentlibrary
} // namespace canvo

#endif
