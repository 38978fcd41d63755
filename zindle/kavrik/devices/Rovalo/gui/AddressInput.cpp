#include "AddressInput.h"

#include <QRegularExpression>
#include <QStringListModel>

#include "AddressInputEdit.h"
#include "Rovalo.h"

namespace rovalogui {

namespace {

QString withoutWhiteSpace(QString text) {
  static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
  return text.remove(whiteSpace);
}

} // namespace

AddressInput::AddressInput(Rovalo* owner)
    : QComboBox(owner), _owner(owner), _history(new QStringListModel(this)) {
  // A plain list model takes a whole history in one reset; the default item model builds an
  // item per entry, which costs several times as much for a long history.
  setModel(_history);
  setEditable(true);
  setLineEdit(new AddressInputEdit(owner, this));
  // The list is the stored history: Return must not add the typed text to it.
  setInsertPolicy(QComboBox::NoInsert);
  updateIpAddressHistory();
  connect(lineEdit(), &QLineEdit::editingFinished, this, &AddressInput::on_editingFinished);
  // Return emits returnPressed before editingFinished and connects at once: the text loses its
  // white space first, so that the address connected and remembered is the one stored.
  connect(lineEdit(), &QLineEdit::returnPressed, this,
          [this] { setEditText(withoutWhiteSpace(lineEdit()->text())); });
}

QString AddressInput::text() const { return lineEdit()->text(); }

void AddressInput::updateIpAddressHistory() {
  _history->setStringList(_owner->ipAddressHistory());
  setEditText(_owner->ipAddress());
}

void AddressInput::on_editingFinished() {
  const QString address = withoutWhiteSpace(lineEdit()->text());
  setEditText(address);
  _owner->setIpAddress(address);
}

} // namespace rovalogui
