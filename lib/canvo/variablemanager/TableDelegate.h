#ifndef CANVO_VARIABLEMANAGER_TABLEDELEGATE_H
#define CANVO_VARIABLEMANAGER_TABLEDELEGATE_H

#include <QItemDelegate>

class QDoubleValidator;

namespace canvo {
namespace variablemanager {

class Model;

/// The editors of the variable table: a validated line edit for names, one editor per value type
/// and a type list. Every commit goes to the project as an undoable change; text that does not
/// read as the variable's type, or a value that did not change, is not written.
class TableDelegate : public QItemDelegate {
  Q_OBJECT
public:
  TableDelegate(QObject* parent, Model* model);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

  QWidget* createNameEditor(int row, QWidget* parent) const;
  void setNameEditorData(int row, QWidget* editor) const;
  void setModelDataName(int row, QWidget* editor) const;
  QWidget* createTypeEditor(int row, QWidget* parent) const;
  void setTypeEditorData(int row, QWidget* editor) const;
  void setModelDataType(int row, QWidget* editor) const;
  QWidget* createValueEditor(int row, QWidget* parent) const;
  void setValueEditorData(int row, QWidget* editor) const;
  void setModelDataValue(int row, QWidget* editor) const;

private:
  Model* _model;
  QDoubleValidator* _doubleValidator;
};

} // namespace variablemanager
} // namespace canvo

#endif
