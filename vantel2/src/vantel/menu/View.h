#ifndef VANTEL_MENU_VIEW_H
#define VANTEL_MENU_VIEW_H

#include <QMenu>

namespace vantel {
namespace menu {

/// The View menu: zoom, the tool bar, the messages window and the connector displays.
class View : public QMenu {
  Q_OBJECT
public:
  explicit View(QWidget* parent = nullptr);

public slots:
  void translate();
};

} // namespace menu
} // namespace vantel

#endif
