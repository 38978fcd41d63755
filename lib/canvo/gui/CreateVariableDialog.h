#ifndef CANVO_GUI_CREATEVARIABLEDIALOG_H
#define CANVO_GUI_CREATEVARIABLEDIALOG_H

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QValidator;

namespace canvo {
namespace gui {

/// Asks for the name and the value type of a new global variable. OK is enabled only while the
/// validator (when there is one) accepts the name.
class CreateVariableDialog : public QDialog {
  Q_OBJECT
public:
  CreateVariableDialog(QWidget* parent, QValidator* validator);

  QString name() const;
  /// "float", "pose", "string" or "floatvector".
  QString type() const;

private slots:
  void on_lineEdit_textChanged();

private:
  QLineEdit* _name;
  QComboBox* _type;
  QDialogButtonBox* _buttons;
};

} // namespace gui
} // namespace canvo

#endif
