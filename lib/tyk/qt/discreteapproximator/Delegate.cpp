/*
 * Translates between a cell's text and a number around a line edit. Opening a cell parses the
 * model's text and formats it again for editing; committing parses the typed text and offers the
 * number to the model.
 */
#include "tyk/qt/discreteapproximator/Delegate.h"

#include <QLineEdit>

#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {

Delegate::Delegate(Model* model, QObject* parent) : QStyledItemDelegate(parent), _model(model) {}

QWidget* Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                const QModelIndex& /*index*/) const {
  return new QLineEdit(parent);
}

void Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (QLineEdit* edit = qobject_cast<QLineEdit*>(editor)) {
    // The model supplies text with seven significant digits and the editor asks for six, so
    // 0.9640276 is offered for editing as 0.964028.
    edit->setText(tyk::qt::translation::NumberFormat::toText(
        Model::readNumber(index.data(Qt::EditRole).toString()), 'g', 6));
  }
}

void Delegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/, const QModelIndex& index) const {
  if (QLineEdit* edit = qobject_cast<QLineEdit*>(editor)) {
    QString text = edit->text();
    // Typing "1,5" hands "1.5" to readNumber.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // The result is not used: when the model refuses the number, the cell simply keeps its old
    // value.
    _model->setData(index, Model::readNumber(text), Qt::EditRole);
  }
}

void Delegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                    const QModelIndex& /*index*/) const {
  editor->setGeometry(option.rect);
}

} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
