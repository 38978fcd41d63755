#ifndef VANTEL_PROTECTDIALOG_H
#define VANTEL_PROTECTDIALOG_H

#include <QDialog>

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace canvo {
namespace project {
class Project;
}
} // namespace canvo

/// The project password dialog: unlock a protected project, set a new password or remove it. It
/// keeps no state of its own: every step asks the project manager for the active project and the
/// project for its password state. The project holds only a salted hash of its password.
class ProtectDialog : public QDialog {
  Q_OBJECT
public:
  explicit ProtectDialog(QWidget* parent = nullptr);

  QLabel* statusLabel = nullptr;
  QLineEdit* passwordEdit = nullptr;
  QGroupBox* changePasswordGroup = nullptr;
  QLineEdit* newEdit = nullptr;
  QLineEdit* retypeEdit = nullptr;
  QPushButton* clearPasswordButton = nullptr;
  QDialogButtonBox* buttonBox = nullptr;

public slots:
  void updateFields();
  void updateRetypeField();
  void on_passwordEdit_editingFinished();
  void on_newEdit_editingFinished();
  void on_newEdit_textChanged(const QString& text);
  void on_retypeEdit_textChanged(const QString& text);
  void on_clearPasswordButton_clicked();
  void on_accepted();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  /// Whether the two new-password fields hold the same, non-empty text.
  bool newPasswordConfirmed() const;
};

#endif
