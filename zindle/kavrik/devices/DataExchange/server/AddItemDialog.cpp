/*
 * Asks for the name and type of a new channel and lets the user confirm only an acceptable name.
 * Each edit of the name runs isAcceptable() against the names given at construction and switches
 * the OK button. The caller reads name() and type() once the window has been accepted.
 */
#include "AddItemDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Dialog.h"
#include "tyk/qt/gui/widgets/LabeledComboBox.h"
#include "tyk/qt/gui/widgets/LabeledLineEdit.h"

namespace dxserver {

AddItemDialog::AddItemDialog(Dialog* parent, const QStringList& usedNames)
    : QDialog(parent), _usedNames(usedNames), _name(new tyk::qt::gui::widgets::LabeledLineEdit(this)),
      _type(new tyk::qt::gui::widgets::LabeledComboBox(this)),
      _buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setObjectName(QStringLiteral("addItemDialog"));
  _name->setObjectName(QStringLiteral("nameEdit"));
  _type->setObjectName(QStringLiteral("typeBox"));
  // Texts are translated through the parent, so without one they stay English.
  setWindowTitle(parent ? parent->trans("Add channel") : QStringLiteral("Add channel"));
  _name->setLabelText(parent ? parent->trans("Channel name") : QStringLiteral("Channel name"));
  _type->setLabelText(parent ? parent->trans("Channel type") : QStringLiteral("Channel type"));
  // Each entry carries its DataType as item data, which type() casts back; the order and wording
  // of the entries can change without affecting the result.
  _type->addItem(QStringLiteral("int32"), static_cast<int>(tyk::dataexchange::I32));
  _type->addItem(QStringLiteral("float"), static_cast<int>(tyk::dataexchange::FLOAT32));
  _type->addItem(QStringLiteral("float array"), static_cast<int>(tyk::dataexchange::FLOATARRAY));
  _type->setCurrentIndex(0);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_name);
  layout->addWidget(_type);
  layout->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(_name, &tyk::qt::gui::widgets::LabeledLineEdit::textEdited, this, &AddItemDialog::on_nameEdit_textEdited);
  // Run once by hand, because no edit has happened yet: the empty name leaves OK disabled from the
  // start.
  on_nameEdit_textEdited(_name->text());
}

AddItemDialog::~AddItemDialog() = default;

QString AddItemDialog::name() const { return _name->text(); }

tyk::dataexchange::DataType AddItemDialog::type() const {
  return static_cast<tyk::dataexchange::DataType>(_type->currentItemData().toInt());
}

// Both names of the future pair must be free: "5" is refused when either "5" or "5w" is in use.
// The comparison is exact, so case and spaces count.
bool AddItemDialog::isAcceptable(const QString& name, const QStringList& usedNames) {
  // ASCII only: the Latin-1 bytes of anything else do not read back as the same UTF-8 text.
  return !name.isEmpty() && !usedNames.contains(name) && !usedNames.contains(name + QLatin1Char('w')) &&
         QString::fromUtf8(name.toLatin1()) == name && !name.contains(QLatin1Char('/'));
}

void AddItemDialog::on_nameEdit_textEdited(const QString& text) {
  // The OK button exists because the constructor requested it, so the pointer is not null here.
  _buttons->button(QDialogButtonBox::Ok)->setEnabled(isAcceptable(text, _usedNames));
}

} // namespace dxserver
