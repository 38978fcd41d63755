#ifndef KAVRIK_DEVICES_DATAEXCHANGE_SERVER_ADDITEMDIALOG_H
#define KAVRIK_DEVICES_DATAEXCHANGE_SERVER_ADDITEMDIALOG_H

#include <QDialog>
#include <QStringList>

#include "tyk/dataexchange/DataType.h"

class QDialogButtonBox;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledComboBox;
class LabeledLineEdit;
} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

namespace dxserver {

class Dialog;

/// The window that asks for a new channel's name and type. OK is offered only for a name that is
/// not empty, holds only ASCII characters and no "/", and whose reader name (the name) and writer
/// name (the name and "w") no unit variant of the device uses yet.
class AddItemDialog : public QDialog {
  Q_OBJECT
public:
  /// `usedNames`: the names of the device's unit variants.
  AddItemDialog(Dialog* parent, const QStringList& usedNames);
  ~AddItemDialog() override;

  QString name() const;
  tyk::dataexchange::DataType type() const;
  tyk::qt::gui::widgets::LabeledLineEdit* nameEdit() const { return _name; }
  tyk::qt::gui::widgets::LabeledComboBox* typeBox() const { return _type; }
  QDialogButtonBox* buttons() const { return _buttons; }

  /// Whether a channel of this name may be added beside the used names.
  static bool isAcceptable(const QString& name, const QStringList& usedNames);

public slots:
  void on_nameEdit_textEdited(const QString& text);

private:
  QStringList _usedNames;
  tyk::qt::gui::widgets::LabeledLineEdit* _name;
  tyk::qt::gui::widgets::LabeledComboBox* _type;
  QDialogButtonBox* _buttons;
};

} // namespace dxserver

#endif
