#ifndef VANTEL_MENU_SIMULATION_H
#define VANTEL_MENU_SIMULATION_H

#include <QMenu>

namespace vantel {
namespace menu {

/// The Simulation menu: the execution commands of the project active when the menu opens.
class Simulation : public QMenu {
  Q_OBJECT
public:
  explicit Simulation(QWidget* parent = nullptr);

public slots:
  void translate();
  void on_aboutToShow();
};

} // namespace menu
} // namespace vantel

#endif
