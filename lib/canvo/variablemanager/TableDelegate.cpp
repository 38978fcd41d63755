/*
 * Gives the table's cells their editors and carries what was typed back to the variables. The view
 * calls createEditor, then setEditorData, and setModelData when the edit is committed; each picks
 * a handler by column, and the handler looks up the variable by row. Nothing is written into the
 * table model: names and values go to the variable, types through a command pushed to the project,
 * and the cells follow from the project's signals. A value editor also carries its type as a
 * property, which decides how its text is read.
 */
#include "canvo/variablemanager/TableDelegate.h"

#include <limits>

#include <QComboBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QUndoStack>

#include "canvo/project/actions/SetVariableType.h"
#include "canvo/variablemanager/Model.h"
#include "canvo/variablemanager/NameValidator.h"
#include "canvo/variablemanager/ValueText.h"
#include "tyk/core/variant/Converter.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace canvo {
namespace variablemanager {

using project::GlobalVariablePtr;
using tyk::core::variant::Variant;

namespace {

// Links createValueEditor, which sets the property, with setModelDataValue, which reads it through
// typeOf.
const char* const kTypeProperty = "variableType";

struct SpinRange {
  const char* type;
  int minimum;
  int maximum;
};

// Integer types whose whole range a spin box holds; the wider ones get a validated line edit.
const SpinRange kSpinRanges[] = {
    {"int8", -128, 127},
    {"uint8", 0, 255},
    {"int16", -32768, 32767},
    {"uint16", 0, 65535},
    {"int32", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
};

// Null means that no spin box fits. A uint32, for example, reaches 4294967295, more than the int a
// QSpinBox holds.
const SpinRange* spinRange(const QString& type) {
  for (const SpinRange& range : kSpinRanges) {
    if (type == QLatin1String(range.type)) {
      return &range;
    }
  }
  return nullptr;
}

/// Lets through what can still become a value of the type and accepts what reads as one.
class TypedValueValidator : public QValidator {
public:
  TypedValueValidator(const QString& type, QObject* parent) : QValidator(parent), _type(type) {}

  State validate(QString& input, int&) const override {
    bool ok = false;
    valueFromText(_type, input, &ok);
    if (ok) {
      return Acceptable;
    }
    // Reached only by text that does not read as a value yet. A lone "-" or an empty line passes
    // the loop and stays Intermediate, so typing can go on; "1-" has its sign in the wrong place
    // and is Invalid, which makes the line edit refuse the key.
    for (int i = 0; i < input.size(); ++i) {
      const QChar c = input.at(i);
      if (!c.isDigit() && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))) {
        return Invalid;
      }
    }
    return Intermediate;
  }

private:
  QString _type;
};

QString typeOf(QWidget* editor) { return editor->property(kTypeProperty).toString(); }

} // namespace

TableDelegate::TableDelegate(QObject* parent, Model* model)
    : QItemDelegate(parent), _model(model), _doubleValidator(new QDoubleValidator(this)) {
  // Standard notation leaves out exponents, so "1e3" cannot be typed.
  _doubleValidator->setNotation(QDoubleValidator::StandardNotation);
}

QWidget* TableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
  // Without an editor the view does not start editing. The last run's column ends the same way in
  // the switch below.
  if (!_model->variable(index)) {
    return nullptr;
  }
  switch (index.column()) {
  case Model::NameColumn:
    return createNameEditor(index.row(), parent);
  case Model::TypeColumn:
    return createTypeEditor(index.row(), parent);
  case Model::ValueColumn:
    return createValueEditor(index.row(), parent);
  default:
    return nullptr;
  }
}

void TableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  switch (index.column()) {
  case Model::NameColumn:
    setNameEditorData(index.row(), editor);
    break;
  case Model::TypeColumn:
    setTypeEditorData(index.row(), editor);
    break;
  case Model::ValueColumn:
    setValueEditorData(index.row(), editor);
    break;
  default:
    break;
  }
}

// The model argument is not used, because the variables are the source and the table only mirrors
// them.
void TableDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  switch (index.column()) {
  case Model::NameColumn:
    setModelDataName(index.row(), editor);
    break;
  case Model::TypeColumn:
    setModelDataType(index.row(), editor);
    break;
  case Model::ValueColumn:
    setModelDataValue(index.row(), editor);
    break;
  default:
    break;
  }
}

void TableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

QWidget* TableDelegate::createNameEditor(int row, QWidget* parent) const {
  const GlobalVariablePtr variable = _model->variable(row);
  if (!variable) {
    return nullptr;
  }
  auto* edit = new QLineEdit(parent);
  // The line edit owns the validator, so the list of used names lives just as long as this one
  // edit.
  edit->setValidator(new NameValidator(_model->project(), variable, edit));
  return edit;
}

void TableDelegate::setNameEditorData(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (variable && edit) {
    edit->setText(variable->name());
  }
}

void TableDelegate::setModelDataName(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!variable || !edit || !edit->validator()) {
    return;
  }
  QString text = edit->text();
  int pos = text.size();
  // The validator lets unfinished text stand in the line, so the text is checked again before it
  // becomes the name. An unchanged name is not set again.
  if (text != variable->name() && edit->validator()->validate(text, pos) == QValidator::Acceptable) {
    variable->setName(text);
  }
}

QWidget* TableDelegate::createTypeEditor(int row, QWidget* parent) const {
  if (!_model->variable(row)) {
    return nullptr;
  }
  return new QComboBox(parent);
}

void TableDelegate::setTypeEditorData(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!variable || !combo) {
    return;
  }
  // The view may call setEditorData again while the editor is open; the entries must not be added
  // twice.
  if (combo->count() == 0) {
    combo->addItems({QStringLiteral("float"), QStringLiteral("pose"), QStringLiteral("string"),
                     QStringLiteral("floatvector")});
  }
  // A type outside the list leaves the list without a choice.
  combo->setCurrentIndex(combo->findText(variable->type(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void TableDelegate::setModelDataType(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  auto* combo = qobject_cast<QComboBox*>(editor);
  // An index below 0 means that the current type is not in the list and none was picked. A bool
  // variable therefore keeps its type when the editor is closed untouched.
  if (!variable || !combo || combo->currentIndex() < 0 || combo->currentText() == variable->type()) {
    return;
  }
  _model->project()->push(new project::actions::SetVariableType(variable, combo->currentText()));
}

// The type decides the editor: int16 gets a spin box from -32768 to 32767, bool a choice of two,
// float and double a line with the number validator, other integer types a line with their own
// validator. The remaining types, such as string, take free text, which is checked only when it is
// committed.
QWidget* TableDelegate::createValueEditor(int row, QWidget* parent) const {
  const GlobalVariablePtr variable = _model->variable(row);
  if (!variable) {
    return nullptr;
  }
  const QString type = variable->type();
  QWidget* editor = nullptr;
  if (const SpinRange* range = spinRange(type)) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(range->minimum, range->maximum);
    editor = spin;
  } else if (type == QLatin1String("bool")) {
    auto* combo = new QComboBox(parent);
    // The order matters: index 0 is true and index 1 false, both when the editor is filled and
    // when it is read.
    combo->addItems({tyk::qt::translation::NumberFormat::truthText(true),
                      tyk::qt::translation::NumberFormat::truthText(false)});
    editor = combo;
  } else {
    auto* edit = new QLineEdit(parent);
    if (type == QLatin1String("float") || type == QLatin1String("double")) {
      // Typed numbers are read in the chosen language (a typed point becomes its decimal comma).
      _doubleValidator->setLocale(tyk::qt::translation::NumberFormat::locale());
      edit->setValidator(_doubleValidator);
    } else if (isIntegerType(type)) {
      edit->setValidator(new TypedValueValidator(type, edit));
    }
    editor = edit;
  }
  editor->setProperty(kTypeProperty, type);
  return editor;
}

void TableDelegate::setValueEditorData(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  if (!variable) {
    return;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    // The types that get a spin box all fit into an int, so one conversion serves them all.
    const Variant value = tyk::core::variant::Converter::singleton().convert(variable->read(), "int");
    spin->setValue(value.toInt());
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentIndex(variable->read().toBool() ? 0 : 1);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    edit->setText(shownValue(variable->type(), variable->valueString()));
  }
}

void TableDelegate::setModelDataValue(int row, QWidget* editor) const {
  const GlobalVariablePtr variable = _model->variable(row);
  if (!variable) {
    return;
  }
  // The type the editor was made for, not the variable's present one, so the text is read by the
  // rules under which it was typed.
  const QString type = typeOf(editor);
  QString text;
  if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
    text = QString::number(spin->value());
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // The index is turned into fixed words, since the texts shown in the combo box depend on the
    // translation.
    text = combo->currentIndex() == 0 ? QStringLiteral("true") : QStringLiteral("false");
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    text = edit->text();
  } else {
    return;
  }
  bool ok = false;
  const Variant value = valueFromText(type, text, &ok);
  // Unreadable text keeps the old value; so does a value that reads back as the one shown.
  if (!ok || project::GlobalVariable::valueText(type, value) == variable->valueString()) {
    return;
  }
  variable->write(value);
}

} // namespace variablemanager
} // namespace canvo
