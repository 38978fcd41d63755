#include "vantel/ProtectDialog.h"

ProtectDialog::ProtectDialog(QWidget* parent) : QDialog(parent) {}
