#ifndef KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H
#define KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H

#include "Rovalo.h"

namespace rovalogui {

/// The robot's part of the main window's tool bar: the connect button and the address field in
/// one compact row.
class Toolbar : public Rovalo {
  Q_OBJECT
public:
  explicit Toolbar(plugin::gui::DeviceDelegate& delegate);
  ~Toolbar() override;
};

} // namespace rovalogui

#endif
