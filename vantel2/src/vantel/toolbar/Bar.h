#ifndef VANTEL_TOOLBAR_BAR_H
#define VANTEL_TOOLBAR_BAR_H

#include <QToolBar>

namespace vantel {
namespace toolbar {

/// The robot tool bar of the main window. For now an empty tool bar titled "Toolbar".
class Bar : public QToolBar {
  Q_OBJECT
public:
  explicit Bar(QWidget* parent = nullptr);
};

} // namespace toolbar
} // namespace vantel

#endif
