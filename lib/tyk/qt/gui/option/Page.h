#ifndef TYK_QT_GUI_OPTION_PAGE_H
#define TYK_QT_GUI_OPTION_PAGE_H

#include <QWidget>

namespace tyk {
namespace qt {
namespace gui {
namespace option {

/// One page of the option dialog; its window title names it in the tree.
class Page : public QWidget {
  Q_OBJECT
public:
  Page() : QWidget(nullptr) {}
  /// Stores the page's settings; false keeps the dialog open because the
  /// current input cannot be accepted.
  virtual bool finish() { return true; }
};

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
