#ifndef CANVO_GUI_RENAMEDIALOG_H
#define CANVO_GUI_RENAMEDIALOG_H

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QValidator;

namespace canvo {
namespace gui {

/// Asks for one name; OK is enabled only while the validator accepts it.
class RenameDialog : public QDialog {
  Q_OBJECT
public:
  /// `newName` selects the window icon of a new item instead of a rename.
  RenameDialog(QWidget* parent, bool newName, const QString& text, QValidator* validator);

  QString name() const;

private slots:
  void on_lineEdit_textChanged(const QString& text);

private:
  QLineEdit* _name;
  QDialogButtonBox* _buttons;
};

} // namespace gui
} // namespace canvo

#endif
