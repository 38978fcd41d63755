#ifndef VANTEL_PROTECTDIALOG_H
#define VANTEL_PROTECTDIALOG_H

#include <QDialog>

/// The project password dialog: unlock a protected project, set a new password or remove it.
class ProtectDialog : public QDialog {
  Q_OBJECT
public:
  explicit ProtectDialog(QWidget* parent = nullptr);
};

#endif
