#ifndef TYK_QT_FILEHISTORY_H
#define TYK_QT_FILEHISTORY_H

#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;

namespace tyk {
namespace qt {

/// The recently used project files, most recent first, kept in the settings
/// store under "fileHistory" (at most 10) and offered as the "Recent Files"
/// menu; picking an entry emits its path.
class FileHistory : public QObject {
  Q_OBJECT
public:
  static const int maxEntries = 10;

  /// The process-wide history, created on first use.
  static FileHistory& singleton();

  /// Cleans the stored list of repeated entries and missing files.
  FileHistory();
  ~FileHistory() override;

  /// Puts the file at the top of the list and remembers its folder under
  /// "loadDirectory".
  void add(const QFileInfo& file);
  /// The stored list as it stands.
  QStringList history() const;
  bool isEmpty() const { return history().isEmpty(); }
  QMenu* menu() const { return _menu.get(); }

signals:
  void triggered(const QString& path);

public slots:
  virtual void translate();
  virtual void on_aboutToShow();
  virtual void on_menu_triggered(QAction* action);

private:
  std::unique_ptr<QMenu> _menu;
};

} // namespace qt
} // namespace tyk

#endif
