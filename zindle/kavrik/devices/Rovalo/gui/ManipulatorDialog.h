#ifndef KAVRIK_DEVICES_ROVALO_GUI_MANIPULATORDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_MANIPULATORDIALOG_H

#include "plugin/gui/DeviceWidget.h"

namespace rovalogui {

/// The robot dialog's "Manipulator" tab, for the arm; an empty page so far.
class ManipulatorDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  ManipulatorDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~ManipulatorDialog() override;
};

} // namespace rovalogui

#endif
