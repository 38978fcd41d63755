/*
 * Builds a dialog of fixed size around one text field, filled with the given text. Each edit runs
 * the field's validator again and switches the OK button to match, and name() returns the field's
 * current text.
 */
#include "canvo/gui/RenameDialog.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace canvo {
namespace gui {

RenameDialog::RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator)
    : QDialog(parent, Qt::MSWindowsFixedSizeDialogHint), _name(new QLineEdit(text, this)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowIcon(QIcon(newName ? QStringLiteral(":/canvo_lib/icons/newprogram16.png")
                              : QStringLiteral(":/canvo_lib/icons/rename_program16.png")));
  // A caller without a validator gets a dialog that accepts any name rather than a crash.
  if (validator) {
    // The field becomes the owner and deletes the validator with itself, so a caller must not pass
    // one that lives on the stack or is shared.
    validator->setParent(_name);
    _name->setValidator(validator);
  }
  _buttons->setCenterButtons(true);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_name);
  layout->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(_name, &QLineEdit::textChanged, this, &RenameDialog::on_lineEdit_textChanged);
  // The initial text was set before the connection was made, so OK is brought into line here.
  on_lineEdit_textChanged(text);
  setFixedSize(layout->minimumSize() + QSize(100, 10));
  // Selected whole, so that typing replaces the old name at once.
  _name->selectAll();
}

QString RenameDialog::name() const { return _name->text(); }

void RenameDialog::on_lineEdit_textChanged(const QString&) {
  _buttons->button(QDialogButtonBox::Ok)->setEnabled(_name->hasAcceptableInput());
}

} // namespace gui
} // namespace canvo
