/*
 * Builds a small form of fixed size for a name and a type. Each change of the name is checked
 * again and switches the OK button; name() and type() read the fields as they stand.
 */
#include "canvo/gui/CreateVariableDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace canvo {
namespace gui {

CreateVariableDialog::CreateVariableDialog(QWidget* parent, QValidator* validator)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), _name(new QLineEdit(this)),
      _type(new QComboBox(this)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowIcon(QIcon(QStringLiteral(":/canvo_lib/icons/rename_program16.png")));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  if (validator) {
    // The name field takes ownership, so the validator must be made on the heap and not be needed
    // after the dialog.
    validator->setParent(_name);
    _name->setValidator(validator);
  }
  // Left untranslated, because type() returns the shown entry as the value.
  _type->addItems({QStringLiteral("float"), QStringLiteral("pose"), QStringLiteral("string"),
                   QStringLiteral("floatvector")});
  _buttons->setCenterButtons(true);
  auto* const form = new QFormLayout;
  form->addRow(tr("Name"), _name);
  form->addRow(tr("Type"), _type);
  auto* const layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(_name, &QLineEdit::textChanged, this, &CreateVariableDialog::on_lineEdit_textChanged);
  // The signal reports only later changes, so the first state is set by hand. Without a validator
  // any name, even an empty one, leaves OK enabled.
  on_lineEdit_textChanged();
  setFixedSize(layout->minimumSize() + QSize(100, 10));
  _name->selectAll();
}

QString CreateVariableDialog::name() const { return _name->text(); }

QString CreateVariableDialog::type() const { return _type->currentText(); }

void CreateVariableDialog::on_lineEdit_textChanged() {
  _buttons->button(QDialogButtonBox::Ok)->setEnabled(_name->hasAcceptableInput());
}

} // namespace gui
} // namespace canvo
