#ifndef MARKERPRINT_SELECTMARKERSPAGE_H
#define MARKERPRINT_SELECTMARKERSPAGE_H

#include <functional>

#include <QList>
#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace markerprint {

/// The folder of the last save (empty at start and after a cancelled folder dialog).
QString& saveDirName();

/// Asks for the folder to save into (a folder dialog unless replaced, e.g. by tests); an empty
/// text when the user cancels.
typedef std::function<QString(QWidget* parent, const QString& caption, const QString& start)> FolderProvider;
void setFolderProvider(const FolderProvider& provider);
/// Tells the user which markers could not be written (a message box unless replaced).
typedef std::function<void(QWidget* parent, const QString& folder, const QList<int>& ids)> FailureReporter;
void setFailureReporter(const FailureReporter& reporter);

/// The first page: all 1024 markers to choose from, the chosen ones in ascending order, and
/// whether the id is printed under each marker with a prefix. Next writes the chosen markers.
class SelectMarkersPage : public QWizardPage {
  Q_OBJECT
public:
  explicit SelectMarkersPage(QWidget* parent = nullptr);

  void initializePage() override;
  bool validatePage() override;
  bool isComplete() const override;

  QCheckBox* printIds() const { return _printIds; }
  QLineEdit* prefix() const { return _prefix; }
  QListWidget* availableList() const { return _available; }
  QListWidget* selectedList() const { return _selected; }
  QPushButton* addButton() const { return _add; }
  QPushButton* removeButton() const { return _remove; }
  QPushButton* clearButton() const { return _clear; }
  /// The ids of the selected list, in its order.
  QList<int> selectedIds() const;

public slots:
  void check();
  void on_addMarker_clicked();
  void on_removeMarker_clicked();
  void on_clearSelectedMarkers_clicked();

private:
  void removeSelectedMarker(QListWidgetItem* item);

  QCheckBox* _printIds;
  QLineEdit* _prefix;
  QListWidget* _available;
  QListWidget* _selected;
  QPushButton* _add;
  QPushButton* _remove;
  QPushButton* _clear;
};

} // namespace markerprint

#endif
