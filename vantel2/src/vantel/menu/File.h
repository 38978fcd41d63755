#ifndef VANTEL_MENU_FILE_H
#define VANTEL_MENU_FILE_H

#include <QHash>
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
  /// beside the program folder), listed afresh each time it opens: the example's title and one
  /// line of what it shows, from the folder's README.md (the file name where it says nothing).
  QMenu* exampleMenu() const { return _examples; }

  /// The project files of a folder, by name.
  static QStringList exampleProjects(const QString& folder);

  /// What README.md of the examples folder says of an example.
  struct ExampleText {
    QString title;
    QString line;
    /// The item describes this project together with others.
    bool shared = false;
  };
  /// The examples that a README text describes, by file name: an item of its list that starts
  /// with the file names in backticks (and a remark in brackets), a colon, the title in bold, a
  /// colon and a sentence, the line.
  static QHash<QString, ExampleText> exampleTexts(const QString& readme);
  /// The menu entry's text of an example: "title: line" (and the file name in brackets where the
  /// item describes several projects), or the file name without a text. The menu lists the
  /// entries in the order of these texts.
  static QString exampleEntry(const QString& fileName, const QHash<QString, ExampleText>& texts);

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
