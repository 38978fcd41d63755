#ifndef VANTEL_MENU_HELP_H
#define VANTEL_MENU_HELP_H

#include <QMenu>

namespace vantel {
namespace menu {

/// The Help menu: the help contents, the maker's web pages and the about screen.
class Help : public QMenu {
  Q_OBJECT
public:
  explicit Help(QWidget* parent = nullptr);

public slots:
  void translate();
};

} // namespace menu
} // namespace vantel

#endif
