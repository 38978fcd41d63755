#ifndef VANTEL_MENU_FILE_H
#define VANTEL_MENU_FILE_H

#include <QMenu>

namespace vantel {
namespace menu {

/// The File menu: project commands, import and export, the recent files and Exit.
class File : public QMenu {
  Q_OBJECT
public:
  explicit File(QWidget* parent = nullptr);

  QMenu* importMenu() const { return _import; }
  QMenu* exportMenu() const { return _export; }

public slots:
  void translate();

private:
  QMenu* _import = nullptr;
  QMenu* _export = nullptr;
};

} // namespace menu
} // namespace vantel

#endif
