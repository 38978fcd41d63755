#ifndef CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEDELEGATE_H
#define CANVO_SDF_UNITDIALOG_STATEWIDGETTABLEDELEGATE_H

#include <vector>

#include <QItemDelegate>

#include "canvo/sdf/model/DataRole.h"
#include "canvo/sdf/model/Model.h"
#include "tyk/core/variant/Variant.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

/// The editors of a state table: a value field by the variable's type in column 0, a choice of
/// the allowed types in column 1. Every value the field produces becomes one undo command at once;
/// a type becomes one when it differs from the current type. Nothing opens while the diagram is
/// protected and the project's password has not been given.
class StateWidgetTableDelegate : public QItemDelegate {
  Q_OBJECT
public:
  StateWidgetTableDelegate(const model::ModelPtr& model, const std::vector<model::ModelIndex>& indexes,
                           QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* itemModel, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  QWidget* createValueEditor(int row, QWidget* parent) const;
  QWidget* createTypeEditor(int row, QWidget* parent) const;
  void setValueEditorData(int row, QWidget* editor) const;
  void setTypeEditorData(int row, QWidget* editor) const;
  void setModelDataValue(int row, QWidget* editor) const;
  void setModelDataType(int row, QWidget* editor) const;

  /// Protected diagram and no password given: no editor opens and nothing is written.
  bool isLocked() const;

public slots:
  void on_valueChanged(const tyk::core::variant::Variant& value);
  void on_lostFocus();

private:
  model::ModelIndex indexOf(int row) const;
  /// The project's global variable that a reader's "value" or writer's "new_value" stands for;
  /// false for every other variable.
  bool isGlobalVariableValue(const model::ModelIndex& variable) const;

  model::ModelPtr _model;
  std::vector<model::ModelIndex> _indexes;
};

} // namespace unitdialog
} // namespace sdf
} // namespace canvo

#endif
