#ifndef KAVRIK_UNITS_NAVIGATION_DIALOG_OBSTACLE_DIALOG_H
#define KAVRIK_UNITS_NAVIGATION_DIALOG_OBSTACLE_DIALOG_H

#include "PathScene.h"
#include "plugin/gui/UnitDialog.h"

class QPushButton;

namespace tyk {
namespace qt {
namespace graphics {
class SimpleView;
}
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace navigation {
namespace dialog {
namespace obstacle {

/// The Obstacle Avoidance block's dialog: the incoming path, the obstacle and the detour in a
/// graphics view, with a "Show all" button that fits them all in. It writes nothing.
class Dialog : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::UnitDelegate& delegate);
  ~Dialog() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  PathScene& scene() { return _scene; }
  tyk::qt::graphics::SimpleView* view() const { return _view; }
  QPushButton* showAllButton() const { return _showAll; }

public slots:
  void on_showAll_clicked();

private:
  QPushButton* _showAll;
  tyk::qt::graphics::SimpleView* _view;
  PathScene _scene;
};

} // namespace obstacle
} // namespace dialog
} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
