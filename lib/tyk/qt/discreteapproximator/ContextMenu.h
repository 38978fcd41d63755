#ifndef TYK_QT_DISCRETEAPPROXIMATOR_CONTEXTMENU_H
#define TYK_QT_DISCRETEAPPROXIMATOR_CONTEXTMENU_H

#include <QMenu>

namespace tyk {
namespace qt {
namespace discreteapproximator {

class Model;

/// The right-click menu of both curve editor tabs, for one point (row >= 0) or
/// for none (-1). Entries added before init() come first.
class ContextMenu : public QMenu {
  Q_OBJECT
public:
  ContextMenu(int row, Model* model, QWidget* parent = nullptr);

  void init();

private slots:
  void on_insertPointBefore();
  void on_insertPointAfter();
  void on_removePoint();
  void on_importFromClipboard();
  void on_exportToClipboard();

private:
  int _row;
  Model* _model;
};

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
