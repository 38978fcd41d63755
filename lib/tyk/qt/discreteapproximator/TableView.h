#ifndef TYK_QT_DISCRETEAPPROXIMATOR_TABLEVIEW_H
#define TYK_QT_DISCRETEAPPROXIMATOR_TABLEVIEW_H

#include <QTableView>

namespace tyk {
namespace qt {
namespace discreteapproximator {

class Model;

/// The table tab of the curve editor: one row per point, cells edited in place.
class TableView : public QTableView {
  Q_OBJECT
public:
  TableView(Model* model, QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private slots:
  void on_clicked(const QModelIndex& index);
  void on_selectedPointChanged(const QModelIndex& index);

private:
  Model* _model;
};

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
