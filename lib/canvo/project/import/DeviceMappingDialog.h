#ifndef CANVO_PROJECT_IMPORT_DEVICEMAPPINGDIALOG_H
#define CANVO_PROJECT_IMPORT_DEVICEMAPPINGDIALOG_H

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QComboBox;
class QDialogButtonBox;

namespace canvo {
namespace project {
class Project;
namespace import {

/// Assigns to each device of another project file a device of the same type in the open project,
/// each open-project device to at most one of them.
class DeviceMappingDialog : public QDialog {
  Q_OBJECT
public:
  /// `devices`: the other project's device names with their device-type ids.
  DeviceMappingDialog(const QMap<QString, QString>& devices, Project* project, QWidget* parent);

  /// Other device name -> assigned device name of the open project, for every assigned row.
  QMap<QString, QString> getMapping() const;

  QList<QComboBox*> comboBoxes() const { return _combos; }
  QDialogButtonBox* buttons() const { return _buttons; }

public slots:
  void update(int index);

private:
  QDialogButtonBox* _buttons;
  QList<QComboBox*> _combos;
  QStringList _deviceNames;
  QStringList _deviceTypes;
  /// Device-type id -> the open project's devices of that type, in the project's order.
  QMap<QString, QStringList> _available;
  bool _hasMyFuncBlocks = false;
};

} // namespace import
} // namespace project
} // namespace canvo

#endif
