/*
 * Drives a password dialog over the active project and keeps its widgets in step with it. An
 * entered or removed password goes to the project at once; updateFields then reads the password
 * state back and enables the fields that fit it. The match of the two new-password texts sets the
 * retype field's colour and helps decide whether OK is enabled, and a new password reaches the
 * project only through on_accepted.
 */
#include "vantel/ProtectDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"

namespace {

canvo::project::Project* activeProject() { return canvo::project::Manager::singleton()->activeProject(); }

QLineEdit* passwordField() {
  auto* const edit = new QLineEdit;
  // Passwords are never shown on screen.
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

} // namespace

// The widgets are made without a parent; the layouts hand them to the dialog or the group box,
// which then own them. updateFields runs last because it needs the label, the fields and the OK
// button to exist.
ProtectDialog::ProtectDialog(QWidget* parent) : QDialog(parent) {
  statusLabel = new QLabel;
  passwordEdit = passwordField();
  changePasswordGroup = new QGroupBox(tr("Change password"));
  newEdit = passwordField();
  retypeEdit = passwordField();
  clearPasswordButton = new QPushButton(tr("Remove password protection"));
  buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok);

  auto* const newRow = new QHBoxLayout;
  newRow->addWidget(new QLabel(tr("New") + QLatin1Char(':')));
  newRow->addWidget(newEdit);
  auto* const retypeRow = new QHBoxLayout;
  retypeRow->addWidget(new QLabel(tr("Retype") + QLatin1Char(':')));
  retypeRow->addWidget(retypeEdit);
  auto* const groupLayout = new QVBoxLayout(changePasswordGroup);
  groupLayout->addLayout(newRow);
  groupLayout->addLayout(retypeRow);
  groupLayout->addWidget(clearPasswordButton);

  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(statusLabel);
  layout->addWidget(passwordEdit);
  layout->addWidget(changePasswordGroup);
  layout->addWidget(buttonBox);

  connect(passwordEdit, &QLineEdit::editingFinished, this, &ProtectDialog::on_passwordEdit_editingFinished);
  connect(newEdit, &QLineEdit::textChanged, this, &ProtectDialog::on_newEdit_textChanged);
  connect(retypeEdit, &QLineEdit::textChanged, this, &ProtectDialog::on_retypeEdit_textChanged);
  connect(clearPasswordButton, &QPushButton::clicked, this, &ProtectDialog::on_clearPasswordButton_clicked);
  connect(buttonBox, &QDialogButtonBox::accepted, this, &ProtectDialog::on_accepted);
  updateFields();
}

void ProtectDialog::keyPressEvent(QKeyEvent* event) {
  // Return in a field only finishes that field's entry (which unlocks with the typed password); it
  // neither closes the dialog nor presses "Remove password protection". A button with the focus
  // still takes Return itself.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  // Other keys keep the dialog's usual handling, so Escape still rejects it.
  QDialog::keyPressEvent(event);
}

void ProtectDialog::updateFields() {
  const canvo::project::Project* const project = activeProject();
  if (!project) {
    // Nothing to protect: every field stays unusable.
    statusLabel->clear();
    passwordEdit->setEnabled(false);
    changePasswordGroup->setEnabled(false);
  } else if (!project->hasPassword()) {
    statusLabel->setText(tr("The project is unprotected."));
    passwordEdit->setEnabled(false);
    changePasswordGroup->setEnabled(true);
  } else if (project->passwordValidated()) {
    statusLabel->setText(tr("The project is protected. Password already successfully entered."));
    passwordEdit->setEnabled(false);
    changePasswordGroup->setEnabled(true);
  } else {
    statusLabel->setText(tr("The project is protected. Enter password to edit protection settings."));
    passwordEdit->setEnabled(true);
    // Disabling the group box disables its children too, so neither a new password nor the removal
    // can be reached before the password is validated.
    changePasswordGroup->setEnabled(false);
  }
  updateRetypeField();
}

bool ProtectDialog::newPasswordConfirmed() const {
  return !retypeEdit->text().isEmpty() && retypeEdit->text() == newEdit->text();
}

// With "ab" in New and "a" in Retype the field is red and OK disabled; with "ab" in both it is
// green and OK enabled. Two empty fields are red as well, but OK stays enabled so that the dialog
// can be closed without a change.
void ProtectDialog::updateRetypeField() {
  QPalette palette;
  palette.setColor(QPalette::Base, newPasswordConfirmed() ? Qt::green : Qt::red);
  palette.setColor(QPalette::Text, Qt::black);
  retypeEdit->setPalette(palette);
  // OK would otherwise close the dialog as if a mistyped new password had been taken.
  buttonBox->button(QDialogButtonBox::Ok)
      ->setEnabled(newEdit->text().isEmpty() || newEdit->text() == retypeEdit->text());
}

// Runs on Return and also when the focus leaves the field. The outcome shows through updateFields,
// which asks the project whether the password is validated.
void ProtectDialog::on_passwordEdit_editingFinished() {
  if (canvo::project::Project* const project = activeProject()) {
    project->validatePassword(passwordEdit->text());
  }
  updateFields();
}

void ProtectDialog::on_newEdit_editingFinished() {
  retypeEdit->clear();
  updateFields();
}

void ProtectDialog::on_newEdit_textChanged(const QString&) { updateRetypeField(); }

void ProtectDialog::on_retypeEdit_textChanged(const QString&) { updateRetypeField(); }

void ProtectDialog::on_clearPasswordButton_clicked() {
  if (canvo::project::Project* const project = activeProject()) {
    project->setPassword(QString());
  }
  // Matching texts left here would be set as a new password by a later OK.
  newEdit->clear();
  retypeEdit->clear();
  updateFields();
}

void ProtectDialog::on_accepted() {
  canvo::project::Project* const project = activeProject();
  // OK is also enabled while New is empty, so the match is tested again: without a confirmed
  // password the dialog closes and the project's password is left alone.
  if (project && newPasswordConfirmed()) {
    project->setPassword(retypeEdit->text());
  }
  accept();
}
