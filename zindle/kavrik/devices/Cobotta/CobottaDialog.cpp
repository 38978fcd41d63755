/*
 * Adds two query buttons to the gateway dialog. A click only passes a role to request(); the
 * result arrives later through the device's log.
 */
#include "CobottaDialog.h"

#include <QPushButton>

#include "CobottaRoles.h"

namespace cobottagui {

CobottaDialog::CobottaDialog(plugin::gui::DeviceDelegate& delegate)
    : GatewayDialog(delegate, QStringLiteral("cobotta"), cobotta::RoleLogEntries),
      _getStatusButton(addButton("getStatusButton")),
      _getProgramListButton(addButton("getProgramListButton")) {
  connect(_getStatusButton, &QPushButton::clicked, this, &CobottaDialog::on_getStatusButton_clicked);
  connect(_getProgramListButton, &QPushButton::clicked, this,
          &CobottaDialog::on_getProgramListButton_clicked);
  // Inside the constructor this runs this class's translate(), which dereferences both buttons, so
  // they have to be created in the initialiser list before it.
  translate();
}

CobottaDialog::~CobottaDialog() = default;

void CobottaDialog::translate() {
  setCaption(QStringLiteral("Gateway address"));
  _getStatusButton->setText(trans(QStringLiteral("Get status")));
  _getProgramListButton->setText(trans(QStringLiteral("Get program list")));
}

void CobottaDialog::on_getStatusButton_clicked() { request(cobotta::RoleGetStatus); }

void CobottaDialog::on_getProgramListButton_clicked() { request(cobotta::RoleGetProgramList); }

} // namespace cobottagui
