#ifndef VANTEL_MENU_BAR_H
#define VANTEL_MENU_BAR_H

#include <QMenuBar>

namespace vantel {
namespace menu {

/// The main window's menu bar with its seven menus.
class Bar : public QMenuBar {
  Q_OBJECT
public:
  explicit Bar(QWidget* parent = nullptr);
};

} // namespace menu
} // namespace vantel

#endif
