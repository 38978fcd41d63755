#ifndef VANTEL_MENU_ROVALO_H
#define VANTEL_MENU_ROVALO_H

#include <QMenu>

namespace vantel {
namespace menu {

/// A menu of the robot's own; no command places it yet, so it has no entries.
class Rovalo : public QMenu {
  Q_OBJECT
public:
  explicit Rovalo(QWidget* parent = nullptr);

public slots:
  void translate();
};

} // namespace menu
} // namespace vantel

#endif
