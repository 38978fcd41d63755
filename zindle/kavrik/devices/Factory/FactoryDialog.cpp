/*
 * Adds one button to the shared gateway dialog and turns its click into a role request to the
 * device; the base class gets the role for reading the log entries.
 */
#include "FactoryDialog.h"

#include <QPushButton>

#include "FactoryRoles.h"

namespace factorygui {

FactoryDialog::FactoryDialog(plugin::gui::DeviceDelegate& delegate)
    : GatewayDialog(delegate, QStringLiteral("Factory"), factory::RoleLogEntries),
      _getRobotStateButton(addButton("getRobotStateButton")) {
  connect(_getRobotStateButton, &QPushButton::clicked, this, &FactoryDialog::on_getRobotStateButton_clicked);
  // Needs the button to exist already, since translate sets its text.
  translate();
}

FactoryDialog::~FactoryDialog() = default;

void FactoryDialog::translate() {
  setCaption(QStringLiteral("Master IP address"));
  _getRobotStateButton->setText(trans(QStringLiteral("Get robot state")));
}

void FactoryDialog::on_getRobotStateButton_clicked() { request(factory::RoleGetRobotState); }

} // namespace factorygui
