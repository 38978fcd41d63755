#ifndef CANVO_PROJECT_IMPORT_SDFDIALOG_H
#define CANVO_PROJECT_IMPORT_SDFDIALOG_H

#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace canvo {
namespace project {
namespace import {

/// Lists the subprograms of another project file for import; those that need a device the
/// mapping leaves unassigned are greyed out and cannot be chosen.
class SdfDialog : public QDialog {
  Q_OBJECT
public:
  /// `subprograms`: name -> the devices its blocks use; `devices`: the other file's devices with
  /// their device-type ids; `mapping`: other device name -> assigned device of the open project.
  SdfDialog(const QMap<QString, QStringList>& subprograms, const QMap<QString, QString>& devices,
            const QMap<QString, QString>& mapping, QWidget* parent);

  QStringList getSelection() const;

  QListWidget* list() const { return _list; }
  QPushButton* importButton() const { return _import; }
  /// The note under the list; null when every subprogram can be imported.
  QLabel* note() const { return _note; }

public slots:
  void on_sdfList_itemSelectionChanged();

private:
  QListWidget* _list;
  QDialogButtonBox* _buttons;
  QPushButton* _import;
  QLabel* _note = nullptr;
};

} // namespace import
} // namespace project
} // namespace canvo

#endif
