#ifndef VANTEL_MENU_FILE_H
#define VANTEL_MENU_FILE_H

#include <QMenu>
#include <QStringList>

namespace vantel {
namespace menu {

/// The File menu: project commands, the example projects, import and export, the recent files
/// and Exit.
class File : public QMenu {
  Q_OBJECT
public:
  explicit File(QWidget* parent = nullptr);

  QMenu* importMenu() const { return _import; }
  QMenu* exportMenu() const { return _export; }
  /// "Open Example": one entry per project file of the examples folder (the settings' "examplesdir",
  /// beside the program folder), listed afresh each time it opens.
  QMenu* exampleMenu() const { return _examples; }

  /// The project files of a folder, by name.
  static QStringList exampleProjects(const QString& folder);

signals:
  /// An entry of "Open Example" was chosen: the path of the example project.
  void exampleChosen(const QString& path);

public slots:
  void translate();

private:
  void listExamples();

  QMenu* _examples = nullptr;
  QMenu* _import = nullptr;
  QMenu* _export = nullptr;
};

} // namespace menu
} // namespace vantel

#endif
