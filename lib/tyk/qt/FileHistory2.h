#ifndef TYK_QT_FILEHISTORY2_H
#define TYK_QT_FILEHISTORY2_H

#include "tyk/qt/FileHistory.h"

namespace tyk {
namespace qt {

/// The "&Recent Projects" variant: entries show numbered file names and emit
/// the full path.
class FileHistory2 : public FileHistory {
  Q_OBJECT
public:
  FileHistory2();

public slots:
  void translate() override;
  void on_aboutToShow() override;
  void on_menu_triggered(QAction* action) override;
};

} // namespace qt
} // namespace tyk

#endif
