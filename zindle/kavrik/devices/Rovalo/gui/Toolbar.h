#ifndef KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H
#define KAVRIK_DEVICES_ROVALO_GUI_TOOLBAR_H

#include <QPointer>
#include <QRect>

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

  /// The settings key of the place where the user left the world's window.
  static const char* const WorldPlaceKey;

public slots:
  /// Opens the world's window where the user left it, or at first beside or inside the main
  /// window's work area, never over its menu or tool bar.
  void showWorld();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void keepWorldPlace() const;

  plugin::gui::DeviceDelegate& _delegate;
  QToolButton* _worldButton;
  QPointer<WorldPanel> _worldWindow;
  /// Where the window was placed by itself, before the user moved it (none once restored).
  QRect _placedAt;
};

} // namespace rovalogui

#endif
