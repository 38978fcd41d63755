/*
 * Carries values between the table's cells and their editors, choosing the editor by column: 0 is
 * the name, the others are axes. `setEditorData` loads the editor and leaves a starting value in
 * it, which `setModelData` compares with before it writes. Both cast the editor to the type
 * `createEditor` made for that column and do nothing if it is another.
 */
#include "PositionDelegate.h"

#include <limits>

#include <QLineEdit>

#include "PositionEditor.h"
#include "PositionModel.h"

namespace rovalogui {

namespace {

/// The name a line edit started with, to tell an unchanged commit.
const char StartText[] = "startText";

} // namespace

PositionDelegate::PositionDelegate(QObject* parent) : QItemDelegate(parent) {}

PositionDelegate::~PositionDelegate() = default;

PositionEditor* PositionDelegate::makePositionEditor(QWidget* parent) const {
  return new PositionEditor(parent);
}

QWidget* PositionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
  if (index.column() == 0) {
    auto* const line = new QLineEdit(parent);
    // A stored name longer than the default limit is not cut short by opening the editor.
    line->setMaxLength(std::numeric_limits<int>::max());
    return line;
  }
  return makePositionEditor(parent);
}

void PositionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString text = index.model() ? index.model()->data(index, Qt::EditRole).toString() : QString();
  if (index.column() == 0) {
    if (auto* const line = qobject_cast<QLineEdit*>(editor)) {
      line->setText(text);
      line->setProperty(StartText, text);
    }
    return;
  }
  auto* const position = qobject_cast<PositionEditor*>(editor);
  if (!position) {
    return;
  }
  // Only a `PositionModel` can give the floats; any other model falls back to the cell text.
  // Stored floats 12.25 and 40.75 show as "12 [41]", yet the editor starts at 12.3 and keeps
  // "[40.75]".
  const auto* const model = qobject_cast<const PositionModel*>(index.model());
  float stored = 0.0f;
  float speed = 0.0f;
  if (model) {
    // The cell text is rounded; the editor starts from the floats themselves.
    model->storedAxis(index, &stored, &speed);
    position->setStored(stored, speed);
  } else {
    position->setValueStr(text);
  }
}

void PositionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
  if (!model) {
    return;
  }
  if (index.column() == 0) {
    auto* const line = qobject_cast<QLineEdit*>(editor);
    // `setText` clears the modified flag, so the first test is true only after the user has
    // edited. The comparison then drops an edit that was typed and taken back.
    if (line && line->isModified() && line->text() != line->property(StartText).toString()) {
      model->setData(index, line->text(), Qt::EditRole);
    }
    return;
  }
  auto* const position = qobject_cast<PositionEditor*>(editor);
  // Writing an untouched editor would replace a stored 12.25 by the rounded 12.3.
  if (position && position->changed()) {
    model->setData(index, position->valueStr(), Qt::EditRole);
  }
}

void PositionDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

} // namespace rovalogui
