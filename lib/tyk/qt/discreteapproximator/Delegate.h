#ifndef TYK_QT_DISCRETEAPPROXIMATOR_DELEGATE_H
#define TYK_QT_DISCRETEAPPROXIMATOR_DELEGATE_H

#include <QStyledItemDelegate>

namespace tyk {
namespace qt {
namespace discreteapproximator {

class Model;

/// Edits a cell of the point table in a plain line edit; a comma counts as the
/// decimal point, and the model decides whether the number is admissible.
class Delegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  Delegate(Model* model, QObject* parent = nullptr);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

private:
  Model* _model;
};

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk

#endif
