#ifndef KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H
#define KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H

#include <QPointer>

#include "Rovalo.h"
#include "WorldPanel.h"

class QToolButton;

namespace rovalogui {

/// The robot's part of the main window's tool bar: the connect button, the address field and the
/// button that opens the window of the simulated robot's world, in one compact row.
class Toolbar : public Rovalo {
  Q_OBJECT
public:
  explicit Toolbar(plugin::gui::DeviceDelegate& delegate);
  ~Toolbar() override;

  void translate() override;
  QToolButton* worldButton() const { return _worldButton; }
  /// The world's window once it was opened, else null.
  WorldPanel* worldWindow() const { return _worldWindow.data(); }

public slots:
  void showWorld();

private:
  plugin::gui::DeviceDelegate& _delegate;
  QToolButton* _worldButton;
  QPointer<WorldPanel> _worldWindow;
};

} // namespace rovalogui

#endif
